#!/bin/sh
# Regenerates data/KwoFoodDB5.dat from the USDA SR24 food files that Debian 12
# ships in the "cronometer" package. The package is only downloaded and
# unpacked into a temporary folder, never installed; of it only the data
# archive usr/share/cronometer/usda_sr24.jar is used.
#
#   data/food/make-food-db.sh [output file]      (default: data/KwoFoodDB5.dat)
#
# Needs apt-get, dpkg-deb, unzip, cmake, a C++ compiler and libxml2-dev.
# The committed file is the frozen food numbering: run this by hand only.
set -eu

PACKAGE_VERSION="${CRONOMETER_VERSION:-0.9.9+dfsg1-1}"
# The data archive this table was made from (see data/food/README.md).
JAR_SHA256="4944801587983e4fc3f277bdf165e0a171acadda1fe2a38c3b37e6e8e97f20b7"

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
output="${1:-$repo/data/KwoFoodDB5.dat}"
case "$output" in
  /*) ;;
  *) output="$(pwd)/$output" ;;
esac

for tool in apt-get dpkg-deb unzip cmake sha256sum; do
  command -v "$tool" >/dev/null 2>&1 || { echo "make-food-db: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/food-db.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

echo "make-food-db: downloading cronometer $PACKAGE_VERSION (not installed)"
(cd "$work" && apt-get download "cronometer=$PACKAGE_VERSION")
deb=$(ls "$work"/cronometer_*.deb)

dpkg-deb -x "$deb" "$work/package"
jar="$work/package/usr/share/cronometer/usda_sr24.jar"
[ -f "$jar" ] || { echo "make-food-db: the package holds no usda_sr24.jar" >&2; exit 1; }
actual=$(sha256sum "$jar" | cut -d' ' -f1)
if [ "$actual" != "$JAR_SHA256" ]; then
  echo "make-food-db: usda_sr24.jar differs from the one the table was made from" >&2
  echo "  expected $JAR_SHA256" >&2
  echo "  found    $actual" >&2
  exit 1
fi
mkdir "$work/data"
unzip -q "$jar" -d "$work/data"

echo "make-food-db: building the generator"
cmake -S "$repo" -B "$work/build" -DCMAKE_BUILD_TYPE=Release >"$work/cmake.log" 2>&1 ||
  { cat "$work/cmake.log" >&2; exit 1; }
cmake --build "$work/build" --target generate_food_db >>"$work/cmake.log" 2>&1 ||
  { cat "$work/cmake.log" >&2; exit 1; }

"$work/build/generate_food_db" "$work/data/usda_sr24" "$work/KwoFoodDB5.dat"
mv "$work/KwoFoodDB5.dat" "$output"
echo "make-food-db: wrote $output ($(sha256sum "$output" | cut -d' ' -f1))"
