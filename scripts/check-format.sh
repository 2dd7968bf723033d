#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the C++ sources read as .clang-format lays them out, with the clang-format
# the project pins (install-deps installs it).
#   scripts/check-format.sh [REV]   only the files changed since the git revision REV
#   scripts/check-format.sh --fix   formats the whole tree in place
set -euo pipefail
cd "$(dirname "$0")/.."
tool=clang-format-14
if ! command -v "$tool" >/dev/null; then
  echo "check-format: $tool is missing: run scripts/install-deps.sh test" >&2
  exit 2
fi

if [ "${1:-}" = "--fix" ]; then
  mode=(-i)
  shift
else
  mode=(--dry-run -Werror)
fi
if [ $# -gt 0 ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$1" -- '*.h' '*.cpp')
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.h' '*.cpp')
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' \) -print)
fi
[ ${#files[@]} -gt 0 ] || exit 0

if ! "$tool" "${mode[@]}" "${files[@]}" 2>"${TMPDIR:-/tmp}/check-format.$$"; then
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: \(warning\|error\):.*/  \1/p' "${TMPDIR:-/tmp}/check-format.$$" | sort -u
  rm -f "${TMPDIR:-/tmp}/check-format.$$"
  echo "check-format: the files above are not formatted: scripts/check-format.sh --fix"
  exit 1
fi
rm -f "${TMPDIR:-/tmp}/check-format.$$"
echo "check-format: ${#files[@]} files formatted"
