#!/usr/bin/env bash
# Start-up, memory and idle CPU of zarvid-app beside two floors, in one run under Xvfb: exec to the first
# painted pixel, peak RSS, resident memory at rest (anonymous and file-backed), and the CPU of the program
# and of the X server while the main screen sits idle.
#
# The floor is a bare SDL2 GL ES 2.0 window that starts a JVM on a thread of its own beside the window
# and waits for it before its first frame, as the app does; "floor + picture" is the same floor drawing
# one sprite-sheet-sized picture through a shader like the app's: what the GL driver costs any program
# that draws a texture. The program runs on a fresh data folder with 0, 100, 10,000 and 100,000 daily
# alarms (the help overlay dismissed, as after the first start).
#
# Every subject runs warm and cold. Cold: its own empty shader cache (Mesa keeps its cache under the
# account's real home whatever $HOME says: MESA_SHADER_CACHE_DIR points it elsewhere) and an empty
# XDG_CACHE_HOME, as at the first start after an install. Warm: the caches of the subject's earlier runs.
# Rounds interleave every subject and mode in a random order, so that a change of the machine's load
# hits all alike; round 0 fills the warm caches and is discarded. The table gives medians.
#
# Usage, from the project's root:  bench/startup/startup.sh [BUILD_DIR]      (default: build)
# Env: RUNS (rounds counted, default 5), IDLE_S (idle window, default 5), ENTRIES (default
#      "0 100 10000 100000 installed"; "timer" is 100 entries and a running timer, "installed" 100 entries
#      in a copy installed from the build into a prefix of its own, as a package puts it), SMAPS=1 keeps each subject's
#      memory map at rest and prints what the program holds beyond the floor + picture, README=FILE
#      writes the table into FILE between its start-up table marks, KEEP=1 keeps the work folder.
# Needs: xvfb-run, libx11-dev, libsdl2-dev, libgles-dev, a JDK, python3.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
prog=$build/bin/zarvid-app
[[ -x $prog ]] || { echo "no $prog: build it first" >&2; exit 2; }
runs=${RUNS:-5}; idle=${IDLE_S:-5}; entries=${ENTRIES:-0 100 10000 100000 installed}
# The X class the shell gives its window.
class=com.brellix.zarvid
work=$(mktemp -d); [[ ${KEEP:-0} == 1 ]] || trap 'rm -rf "$work"' EXIT
jdk=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
sdl="$(sdl2-config --cflags --libs)"
jvm="-I$jdk/include -I$jdk/include/linux -L$jdk/lib/server -ljvm -Wl,-rpath,$jdk/lib/server -pthread"
gcc -O2 -o "$work/watch" "$here/watch.c" -lX11
g++ -O2 -o "$work/floor" "$here/floor.cpp" -DUSE_ES -DUSE_JVM $sdl -lGLESv2 $jvm
# The same floor drawing one picture: its window class stays "floor".
mkdir -p "$work/picture"
g++ -O2 -o "$work/picture/floor" "$here/floor.cpp" -DUSE_ES -DUSE_JVM -DUSE_TEXTURE $sdl -lGLESv2 $jvm
javac -d "$work" "$here/Hello.java"
# The installed copy: what a package puts in place, with its class-data archive made at its first start
# into the user's cache (a cold run starts with none).
installed=$work/prefix/bin/zarvid-app
if [[ " $entries " == *" installed "* ]]; then
  cmake --install "$build" --prefix "$work/prefix" >/dev/null
fi

# Fixtures: daily alarms spread over the day, switched on, from the packaged empty database.
python3 - "$build/resources/ccb/zarvid.sqlite" "$work" $entries <<'PY'
import datetime, shutil, sqlite3, sys
packaged, work, subjects = sys.argv[1], sys.argv[2], sys.argv[3:]
for subject in subjects:
    n = 100 if subject in ("timer", "installed") else int(subject)
    path = f"{work}/entries-{subject}.sqlite"
    shutil.copy(packaged, path)
    db = sqlite3.connect(path)
    db.execute("UPDATE config SET tuto = 1")
    rows = []
    for i in range(n):
        hour, minute = (i // 60) % 24, i % 60
        rows.append((f"Alarm {i}", "normal.ogg", "mp3/normal.ogg", 1, 0, 99, 99, 99, hour, minute, 0,
                     1 if hour >= 12 else 0, hour % 12 or 12, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0))
    if subject == "timer":
        # Running, with its end a day away by the local clock the program will read.
        end = datetime.datetime.now() + datetime.timedelta(days=1)
        rows.insert(0, ("Tea", "normal.ogg", "mp3/normal.ogg", 2, 0, end.year, end.month, end.day, end.hour,
                        end.minute, end.second, 1 if end.hour >= 12 else 0, end.hour % 12 or 12,
                        0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0))
    db.executemany("INSERT INTO zarvid VALUES (" + ",".join("?" * 25) + ")", rows)
    db.commit()
    db.close()
PY

cat >"$work/inner.sh" <<'IN'
#!/usr/bin/env bash
set -u
work=$1 class=$2 runs=$3 idle=$4 prog=$5 installed=$6; shift 6
# The app's own JVM options that shape its memory and start (shell/desktop/DesktopMain.cpp), for the
# floors' JVM too: a floor with a larger JVM would flatter every ratio.
export FLOOR_JVM_OPTIONS="-XX:-UsePerfData -XX:+UseSerialGC -Xms8m -Xmn2m -XX:TieredStopAtLevel=1 -XX:CICompilerCount=1"
export WATCH_BG=0xffffff IDLE_S1=2 IDLE_S2=$idle FLOOR_CP=$work
export WATCH_XPID=$(ps -eo pid,args | awk -v d="$DISPLAY" '$2 ~ /Xvfb$/ && $3 == d {print $1}')
for i in $(seq 0 "$runs"); do
  for pair in $(for s in floor picture "$@"; do echo "$s:warm"; echo "$s:cold"; done | shuf); do
    subject=${pair%:*} mode=${pair#*:}
    home=$work/home-$subject-$mode-$i; mkdir -p "$home/data"
    if [[ $mode == warm ]]; then caches=$work/warm-$subject; else caches=$home; fi
    mkdir -p "$caches/mesa" "$caches/cache"
    if [[ $subject == floor ]]; then
      cmd=(floor "$work/floor")
    elif [[ $subject == picture ]]; then
      cmd=(floor "$work/picture/floor")
    else
      # Its own copy: the program may write to its database.
      cp "$work/entries-$subject.sqlite" "$home/zarvid.sqlite"
      program=$prog
      if [[ $subject == installed ]]; then program=$installed; fi
      cmd=("$class" "$program" --window --database "$home/zarvid.sqlite")
    fi
    smaps=
    if [[ ${SMAPS:-0} == 1 && $mode == warm ]]; then smaps=$work/smaps-$subject-$i; fi
    line=$(cd "$home" && HOME=$home XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home XDG_CACHE_HOME=$caches/cache \
      MESA_SHADER_CACHE_DIR=$caches/mesa WATCH_SMAPS=$smaps "$work/watch" "${cmd[@]}" 2>/dev/null | grep '^pid=' || true)
    if [[ $i -gt 0 ]]; then echo "$subject $mode $line load=$(cut -d' ' -f1 /proc/loadavg)"; fi
    if [[ $mode == cold ]]; then rm -rf "$home"; fi
  done
done
exit 0
IN
chmod +x "$work/inner.sh"
xvfb-run -a -s '-screen 0 1024x768x24 -wr' "$work/inner.sh" "$work" "$class" "$runs" "$idle" "$prog" "$installed" $entries >"$work/results.txt"
if [[ ${KEEP:-0} == 1 ]]; then echo "work folder: $work" >&2; fi
python3 "$here/report.py" "$work" "${README:-}" $entries
