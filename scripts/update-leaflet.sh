#!/bin/bash
# Refreshes the map library kept in third_party/leaflet/dist from the npm
# registry, at the version pinned by third_party/leaflet/package.json and
# its lock file. Builds never run this: they use the files kept here.
set -euo pipefail
here=$(cd "$(dirname "$0")/../third_party/leaflet" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/package.json" "$here/package-lock.json" "$work/"
(cd "$work" && npm ci --ignore-scripts --no-audit --no-fund)
src="$work/node_modules/leaflet"
rm -rf "$here/dist"
mkdir -p "$here/dist/images"
cp "$src/dist/leaflet.js" "$src/dist/leaflet.css" "$here/dist/"
cp "$src/dist/images/"*.png "$here/dist/images/"
cp "$src/LICENSE" "$here/dist/LICENSE"
echo "leaflet $(node -p "require('$src/package.json').version") in $here/dist"
