#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs the whole test suite: scripts/run-tests.sh [debug|release|shared|asan]
# Prints the output of failing tests in full and counts the rest; the complete logs are
# left in build/<preset>/ (build.log, ctest.log).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
jobs="$(nproc)"

bash scripts/install-deps.sh test
cmake --preset "$preset" >/dev/null
dir="build/$preset"
if ! cmake --build --preset "$preset" -j "$jobs" >"$dir/build.log" 2>&1; then
  grep -v '^\[[0-9]*/[0-9]*\] ' "$dir/build.log" || true
  echo "run-tests: the build failed (full log: $dir/build.log)"
  exit 1
fi

set +e
ctest --preset "$preset" -j "$jobs" >"$dir/ctest.log" 2>&1
status=$?
set -e
# A failing test's output follows its result line up to the next test's line.
awk '
  /^ *Start +[0-9]+: / || /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { show = 0 }
  /% tests passed/ { exit }
  / Test +#[0-9]+: .*\*\*\*|Not Run|Failed +[0-9.]+ sec/ { show = 1 }
  show { print }
' "$dir/ctest.log"
echo "run-tests: full log in $dir/ctest.log"
# ctest's own summary, ending with its closing line.
sed -n '/% tests passed/,$p' "$dir/ctest.log"
if ! grep -q '% tests passed' "$dir/ctest.log"; then
  cat "$dir/ctest.log"
fi
exit "$status"
