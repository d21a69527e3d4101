#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need.
# Touches no network and asks for nothing when everything is present.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config lld tzdata locales
  libsqlite3-dev libxml2-dev libwxgtk3.2-dev libwxgtk-webview3.2-dev libgtk-3-dev libcairo2-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core fonts-liberation2 adwaita-icon-theme
  fonts-material-design-icons-iconfont fonts-symbola
  unixodbc-dev odbcinst libsqliteodbc libx11-dev libxtst-dev
  xdotool sqlite3 time x11-apps
  desktop-file-utils shared-mime-info xdg-utils
  libusb-1.0-0-dev gpsbabel python3 python3-gpxpy
  poppler-utils ghostscript groff-base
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

# The GPS device on USB: a rule that lets the user at the seat open it. The
# rules are reloaded only where udev runs (not in CI or containers).
ensure_udev_rule() {
  local rule=/etc/udev/rules.d/51-zolm-garmin.rules
  [[ -f "$rule" ]] && return 0
  [[ -d /etc/udev/rules.d ]] || "${sudo[@]}" mkdir -p /etc/udev/rules.d 2>/dev/null || return 0
  echo 'SUBSYSTEM=="usb", ATTR{idVendor}=="091e", ATTR{idProduct}=="0003", TAG+="uaccess"' |
    "${sudo[@]}" tee "$rule" >/dev/null 2>&1 || return 0
  if [[ -d /run/udev ]] && command -v udevadm >/dev/null 2>&1; then
    "${sudo[@]}" udevadm control --reload-rules >/dev/null 2>&1 || true
    "${sudo[@]}" udevadm trigger --subsystem-match=usb >/dev/null 2>&1 || true
  fi
}

if [[ ${#missing[@]} -eq 0 ]]; then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  ensure_locales
  ensure_udev_rule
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
ensure_udev_rule
