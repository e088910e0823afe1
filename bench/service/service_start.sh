#!/usr/bin/env bash
# The alarm service's start with a long list, in the Java part alone: the read, the re-arm and the first
# check at a first start and at the next (see ServiceStartTiming.java).
# Usage, from the project's root:  bench/service/service_start.sh [BUILD_DIR] [ENTRIES] [RUNS]
# Env: JAR, another build of the Java part to time (the default: BUILD_DIR/java/zarvid.jar).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
jar=${JAR:-$build/java/zarvid.jar}
[[ -f $jar ]] || { echo "no $jar: build it first" >&2; exit 2; }
sqlite=$(grep -o '^Class-Path: .*' "$build/java/manifest.txt" | cut -d' ' -f2)
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
javac --release 17 -d "$work" -cp "$jar" "$here/ServiceStartTiming.java"
java -XX:+UseSerialGC -Djava.library.path="$build/lib" -cp "$jar:$sqlite:$work" ServiceStartTiming \
  "$here/../../store/schema.sql" "${2:-100000}" "${3:-5}"
