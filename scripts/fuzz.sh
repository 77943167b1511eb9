#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time, printing each target's
# seconds, executions and rate. Usage: scripts/fuzz.sh [seconds per target] [target names...]
# FUZZ_RUNS=N stops each target after N executions instead (the seconds then only bound it).
# A crash stops the run with the target's exit code; its input is left in build-fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
bash scripts/deps.sh
cmake --preset fuzz -DSARUMPA_WERROR="${SARUMPA_WERROR:-OFF}" >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
mkdir -p build-fuzz/crashes
shopt -s nullglob
if [ $# -gt 0 ]; then
  bins=()
  for name in "$@"; do bins+=("build-fuzz/fuzz/fuzz_${name#fuzz_}"); done
else
  bins=(build-fuzz/fuzz/fuzz_*)
fi
for bin in "${bins[@]}"; do
  [ -x "$bin" ] || { echo "no fuzz target $bin" >&2; exit 2; }
  name="$(basename "$bin")"
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/${name#fuzz_}"
  [ -d "$seeds" ] || seeds=""
  log="build-fuzz/$name.log"
  limits=(-max_total_time="$seconds")
  [ -n "${FUZZ_RUNS:-}" ] && limits+=(-runs="$FUZZ_RUNS")
  # A level file with thousands of answers is tens of kilobytes; the 4 KB default cannot reach it.
  [ "$name" = fuzz_level_loader ] && limits+=(-max_len=65536)
  start=$(date +%s)
  status=0
  "$bin" "${limits[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/crashes/$name-" "$corpus" $seeds >"$log" 2>&1 || status=$?
  elapsed=$(( $(date +%s) - start ))
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "$name: ${elapsed}s, ${execs:-?} executions ($(( ${execs:-0} / (elapsed > 0 ? elapsed : 1) ))/s), corpus $(ls "$corpus" | wc -l)"
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log"
    exit "$status"
  fi
done
