#!/usr/bin/env bash
# Installs every package the build and the tests need on a Debian machine,
# and generates the locales the tests run in (the users' ja_JP.UTF-8, and
# en_US.UTF-8 for the print fonts' test). bindfs gives the lock tests a
# view of a folder that shares no lock and may force an owner (they skip
# where /dev/fuse is missing). Idempotent and quiet when
# everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache mold pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-translations-l10n locales
  fonts-ipafont fonts-noto-cjk libfontconfig-dev poppler-utils unzip
  libxlsxwriter-dev liblhasa-dev mdbtools-dev libsqlite3-dev
  libchm-dev fp-utils mdbtools
  libarchive-tools lhasa
  libxcb1-dev xvfb openbox libx11-dev libxtst-dev
  clang-tools-14
  bindfs
)

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The tests run in the locale the users run the program in, and the print
# fonts are tried in an English one too: each generated where it is missing
# (locale -a lists ja_JP.UTF-8 as ja_JP.utf8), and named in /etc/locale.gen
# so that a later locale-gen keeps it.
for name in ja_JP.UTF-8 en_US.UTF-8; do
  listed=$(sed 's/UTF-8$/utf8/' <<<"$name")
  if ! locale -a 2>/dev/null | grep -qx "$listed"; then
    echo "Generating the locale $name"
    $sudo_cmd localedef -i "${name%%.*}" -f UTF-8 "$name"
  fi
  if [ -f /etc/locale.gen ] && ! grep -qx "$name UTF-8" /etc/locale.gen; then
    echo "$name UTF-8" | $sudo_cmd tee -a /etc/locale.gen >/dev/null
  fi
done
