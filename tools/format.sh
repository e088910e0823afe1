#!/usr/bin/env bash
# Lays out every tracked C++ file by .clang-format, in place. tools/check_format.sh checks the same.
# Usage: tools/format.sh [file...]   (default: every tracked .h, .hpp, .c, .cc and .cpp file)
set -euo pipefail
cd "$(dirname "$0")/.."

# The layout differs between major versions, so a tree formatted with another one would fail the check.
wanted=14
formatter=$(command -v clang-format-$wanted || command -v clang-format || true)
if [ -z "$formatter" ]; then
  echo "tools/format.sh: clang-format $wanted is not installed (script/bootstrap installs it)" >&2
  exit 1
fi
major=$("$formatter" --version | sed -n 's/.*clang-format version \([0-9]*\)\..*/\1/p')
if [ "$major" != "$wanted" ]; then
  echo "tools/format.sh: $formatter is version ${major:-unknown}; the layout is defined by clang-format $wanted" >&2
  exit 1
fi

if [ $# -gt 0 ]; then
  printf '%s\0' "$@"
else
  git ls-files -z -- '*.h' '*.hpp' '*.c' '*.cc' '*.cpp'
fi | xargs -0 -r -n 20 -P "$(nproc 2>/dev/null || echo 2)" "$formatter" -i --style=file
