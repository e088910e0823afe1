#!/usr/bin/env python3
"""The desktop program in a real X window: an Xvfb server at twice the usual
density with a window manager (twm) that frames, places and focuses the window,
the program started as a person starts it (no offscreen driver, no size asked
for), driven with xdotool's pointer (down, drag, up, wheel) and keyboard,
resized, captured with xwd and checked:

- the window is named "Zarvid", carries the app id as its X11 class and has an icon;
- it opens at a usable size for the display's density (twice the design's pixels);
- an alarm is added as a person adds one: the help closed, the sound-mode button
  dragged onto the alarm picture, the editor's minute picker turned five notches
  with the wheel (one entry each), saved; the database holds it at 07:35;
- a second alarm is added with the keyboard alone: N opens the editor, Tab moves
  the focus to the hour picker, digits set it, Tab and digits the minute, Enter
  saves; the database holds it at 09:50; Enter closes the rating prompt that follows;
- a tap on the alarm picture opens the editor of a new alarm, and Escape closes it
  unsaved;
- a press, a drag and the wheel reach the engine at the design points under the
  pointer, before and after a resize that puts bars beside the scene;
- the captured window shows the scene between black bars, nothing stretched;
- after each of three resizes (bars beside, bars above and below, none) the list's
  row shows as it did before, once the window has come to rest;
- --quit ends the running instance cleanly, and the app's data folder holds its
  database afterwards.

    window_journey.py --program ZARVID_APP --work SCRATCH_DIR
"""

import argparse
import os
import re
import signal
import sqlite3
import struct
import subprocess
import sys
import time
from pathlib import Path

from PIL import Image, ImageChops, ImageStat

APP_ID = "com.brellix.zarvid"
DESIGN = (615, 800)


def fail(message: str) -> None:
    print(f"window_journey: {message}", file=sys.stderr)
    sys.exit(1)


def start_xvfb(work: Path) -> tuple[subprocess.Popen, str]:
    # -displayfd picks a free display and tells its number: no clash with other runs.
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "2560x2048x24", "-dpi", "192", "-nolisten", "tcp",
         "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=open(work / "xvfb.log", "w"))
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        fail("Xvfb did not start (see xvfb.log)")
    return server, f":{number}"


def start_window_manager(work: Path, env: dict) -> subprocess.Popen:
    """twm, with fonts every X server has, placing new windows itself (no rubber band to drag)."""
    twmrc = work / "twmrc"
    twmrc.write_text("".join(f'{kind}Font "fixed"\n' for kind in ("Title", "Resize", "Menu", "Icon", "IconManager"))
                     + "RandomPlacement\nUsePPosition \"on\"\n")
    manager = subprocess.Popen(["twm", "-f", str(twmrc)], env=dict(env, LANG="C", LC_ALL="C"),
                               stdout=subprocess.DEVNULL, stderr=open(work / "twm.log", "w"))
    # The manager's own set-up comes first; a window mapped before it settles would go unmanaged.
    time.sleep(1.5)
    if manager.poll() is not None:
        fail("twm did not start (see twm.log)")
    return manager


def managed(env: dict, window: str) -> bool:
    """Whether the window manager has framed the window: its parent is no longer the root."""
    tree = subprocess.run(["xwininfo", "-children", "-id", window], env=env, capture_output=True, text=True,
                          timeout=30).stdout
    parent = re.search(r"Parent window id: (0x[0-9a-f]+)", tree)
    root = re.search(r"Root window id: (0x[0-9a-f]+)", tree)
    return bool(parent and root and parent.group(1) != root.group(1))


def keys(env: dict, window: str, *names: str) -> None:
    """Keys typed as a person types them into the focused window (XTEST, not synthetic events)."""
    xdotool(env, "windowfocus", "--sync", window)
    for name in names:
        xdotool(env, "key", "--delay", "60", name)


def xdotool(env: dict, *arguments: str) -> str:
    return subprocess.run(["xdotool", *arguments], env=env, check=True, capture_output=True, text=True,
                          timeout=30).stdout.strip()


def wait_for_window(env: dict, app: subprocess.Popen) -> str:
    deadline = time.monotonic() + 90
    while time.monotonic() < deadline:
        if app.poll() is not None:
            fail(f"the program ended before its window appeared (exit {app.returncode})")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", APP_ID], env=env,
                               capture_output=True, text=True)
        if found.returncode == 0 and found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.2)
    fail("no window with the app's class appeared within 90 s")


def capture(env: dict, window: str, path: Path) -> Image.Image:
    """The window's pixels as the X server holds them (xwd), as an RGB picture."""
    data = subprocess.run(["xwd", "-silent", "-id", window], env=env, check=True, capture_output=True,
                          timeout=30).stdout
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits_per_pixel, bytes_per_line, byte_order = header[11], header[12], header[7]
    colormap_entries = header[19]
    pixels = data[header_size + 12 * colormap_entries:]
    # Depth 24 comes as 32 bits a pixel, but some captures (a window framed by the window manager)
    # say 24: the line length tells how the pixels are packed.
    if bits_per_pixel == 32 or (bits_per_pixel == 24 and bytes_per_line >= 4 * width):
        mode = "BGRX" if byte_order == 0 else "XRGB"
    elif bits_per_pixel == 24 and bytes_per_line >= 3 * width:
        mode = "BGR" if byte_order == 0 else "RGB"
    else:
        fail(f"xwd gave {bits_per_pixel} bits per pixel in lines of {bytes_per_line} bytes")
    picture = Image.frombuffer("RGB", (width, height), pixels, "raw", mode, bytes_per_line, 1)
    picture.save(path)
    return picture


def wait_for_drawing(env: dict, window: str, path: Path) -> Image.Image:
    # The window is mapped before its first frame is swapped: wait until the scene shows.
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        picture = capture(env, window, path)
        if picture.convert("L").getextrema()[1] > 16:
            return picture
        time.sleep(0.2)
    fail("the window stayed black for 60 s")


def lit_columns(picture: Image.Image) -> tuple[int, int]:
    """The first and last column with anything but black: where the bars end."""
    box = picture.convert("L").point(lambda v: 255 if v > 8 else 0).getbbox()
    if not box:
        fail("the captured window is black")
    return box[0], box[2]


def drag(env: dict, window: str, start: tuple, end: tuple) -> None:
    start, end = tuple(int(v) for v in start), tuple(int(v) for v in end)
    xdotool(env, "mousemove", "--window", window, str(start[0]), str(start[1]))
    xdotool(env, "mousedown", "1")
    steps = 6
    for i in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * i // steps
        y = start[1] + (end[1] - start[1]) * i // steps
        xdotool(env, "mousemove", "--window", window, str(x), str(y))
    xdotool(env, "mouseup", "1")


class Log:
    """The program's output as it comes: each check waits (bounded) for its line after the previous one."""

    def __init__(self, path: Path):
        self.path = path
        self.position = 0

    def expect(self, pattern: str, app: subprocess.Popen, seconds: float = 30) -> None:
        wanted = re.compile(pattern)
        deadline = time.monotonic() + seconds
        while True:
            found = wanted.search(self.path.read_text(errors="replace"), self.position)
            if found:
                self.position = found.end()
                return
            if app.poll() is not None or time.monotonic() > deadline:
                fail(f"the program's log lacks /{pattern}/ (see {self.path})")
            time.sleep(0.1)


def at(x: float, y: float) -> tuple[str, str]:
    """A design point (origin bottom left) in the first window's pixels (twice the design, from the top)."""
    return str(round(2 * x)), str(round(2 * (DESIGN[1] - y)))


# The editor's title capsule, coral for an alarm (tools/assets/README.md).
EDITOR_TITLE = (255, 111, 97)


def wait_for_colour(env: dict, window: str, path: Path, point: tuple[str, str], colour: tuple) -> None:
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        pixel = capture(env, window, path).getpixel((int(point[0]), int(point[1])))
        if all(abs(a - b) <= 12 for a, b in zip(pixel, colour)):
            return
        time.sleep(0.2)
    fail(f"no {colour} at {point} within 30 s (see {path})")


def wait_for_still(env: dict, window: str, path: Path) -> None:
    # The pickers come to rest after a wheel turn: two captures in a row alike.
    deadline = time.monotonic() + 30
    previous = None
    while time.monotonic() < deadline:
        picture = capture(env, window, path)
        if previous is not None and picture.tobytes() == previous:
            return
        previous = picture.tobytes()
        time.sleep(0.3)
    fail("the window did not come to rest within 30 s")


# The list's first row in design units (left, bottom, right, top): the saved alarm's time,
# date, memo, play button, switch and delete button.
FIRST_ROW = (119, 548, 496, 640)


def design_crop(picture: Image.Image, box: tuple) -> Image.Image:
    """The design box of a capture, wherever the letterboxed frame lies in it, at the design's scale."""
    scale = min(picture.width / DESIGN[0], picture.height / DESIGN[1])
    left = (picture.width - DESIGN[0] * scale) / 2
    top = (picture.height - DESIGN[1] * scale) / 2
    crop = picture.crop((round(left + box[0] * scale), round(top + (DESIGN[1] - box[3]) * scale),
                         round(left + box[2] * scale), round(top + (DESIGN[1] - box[1]) * scale)))
    return crop.resize((box[2] - box[0], box[3] - box[1]), Image.Resampling.BOX)


def row_difference(picture: Image.Image, reference: Image.Image) -> float:
    """How far the first row of a capture is from the reference's: the mean of every channel's difference."""
    difference = ImageChops.difference(design_crop(picture, FIRST_ROW), design_crop(reference, FIRST_ROW))
    return sum(ImageStat.Stat(difference).mean) / 3


def saved_rows(database: Path) -> list:
    if not database.is_file():
        return []
    with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as connection:
        try:
            return connection.execute(
                "select altimer, year, month, day, hour24, minute, onoff from zarvid order by rowid").fetchall()
        except sqlite3.OperationalError:
            return []


def wait_for_row(database: Path, count: int) -> tuple:
    """The entry number `count`, once a save has written it; one save writes one entry."""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        rows = saved_rows(database)
        if len(rows) > count:
            fail(f"a save wrote {len(rows) - count + 1} entries")
        if len(rows) == count:
            return rows[-1]
        time.sleep(0.2)
    fail(f"entry {count} was not saved within 30 s")


def wait_for_other_colour(env: dict, window: str, path: Path, point: tuple[str, str], colour: tuple) -> None:
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        pixel = capture(env, window, path).getpixel((int(point[0]), int(point[1])))
        if any(abs(a - b) > 12 for a, b in zip(pixel, colour)):
            return
        time.sleep(0.2)
    fail(f"{colour} stayed at {point} for 30 s (see {path})")


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--work", required=True, type=Path)
    args = parser.parse_args()
    args.work.mkdir(parents=True, exist_ok=True)
    data = args.work / "data"
    for stale in data.rglob("*") if data.exists() else []:
        if stale.is_file():
            stale.unlink()

    server, display = start_xvfb(args.work)
    env = {k: v for k, v in os.environ.items() if k not in ("SDL_VIDEODRIVER", "WAYLAND_DISPLAY")}
    # Xvfb reports no monitor size, so its density comes from the desktop's scale, as on a
    # HiDPI GNOME session under X.
    env.update(DISPLAY=display, XDG_DATA_HOME=str(data), HOME=str(args.work), SDL_AUDIODRIVER="dummy", TZ="UTC",
               GDK_SCALE="2", LANG="en_US.UTF-8")
    output = open(args.work / "app.log", "w")
    database = data / "zarvid" / "databases" / "zarvid.sqlite"
    manager = None
    try:
        manager = start_window_manager(args.work, env)
        app = subprocess.Popen([args.program, "--window", "--verbose", "--now", "2026-03-02T07:30:00"], env=env,
                               cwd=args.work, stdout=output, stderr=subprocess.STDOUT)
    except OSError as error:
        if manager:
            manager.terminate()
            manager.wait()
        server.terminate()
        server.wait()
        fail(f"cannot start {args.program}: {error}")
    log = Log(args.work / "app.log")
    try:
        window = wait_for_window(env, app)
        deadline = time.monotonic() + 30
        while not managed(env, window):
            if time.monotonic() > deadline:
                fail("the window manager did not frame the window within 30 s")
            time.sleep(0.2)
        if xdotool(env, "getwindowname", window) != "Zarvid":
            fail(f"the window is named {xdotool(env, 'getwindowname', window)!r}")
        geometry = xdotool(env, "getwindowgeometry", window)
        size = tuple(int(n) for n in re.search(r"Geometry: (\d+)x(\d+)", geometry).groups())
        # 192 dpi is twice 96: twice the design's pixels, which fits the 2048-pixel-high screen.
        if size != (2 * DESIGN[0], 2 * DESIGN[1]):
            fail(f"the window opened at {size}, not twice the design size on a 192 dpi display")

        first = wait_for_drawing(env, window, args.work / "window-start.png")
        if first.size != size:
            fail(f"the capture is {first.size}, the window {size}")
        # The icon is set just after the window appears: asked once the first frame shows.
        properties = subprocess.run(["xprop", "-id", window, "WM_CLASS", "_NET_WM_ICON"], env=env,
                                    capture_output=True, text=True, check=True, timeout=30).stdout
        if f'"{APP_ID}"' not in properties.split("_NET_WM_ICON")[0]:
            fail(f"the window's class is not {APP_ID}: {properties.splitlines()[0]}")
        if "_NET_WM_ICON(CARDINAL)" not in properties:
            fail("the window has no icon")

        # Adding an alarm as a person does: close the help, drag the sound-mode button onto
        # the alarm picture, turn the minute picker five notches with the wheel, save.
        xdotool(env, "mousemove", "--window", window, *at(470, 676), "click", "1")
        log.expect(r"touch up 470\.0,676\.0", app)
        drag(env, window, at(307, 72), at(454, 72))
        log.expect(r"touch up 454\.0,72\.0", app)
        wait_for_colour(env, window, args.work / "window-editor.png", at(308, 740), EDITOR_TITLE)
        wait_for_still(env, window, args.work / "window-editor.png")
        for _ in range(5):
            xdotool(env, "mousemove", "--window", window, *at(432, 380), "click", "5")
            log.expect(r"wheel -1\.00 at 432\.0,380\.0", app)
        wait_for_still(env, window, args.work / "window-turned.png")
        xdotool(env, "mousemove", "--window", window, *at(401, 63), "click", "1")
        log.expect(r"touch up 401\.0,63\.0", app)
        saved = wait_for_row(database, 1)
        # Opened at the pinned 07:30 (seconds pass with the frames), five minute rows on.
        if saved != (1, 2026, 3, 2, 7, 35, 1):
            fail(f"the saved entry is (kind, year, month, day, hour, minute, on) = {saved}, not an alarm at 07:35")

        # The keyboard alone: N for a new alarm; Tab through month, day, year and AM/PM to the
        # hour picker; 0 9 (typed within a second: one value); Tab to the minute picker; 5 0; Enter.
        wait_for_other_colour(env, window, args.work / "window-saved.png", at(308, 740), EDITOR_TITLE)
        wait_for_still(env, window, args.work / "window-saved.png")
        keys(env, window, "n")
        log.expect(r"key N", app)
        wait_for_colour(env, window, args.work / "window-keyed.png", at(308, 740), EDITOR_TITLE)
        wait_for_still(env, window, args.work / "window-keyed.png")
        keys(env, window, *["Tab"] * 5)
        xdotool(env, "key", "--delay", "100", "0", "9")
        keys(env, window, "Tab")
        xdotool(env, "key", "--delay", "100", "5", "0")
        wait_for_still(env, window, args.work / "window-typed.png")
        keys(env, window, "Return")
        log.expect(r"key Return", app)
        typed = wait_for_row(database, 2)
        if typed != (1, 2026, 3, 2, 9, 50, 1):
            fail(f"the entry typed in is (kind, year, month, day, hour, minute, on) = {typed}, not an alarm at 09:50 "
                 "(see window-typed.png)")

        # The second save brings the prompt for a rating; Enter closes it ("later"), as its close button.
        wait_for_other_colour(env, window, args.work / "window-prompt.png", at(308, 740), EDITOR_TITLE)
        wait_for_still(env, window, args.work / "window-prompt.png")
        keys(env, window, "Return")
        wait_for_still(env, window, args.work / "window-typed-saved.png")

        # A tap on the alarm picture opens the editor of a new alarm; Escape closes it unsaved.
        xdotool(env, "mousemove", "--window", window, *at(454, 72), "click", "1")
        log.expect(r"touch up 454\.0,72\.0", app)
        wait_for_colour(env, window, args.work / "window-tapped.png", at(308, 740), EDITOR_TITLE)
        wait_for_still(env, window, args.work / "window-tapped.png")
        keys(env, window, "Escape")
        wait_for_other_colour(env, window, args.work / "window-cancelled.png", at(308, 740), EDITOR_TITLE)
        if len(saved_rows(database)) != 2:
            fail(f"the editor closed with Escape wrote an entry: {saved_rows(database)}")

        # Press in the middle, drag a quarter of the design height up, let go; then the
        # wheel. The engine hears them in design units: the window is twice the design.
        drag(env, window, (615, 800), (615, 600))
        log.expect(r"touch down 307\.5,400\.0", app)
        log.expect(r"touch up 307\.5,500\.0", app)
        xdotool(env, "click", "--repeat", "2", "5")
        log.expect(r"wheel -1\.00 at 307\.5,500\.0", app)
        log.expect(r"wheel -1\.00 at 307\.5,500\.0", app)
        xdotool(env, "click", "4")
        log.expect(r"wheel 1\.00 at 307\.5,500\.0", app)

        # The list at rest before any resize, to hold its row against after each.
        wait_for_still(env, window, args.work / "window-list.png")
        listed = capture(env, window, args.work / "window-list.png")

        # Wider than tall: bars left and right, the scene keeps its shape.
        xdotool(env, "windowsize", window, "1600", "1000")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            resized = capture(env, window, args.work / "window-resized.png")
            if resized.size == (1600, 1000):
                left, right = lit_columns(resized)
                if right - left < 1000:
                    break
            time.sleep(0.2)
        left, right = lit_columns(resized)
        # The frame is 1000 * 615 / 800 = 769 pixels wide, from x = 415.
        if left < 405 or right > 1195 or right - left < 600:
            fail(f"after the resize the scene spans columns {left}..{right}, not about 415..1184 between bars")
        # A click in the middle of the letterboxed frame is the design's middle.
        xdotool(env, "mousemove", "--window", window, "800", "500", "click", "1")
        # 1000 / 800 scales the design after the resize; the frame starts at x = 415.
        log.expect(r"touch down 30[78]\.\d,(399|400)\.\d", app)

        # Once still, the list shows from the picture it keeps of itself; after a resize that
        # picture is made again for the new frame, rows and all. The window's own size comes back last.
        for width, height in ((1600, 1000), (1000, 1800), size):
            xdotool(env, "windowsize", window, str(width), str(height))
            name = f"window-list-{width}x{height}.png"
            deadline = time.monotonic() + 30
            while capture(env, window, args.work / name).size != (width, height) and time.monotonic() < deadline:
                time.sleep(0.2)
            wait_for_still(env, window, args.work / name)
            shown = capture(env, window, args.work / name)
            if shown.size != (width, height):
                fail(f"the window did not become {width}x{height}")
            # A blank row (the list's ground with no time, switch or buttons) is about 20 off.
            off = row_difference(shown, listed)
            if off > 6:
                fail(f"at {width}x{height} the list's first row is {off:.1f} off what it showed before (see {name})")

        # Ended as a person ends it from a terminal or a session script: the running instance quits.
        subprocess.run([args.program, "--quit"], env=env, cwd=args.work, check=True, timeout=60)
        try:
            code = app.wait(timeout=60)
        except subprocess.TimeoutExpired:
            fail("the program did not end within 60 s of --quit")
        if code != 0:
            fail(f"the program ended with {code} after --quit")
    finally:
        if app.poll() is None:
            app.send_signal(signal.SIGTERM)
            try:
                app.wait(timeout=60)
            except subprocess.TimeoutExpired:
                app.kill()
                app.wait()
        if manager and manager.poll() is None:
            manager.terminate()
            manager.wait()
        server.terminate()
        server.wait()

    output.close()
    sys.stdout.write((args.work / "app.log").read_text(errors="replace"))

    # Nothing is lost when the app ends: the entry is in the database as it was saved.
    with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as connection:
        kept = connection.execute("select altimer, year, month, day, hour24, minute, onoff from zarvid").fetchall()
    if kept != [(1, 2026, 3, 2, 7, 35, 1), (1, 2026, 3, 2, 9, 50, 1)]:
        fail(f"after --quit the database holds {kept}")
    print("window_journey: alarms added in a managed window with the pointer and the wheel, and with the keyboard;"
          " captures in", args.work)


if __name__ == "__main__":
    main()
