#!/usr/bin/env bash
# Builds the .deb (build-package/sarumpa_*.deb) and checks it: the desktop entry and the AppStream
# metainfo validate, lintian finds no error, and the game installed into a scratch root draws its
# first screen offscreen from its installed assets. Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh package
cmake --preset package -DSARUMPA_WERROR="${SARUMPA_WERROR:-OFF}" >/dev/null
cmake --build --preset package -j"$(nproc)"
rm -f build-package/sarumpa_*.deb
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls build-package/sarumpa_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Depends

root=$(mktemp -d)
data=$(mktemp -d)
trap 'rm -rf "$root" "$data"' EXIT
dpkg -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
# Every screenshot the metainfo names is in the package.
for shot in $(grep -o '/screenshots/[a-z]*\.png' "$root"/usr/share/metainfo/*.metainfo.xml); do
  test -f "$root/usr/share/games/sarumpa$shot" || { echo "missing screenshot $shot"; exit 1; }
done
lintian --fail-on error "$deb"

# The installed program finds its assets beside itself; no setting points it there.
env -u SARUMPA_ASSET_DIR SARUMPA_DATA_DIR="$data" "$root"/usr/games/sarumpa --no-services \
  --screenshot "$data/home.png" --size 270x480 --frames 5 2>&1 | tee "$data/run.log"
grep -q "Assets from $root/usr/share/games/sarumpa\$" "$data/run.log"
test -s "$data/home.png"
env -u SARUMPA_ASSET_DIR SARUMPA_DATA_DIR="$data" "$root"/usr/games/sarumpa-dev prefs --data-dir "$data" coins
# The installed program moves that progress to another data folder.
env -u SARUMPA_ASSET_DIR SARUMPA_DATA_DIR="$data" "$root"/usr/games/sarumpa --export-save "$data/moved.sarumpa-save"
env -u SARUMPA_ASSET_DIR SARUMPA_DATA_DIR="$data/other" "$root"/usr/games/sarumpa --import-save "$data/moved.sarumpa-save"
echo "package: checked"
