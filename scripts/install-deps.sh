#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build and run dependencies from Debian's packages.
#   scripts/install-deps.sh [demo|test|docs]    (default: all of them)
# demo: what building and running the library and its demo needs;
# test: that, plus what the tests and benchmarks need (every font a test draws with);
# docs: what building the reference needs (scripts/docs.sh).
# Installs only what is missing and never upgrades what is there, so running it twice
# is harmless.
set -euo pipefail

what="${1:-all}"

demo_packages=(
  g++ cmake make ninja-build pkg-config
  libfreetype-dev libfontconfig-dev libharfbuzz-dev libfribidi-dev libpng-dev libsdl2-dev libutf8proc-dev
  libatk-bridge2.0-dev
  fonts-wine fonts-liberation2 fonts-dejavu-core fonts-noto-core fonts-droid-fallback
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-extra
  xvfb xauth libx11-dev openbox
  dbus-daemon at-spi2-core python3-pyatspi
  clang-format-14
)
docs_packages=(doxygen)

case "$what" in
  demo) packages=("${demo_packages[@]}") ;;
  test) packages=("${demo_packages[@]}" "${test_packages[@]}") ;;
  docs) packages=("${docs_packages[@]}") ;;
  all) packages=("${demo_packages[@]}" "${test_packages[@]}" "${docs_packages[@]}") ;;
  *) echo "usage: $0 [demo|test|docs]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "install-deps: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends --no-upgrade \
  "${missing[@]}" >/dev/null
