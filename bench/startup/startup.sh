#!/usr/bin/env bash
# Start-up, memory and idle CPU of zarvid-app beside the floor (a bare SDL2 GL ES 2.0 window that also
# starts a JVM), in one run under Xvfb: exec to the first painted pixel, peak RSS, and the CPU of the
# program and of the X server while the main screen sits idle. The program runs on a fresh data folder
# with 0, 100 and 10,000 entries (the help overlay dismissed, as after the first start), and with
# 100 entries and a timer running (its countdown redraws once a second). "floor + picture" is the floor
# drawing one sprite-sheet-sized picture: what the GL driver costs any program that draws
# a texture (with llvmpipe, the shader compiler's code and the driver's copy of the picture).
# Usage, from the project's root:  bench/startup/startup.sh [BUILD_DIR]      (default: build)
# Env: RUNS (default 5, each after one discarded warm-up), IDLE_S (idle window, default 20),
#      ENTRIES (default "0 100 10000 timer"; "timer" is 100 entries and a running timer), KEEP=1 keeps
#      the work folder.
# Needs: xvfb-run, libx11-dev, libsdl2-dev, libgles-dev, a JDK, python3.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
prog=$build/bin/zarvid-app
[[ -x $prog ]] || { echo "no $prog: build it first" >&2; exit 2; }
runs=${RUNS:-5}; idle=${IDLE_S:-20}; entries=${ENTRIES:-0 100 10000 timer}
# The X class the shell gives its window.
class=com.brellix.zarvid
work=$(mktemp -d); [[ ${KEEP:-0} == 1 ]] || trap 'rm -rf "$work"' EXIT
jdk=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
sdl="$(sdl2-config --cflags --libs)"
jvm="-I$jdk/include -I$jdk/include/linux -L$jdk/lib/server -ljvm -Wl,-rpath,$jdk/lib/server"
gcc -O2 -o "$work/watch" "$here/watch.c" -lX11
g++ -O2 -o "$work/floor" "$here/floor.cpp" -DUSE_ES -DUSE_JVM $sdl -lGLESv2 $jvm
# The same floor drawing one picture: its window class stays "floor".
mkdir -p "$work/picture"
g++ -O2 -o "$work/picture/floor" "$here/floor.cpp" -DUSE_ES -DUSE_JVM -DUSE_TEXTURE $sdl -lGLESv2 $jvm
javac -d "$work" "$here/Hello.java"

# Fixtures: daily alarms spread over the day, switched on, from the packaged empty database.
python3 - "$build/resources/ccb/zarvid.sqlite" "$work" $entries <<'PY'
import datetime, shutil, sqlite3, sys
packaged, work, subjects = sys.argv[1], sys.argv[2], sys.argv[3:]
for subject in subjects:
    n = 100 if subject == "timer" else int(subject)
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
work=$1 class=$2 runs=$3 idle=$4 prog=$5; shift 5
export WATCH_BG=0xffffff IDLE_S1=2 IDLE_S2=$idle FLOOR_CP=$work
export WATCH_XPID=$(ps -eo pid,args | awk -v d="$DISPLAY" '$2 ~ /Xvfb$/ && $3 == d {print $1}')
for subject in floor picture "$@"; do
  for i in $(seq 0 "$runs"); do
    home=$work/home-$subject-$i; mkdir -p "$home/data"
    if [[ $subject == floor ]]; then
      cmd=(floor "$work/floor")
    elif [[ $subject == picture ]]; then
      cmd=(floor "$work/picture/floor")
    else
      cmd=("$class" "$prog" --window --database "$work/entries-$subject.sqlite")
    fi
    line=$(cd "$home" && HOME=$home XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home "$work/watch" "${cmd[@]}" 2>/dev/null | grep '^pid=' || true)
    [[ $i -gt 0 ]] && echo "$subject $line"
  done
done
IN
chmod +x "$work/inner.sh"
xvfb-run -a -s '-screen 0 1024x768x24 -wr' "$work/inner.sh" "$work" "$class" "$runs" "$idle" "$prog" $entries >"$work/results.txt"
python3 - "$work/results.txt" $entries <<'PY'
import re, statistics, sys
rows = {}
for line in open(sys.argv[1]):
    subject, rest = line.split(' ', 1)
    rows.setdefault(subject, []).append(dict(re.findall(r'(\w+)=([-\d.]+)', rest)))
def med(subject, key):
    v = [float(r[key]) for r in rows.get(subject, []) if key in r and float(r[key]) >= 0]
    return statistics.median(v) if v else float('nan')
print(f"medians of {len(rows.get('floor', []))} runs")
print(f"{'':16} {'first paint ms':>15} {'× floor':>8} {'peak RSS MiB':>13} {'× floor':>8} {'idle CPU %':>11} {'X server %':>11}")
floor_paint, floor_rss = med('floor', 'firstpaint_ms'), med('floor', 'VmHWM')
for s in ['floor', 'picture'] + sys.argv[2:]:
    name = {'floor': 'floor', 'picture': 'floor + picture', 'timer': '100 + timer'}.get(s) or f'{int(s):,} entries'
    paint, rss = med(s, 'firstpaint_ms'), med(s, 'VmHWM')
    print(f"{name:16} {paint:15.0f} {paint / floor_paint:8.2f} {rss / 1024:13.0f} {rss / floor_rss:8.2f}"
          f" {med(s, 'idle_cpu_pct'):11.1f} {med(s, 'xserver_cpu_pct'):11.1f}")
PY
