#!/usr/bin/env bash
# Runs clang-tidy with .clang-tidy's checks on every tracked .cpp of the library folders, as a build
# compiled them (its compile_commands.json), on every core; fails when anything is found.
# Usage: tools/check_tidy.sh [BUILD_DIR] [file...]   (default: build, every library .cpp)
# The build tree must be configured (cmake -S . -B build); nothing in it needs to be built.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
[ $# -gt 0 ] && shift

# The checks' findings differ between major versions; the tree is kept clean under this one.
wanted=14
tidy=$(command -v clang-tidy-$wanted || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
  echo "tools/check_tidy.sh: clang-tidy $wanted is not installed (script/bootstrap installs it)" >&2
  exit 1
fi
major=$("$tidy" --version | sed -n 's/.*LLVM version \([0-9]*\)\..*/\1/p')
if [ "$major" != "$wanted" ]; then
  echo "tools/check_tidy.sh: $tidy is version ${major:-unknown}; the tree is checked with clang-tidy $wanted only" >&2
  exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tools/check_tidy.sh: $build/compile_commands.json is missing (configure first: cmake -S . -B $build)" >&2
  exit 1
fi

libraries=(engine bridge text schedule store widgets screens app shell platform)
if [ $# -eq 0 ]; then
  mapfile -t wanted_files < <(git ls-files -- "${libraries[@]/%//*.cpp}")
else
  wanted_files=("$@")
fi
# A file this build does not compile (another platform's) cannot be checked with its flags: it is
# named, not silently passed over.
mapfile -t files < <(python3 - "$build/compile_commands.json" "${wanted_files[@]}" <<'PY'
import json, os, sys
compiled = {os.path.realpath(os.path.join(e["directory"], e["file"])) for e in json.load(open(sys.argv[1]))}
for name in sys.argv[2:]:
    if os.path.realpath(name) in compiled:
        print(name)
    else:
        print("tools/check_tidy.sh: not compiled by this build, not checked: " + name, file=sys.stderr)
PY
)
if [ ${#files[@]} -eq 0 ]; then
  echo "tools/check_tidy.sh: no file to check" >&2
  exit 1
fi

# Findings in the project's own headers count too; those of system and build-made headers do not.
# A compiler warning is a finding like the others (clang-diagnostic-*), not a failure to check.
filter="^$root/($(IFS='|'; echo "${libraries[*]}"))/"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export tidy build filter out
printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc 2>/dev/null || echo 2)" sh -c '
  log="$out/$(printf %s "$1" | tr / _).log"
  "$tidy" -p "$build" --quiet --header-filter="$filter" --extra-arg=-Wno-error "$1" >"$log" 2>"$log.err" || echo "$1" >>"$log.failed"' sh

# A header's finding is reported once for every file that includes it: each is shown once.
report=$(cat "$out"/*.log | awk '
  /^[^ ].*:[0-9]+:[0-9]+: (warning|error): / { skip = ($0 in seen); seen[$0] = 1 }
  !skip { print }')
failed=$(cat "$out"/*.failed 2>/dev/null || true)
if [ -n "$report" ]; then
  echo "$report"
  echo
  echo "tools/check_tidy.sh: findings by check:" >&2
  echo "$report" | sed -n 's/^[^ ].*:[0-9]*:[0-9]*: \(warning\|error\): .*\[\([^]]*\)\]$/\2/p' | sort | uniq -c | sort -nr >&2
fi
if [ -n "$failed" ]; then
  echo "tools/check_tidy.sh: clang-tidy could not check (see its messages above):" >&2
  echo "$failed" >&2
  cat "$out"/*.err | grep -v '^[0-9]* warnings\? generated\.$' | grep -v '^Suppressed\|^Use -header-filter\|^$' >&2 || true
fi
if [ -n "$report" ] || [ -n "$failed" ]; then
  exit 1
fi
echo "tools/check_tidy.sh: ${#files[@]} files, nothing found"
