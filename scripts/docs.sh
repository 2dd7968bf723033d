#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the reference of the public folders bar/, html/ and core/ into build/docs/html
# (Doxyfile) and fails on any warning. Also counts the public declarations that have no
# comment yet; they are listed in build/docs/undocumented.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh docs
rm -rf build/docs
mkdir -p build/docs
doxygen Doxyfile
if [ -s build/docs/warnings.txt ]; then
  cat build/docs/warnings.txt
  echo "docs: $(wc -l <build/docs/warnings.txt) warning lines (build/docs/warnings.txt)"
  exit 1
fi
# The same input with only commented declarations taken: doxygen names the others.
{ cat Doxyfile; echo "EXTRACT_ALL = NO"; echo "GENERATE_HTML = NO"; echo "GENERATE_XML = YES"; echo "OUTPUT_DIRECTORY = build/docs/coverage"
  echo "WARN_LOGFILE = build/docs/undocumented.txt"; } | doxygen - >/dev/null
undocumented="$(grep -c 'is not documented' build/docs/undocumented.txt || true)"
echo "docs: build/docs/html/index.html ($undocumented public declarations without a comment)"
