#!/usr/bin/env python3
"""The desktop program as a Wayland client, as on a Linux phone: a headless cage
(wlroots' headless backend, its pixman renderer, no input devices) with its
output turned to portrait, the program started inside it as the kiosk's one
application with SDL's Wayland driver, captured with grim and checked:

- the program runs as a Wayland client and names its toplevel with the app id;
- its window keeps the design's portrait shape inside the kiosk's screen (bars
  above and below, the scene across the whole width);
- what reaches the compositor is the main screen as the offscreen driver draws
  it at the same size, not a black or half-drawn surface.

cage refuses to run as root; run as root (CI), the journey makes an unprivileged
user of its own and starts the compositor as that user with runuser. Exits 77
(skipped) where cage, grim or runuser is missing.

    wayland_journey.py --program ZARVID_APP --database EMPTY_DB --work SCRATCH_DIR
"""

import argparse
import os
import pwd
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import time
from pathlib import Path

from PIL import Image, ImageChops, ImageStat

APP_ID = "com.brellix.zarvid"
DESIGN = (615, 800)
USER = "zarvid-wayland"
SKIP = 77
NOW = "2026-03-02T07:30:00"


def fail(message: str) -> None:
    print(f"wayland_journey: {message}", file=sys.stderr)
    sys.exit(1)


def unprivileged_user() -> str | None:
    """None when this process may start cage itself; else the name of the user to start it as."""
    if os.geteuid() != 0:
        return None
    try:
        pwd.getpwnam(USER)
    except KeyError:
        subprocess.run(["useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", USER], check=True)
    return USER


def make_database(empty: Path, target: Path) -> None:
    """The packaged database with the help dismissed and one alarm switched off: the main screen shows
    its list, and no armed entry keeps the program on after its window."""
    shutil.copyfile(empty, target)
    connection = sqlite3.connect(target)
    connection.execute("UPDATE config SET tuto = 1")
    connection.execute("INSERT INTO zarvid VALUES ('Dentist', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 3, 5, 14, 30, "
                       "0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)")
    connection.commit()
    connection.close()


def base_environment(work: Path, data: str) -> dict:
    env = {name: os.environ[name] for name in ("PATH", "ASAN_OPTIONS", "LSAN_OPTIONS") if name in os.environ}
    env.update({"HOME": str(work), "XDG_DATA_HOME": str(work / data), "LANG": "en_US.UTF-8", "TZ": "Asia/Seoul",
                "SDL_AUDIODRIVER": "dummy"})
    return env


def reference(program: str, database: Path, work: Path, size: tuple[int, int]) -> Image.Image:
    """The same start drawn by the offscreen driver at the frame's size in the kiosk."""
    env = base_environment(work, "reference-data")
    env["SDL_VIDEODRIVER"] = "offscreen"
    shots = work / "reference"
    script = work / "reference.txt"
    script.write_text("frames 60\nscreenshot main\n")
    result = subprocess.run([program, "--headless", f"--now={NOW}", f"--database={database}", f"--size={size[0]}x{size[1]}",
                             f"--script={script}", f"--screenshots={shots}"], env=env, capture_output=True, text=True,
                            timeout=120)
    if result.returncode != 0 or not (shots / "main.png").exists():
        fail(f"the offscreen reference run failed ({result.returncode}):\n{result.stdout}{result.stderr}")
    return Image.open(shots / "main.png").convert("RGB")


def start_cage(program: str, database: Path, work: Path, user: str | None) -> subprocess.Popen:
    runtime = work / "runtime"
    runtime.mkdir(mode=0o700)
    (work / "data").mkdir()
    if user:
        for path in (work, runtime, work / "data"):
            shutil.chown(path, user)
    env = base_environment(work, "data")
    env.update({"XDG_RUNTIME_DIR": str(runtime), "SDL_VIDEODRIVER": "wayland", "WLR_BACKENDS": "headless",
                "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1"})
    # -r turns the headless output (1280 x 720) to a phone's portrait; the client's Wayland
    # requests are logged so that its app id can be read.
    inner = ["env", "WAYLAND_DEBUG=1", program, "--window", f"--now={NOW}", f"--database={database}"]
    command = ["cage", "-r", "--", *inner]
    if user:
        command = ["runuser", "-u", user, "--", "env", "-i", *[f"{k}={v}" for k, v in env.items()], *command]
    log = open(work / "cage.log", "w")
    return subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)


def grim(work: Path, path: Path) -> Image.Image | None:
    # Root reaches the unprivileged user's socket as it is; anyone else started cage themselves.
    env = {"XDG_RUNTIME_DIR": str(work / "runtime"), "WAYLAND_DISPLAY": "wayland-0", "PATH": os.environ["PATH"]}
    if path.exists():
        path.unlink()
    if subprocess.run(["grim", str(path)], env=env, capture_output=True, timeout=30).returncode != 0 or not path.exists():
        return None
    return Image.open(path).convert("RGB")


def wait_for_scene(cage: subprocess.Popen, work: Path) -> Image.Image:
    """The first capture with the scene on it and the next one alike (the first frames are drawn)."""
    deadline = time.monotonic() + 90
    previous = None
    drawn = False
    while time.monotonic() < deadline:
        if cage.poll() is not None:
            fail(f"cage ended with {cage.returncode} before the scene showed (see {work / 'cage.log'})")
        picture = grim(work, work / "screen.png")
        if picture and picture.convert("L").getextrema()[1] > 16:
            drawn = True
            # Alike, not equal: a slow machine (a sanitizer build under load) may catch a fade's last steps.
            if previous is not None and mean_difference(picture, previous) < 0.5:
                return picture
            previous = picture
        time.sleep(0.5)
    if drawn:
        fail(f"the compositor's screen never settled within 90 s (see {work / 'screen.png'} and {work / 'cage.log'})")
    fail(f"the compositor's screen stayed black for 90 s (see {work / 'screen.png'} and {work / 'cage.log'})")


def mean_difference(a: Image.Image, b: Image.Image) -> float:
    """The mean of every channel's difference, 0 to 255."""
    if a.size != b.size:
        return 255.0
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


def check_log(work: Path) -> None:
    log = (work / "cage.log").read_text(errors="replace")
    if not re.search(r"xdg_toplevel@\d+\.set_app_id\(\"" + re.escape(APP_ID) + r"\"\)", log):
        fail(f"the client named no toplevel {APP_ID!r} (see {work / 'cage.log'})")
    if not re.search(r"shell: window \d+x\d+, GL: ", log):
        fail(f"the program did not open a window (see {work / 'cage.log'})")


def check_shape(screen: Image.Image) -> tuple[int, int, int, int]:
    """Where the scene lies on the screen: between bars above and below, across the width, at the design's shape."""
    box = screen.convert("L").point(lambda v: 255 if v > 8 else 0).getbbox()
    if not box:
        fail("the captured screen is black")
    left, top, right, bottom = box
    width, height = right - left, bottom - top
    if screen.height <= screen.width:
        fail(f"the kiosk's output is {screen.size}, not portrait")
    if width != screen.width:
        fail(f"the scene spans columns {left}-{right} of {screen.width}: it should fill the width")
    if abs(width / height - DESIGN[0] / DESIGN[1]) > 0.01:
        fail(f"the scene is {width} x {height}, not the design's shape {DESIGN[0]} x {DESIGN[1]}")
    if abs(top - (screen.height - bottom)) > 2:
        fail(f"the bars above ({top}) and below ({screen.height - bottom}) differ")
    return box


def stop(cage: subprocess.Popen) -> None:
    if cage.poll() is None:
        os.killpg(cage.pid, signal.SIGTERM)
        try:
            cage.wait(timeout=15)
        except subprocess.TimeoutExpired:
            os.killpg(cage.pid, signal.SIGKILL)
            cage.wait()


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--database", required=True, help="the packaged empty database")
    parser.add_argument("--work", required=True, help="a folder of this run's own; emptied first")
    args = parser.parse_args()

    missing = [tool for tool in ("cage", "grim") if not shutil.which(tool)]
    if os.geteuid() == 0 and not shutil.which("runuser"):
        missing.append("runuser")
    if missing:
        print(f"wayland_journey: skipped, {' and '.join(missing)} missing (script/bootstrap installs them)")
        return SKIP

    work = Path(args.work).resolve()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    os.chmod(work, 0o755)
    database = work / "start.sqlite"
    make_database(Path(args.database), database)
    os.chmod(database, 0o644)
    user = unprivileged_user()

    cage = start_cage(args.program, database, work, user)
    try:
        screen = wait_for_scene(cage, work)
        check_log(work)
        box = check_shape(screen)
        scene = screen.crop(box)
        scene.save(work / "scene.png")
        expected = reference(args.program, database, work, scene.size)
        if expected.size != scene.size:
            fail(f"the reference is {expected.size}, the scene on screen {scene.size}")
        difference = sum(ImageStat.Stat(ImageChops.difference(scene, expected)).mean) / 3
        if difference > 2:
            fail(f"the screen differs from the offscreen picture by {difference:.1f} on average "
                 f"(see {work / 'scene.png'} and {work / 'reference' / 'main.png'})")
        print(f"wayland_journey: {screen.size[0]}x{screen.size[1]} screen, scene {scene.size[0]}x{scene.size[1]} "
              f"as drawn offscreen (mean difference {difference:.2f})")
    finally:
        stop(cage)
    return 0


if __name__ == "__main__":
    sys.exit(main())
