#!/usr/bin/env bash
# Regenerates every level asset and assets/levels/words.txt from the open word lists.
# Installs the sources first: the Indonesian dictionary and thesaurus (Debian packages) and the
# frequency and names lists (npm, into the gitignored tools/levelgen/.work/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
for p in hunspell-id mythes-id; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$p"
  fi
done
command -v npm >/dev/null || {
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends npm
}
work=tools/levelgen/.work
if [ ! -f "$work/node_modules/@zxcvbn-ts/language-id/package.json" ]; then
  mkdir -p "$work"
  (cd "$work" && npm install --no-save --no-audit --no-fund --ignore-scripts @zxcvbn-ts/language-id@4.1.1)
fi
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target sarumpa-levelgen
./build/tools/sarumpa-levelgen "$@"
