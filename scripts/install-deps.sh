#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need.
# Touches no network and asks for nothing when everything is present.
set -euo pipefail

packages=(
  cmake g++ make pkg-config tzdata locales
  libsqlite3-dev libtinyxml-dev libwxgtk3.2-dev libwxgtk-webview3.2-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core fonts-liberation2 adwaita-icon-theme
  unixodbc-dev odbcinst libsqliteodbc libx11-dev libxtst-dev
  xdotool sqlite3 time x11-apps
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$p")
  fi
done

# Locales the tests switch to explicitly (the number and date helpers read the user's
# own conventions). Made with localedef, which the locales package provides.
ensure_locales() {
  local loc
  for loc in de_DE en_US; do
    if ! locale -a 2>/dev/null | grep -qix "${loc}.utf-\?8"; then
      echo "Generating locale ${loc}.UTF-8"
      "${sudo[@]}" localedef -i "$loc" -f UTF-8 "${loc}.UTF-8"
    fi
  done
}

if [[ ${#missing[@]} -eq 0 ]]; then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  ensure_locales
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "error: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
ensure_locales
