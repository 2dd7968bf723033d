#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the README's two set-up commands on a fresh minimal Debian 12, made with
# `debootstrap --variant=minbase bookworm` in build/fresh-debian (kept for later runs; the
# project is copied in afresh from the committed tree each time). Needs root.
#   scripts/fresh-debian-check.sh [mirror]
# The commands build with every core the chroot sees: `taskset -c 0-4 scripts/...` limits them.
set -euo pipefail
cd "$(dirname "$0")/.."
mirror="${1:-http://deb.debian.org/debian}"
root="$PWD/build/fresh-debian"

if ! command -v debootstrap >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi
if [ ! -f "$root/.made" ]; then
  rm -rf "$root"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$PWD/build/fresh-debian.log" 2>&1
  echo "deb $mirror bookworm main" >"$root/etc/apt/sources.list"
  touch "$root/.made"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
rm -rf "$root/src"
mkdir -p "$root/src"
git archive HEAD | tar -x -C "$root/src"

mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
# Lazily: a process of the run may still be leaving the chroot.
trap 'umount -l "$root/dev"; umount -l "$root/proc"' EXIT
# No display in the chroot: the demo writes its picture.
chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  /bin/bash -c 'cd /src && bash scripts/run-demo.sh && bash scripts/run-tests.sh'
echo "fresh-debian-check: both commands passed in $root"
