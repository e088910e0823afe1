#!/usr/bin/env bash
# Fails, naming each file, when a tracked C++ file is not laid out as .clang-format says.
# Usage: tools/check_format.sh [file...]   (default: every tracked .h, .hpp, .c, .cc and .cpp file)
# tools/format.sh lays them out.
set -euo pipefail
cd "$(dirname "$0")/.."

# Another major version lays some lines out otherwise: it would judge a formatted tree wrong.
wanted=14
formatter=$(command -v clang-format-$wanted || command -v clang-format || true)
if [ -z "$formatter" ]; then
  echo "tools/check_format.sh: clang-format $wanted is not installed (script/bootstrap installs it)" >&2
  exit 1
fi
major=$("$formatter" --version | sed -n 's/.*clang-format version \([0-9]*\)\..*/\1/p')
if [ "$major" != "$wanted" ]; then
  echo "tools/check_format.sh: $formatter is version ${major:-unknown}; the layout is judged by clang-format $wanted only" >&2
  exit 1
fi

# Each worker prints the names of its files whose formatted text differs; a file clang-format
# cannot read is named too, with clang-format's own message on standard error.
export formatter
differing=$(
  if [ $# -gt 0 ]; then
    printf '%s\0' "$@"
  else
    git ls-files -z -- '*.h' '*.hpp' '*.c' '*.cc' '*.cpp'
  fi | xargs -0 -r -n 20 -P "$(nproc 2>/dev/null || echo 2)" sh -c '
    for file do
      "$formatter" --style=file "$file" | cmp -s - "$file" || echo "$file"
    done' sh | sort
)
if [ -n "$differing" ]; then
  echo "tools/check_format.sh: these files differ from .clang-format's layout (tools/format.sh FILE... lays them out):" >&2
  echo "$differing" >&2
  exit 1
fi
echo "tools/check_format.sh: every file is laid out as .clang-format says"
