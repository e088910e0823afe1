#!/usr/bin/env python3
"""Installs the build into a fresh prefix and starts the installed program as a
person would: from another folder, with an empty data folder and nothing of the
build tree in its environment. Checks what was installed, that the program names
no build-tree path, that it opened the main screen and kept its data under
XDG_DATA_HOME.

    installed_app.py --cmake CMAKE --build BUILD_DIR --work SCRATCH_DIR
"""

import argparse
import fnmatch
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import time
from pathlib import Path

from PIL import Image, ImageChops

APP_ID = "com.brellix.zarvid"
# The clock both runs start with, so that nothing on screen depends on the day.
MOMENT = "2026-03-02T07:30:00"

EXPECTED = [
    "bin/zarvid-app",
    "lib/zarvid/libzarvid.so",
    "share/zarvid/zarvid.jar",
    "share/zarvid/resources/ccb/zarvid.ccbi",
    "share/zarvid/resources/ccb/zarvid.sqlite",
    "share/zarvid/resources/ccb/Resources1.plist",
    "share/zarvid/resources/ccb/fonts/GodoM.ttf",
    "share/zarvid/resources/mp3/normal.ogg",
    f"share/applications/{APP_ID}.desktop",
    f"share/metainfo/{APP_ID}.metainfo.xml",
    f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    f"share/icons/hicolor/48x48/apps/{APP_ID}.png",
    f"share/icons/hicolor/256x256/apps/{APP_ID}.png",
    "share/doc/zarvid/copyright",
    "share/man/man1/zarvid-app.1.gz",
]
# Files that come from elsewhere and keep their own licence, which the copyright file must name.
FOREIGN_LICENCES = {"*.ttf": "SIL-1.1", "*.fnt": "SIL-1.1"}
# CMake's own files live in the build's resource folder; none may be installed.
FORBIDDEN = re.compile(r"(^|/)(CMakeFiles|Makefile|[^/]*\.cmake)$")


def fail(message: str) -> None:
    print(f"installed_app: {message}", file=sys.stderr)
    sys.exit(1)


def png_size(path: Path) -> tuple[int, int]:
    data = path.read_bytes()[:24]
    if len(data) < 24 or data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG")
    return struct.unpack(">II", data[16:24])


def section_text(binary: Path, section: str) -> str:
    result = subprocess.run(["readelf", "-W", "-p", section, str(binary)], capture_output=True, text=True,
                            errors="replace")
    return result.stdout


def start(program: Path, folder: Path, data: Path, home: Path, what: str, jvm_options: str = "") -> Path:
    """Runs the program headless as a person's start; returns its screenshot."""
    environment = {k: v for k, v in os.environ.items() if not k.startswith("ZARVID_")}
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
        environment.pop(name, None)
    environment.update(HOME=str(home), XDG_DATA_HOME=str(data), XDG_CACHE_HOME=str(home / ".cache"),
                       SDL_AUDIODRIVER="dummy", LANG="C.UTF-8")
    if jvm_options:
        environment["ZARVID_JVM_OPTIONS"] = jvm_options
    run = subprocess.run([str(program), "--headless", "--now", MOMENT], cwd=folder, env=environment,
                         capture_output=True, text=True, timeout=240)
    sys.stdout.write(run.stdout)
    sys.stderr.write(run.stderr)
    if run.returncode != 0:
        fail(f"the {what} program exited with {run.returncode}")
    if not re.search(r"scene 1\n", run.stdout):
        fail(f"the {what} program did not end on the main screen (scene 1)")
    shot = folder / "screenshots" / "zarvid-start.png"
    if not shot.is_file():
        fail(f"the {what} program wrote no screenshot at {shot}")
    if png_size(shot) != (615, 800):
        fail(f"the {what} screenshot is {png_size(shot)}, not the window's 615x800")
    return shot


def check_copyright(prefix: Path) -> None:
    """The machine-readable copyright file covers every installed file: fonts under
    their own licence, the sounds in a paragraph of their own, each licence's text given."""
    text = (prefix / "share/doc/zarvid/copyright").read_text()
    paragraphs = [p for p in re.split(r"\n[ \t]*\n", text.strip())]
    if not paragraphs[0].startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"):
        fail("the copyright file is not in the machine-readable format")
    rules = []  # (patterns, licence) in order: the last paragraph that matches wins
    texts = set()
    for paragraph in paragraphs[1:]:
        fields = re.findall(r"^([A-Za-z-]+):[ \t]*(.*(?:\n[ \t]+.*)*)", paragraph, re.M)
        fields = {name: value for name, value in fields}
        licence, _, body = fields.get("License", "").partition("\n")
        if "Files" in fields:
            rules.append((fields["Files"].split(), licence.strip()))
        elif licence and len(body.strip()) > 20:
            texts.add(licence.strip())
    for _, licence in rules:
        if licence not in texts:
            fail(f"the copyright file gives no text of the licence {licence}")
    for path in prefix.rglob("*"):
        if not path.is_file():
            continue
        name = "usr/" + path.relative_to(prefix).as_posix()
        matching = [(patterns, licence) for patterns, licence in rules if any(fnmatch.fnmatch(name, p) for p in patterns)]
        if not matching:
            fail(f"the copyright file does not cover {name}")
        patterns, licence = matching[-1]
        for foreign, expected in FOREIGN_LICENCES.items():
            if fnmatch.fnmatch(name, foreign) and licence != expected:
                fail(f"{name} is under {licence} in the copyright file, not its own licence {expected}")
        if name.endswith(".ogg") and patterns == ["*"]:
            fail(f"the copyright file says nothing of the sound {name}")


def check_manual(prefix: Path) -> None:
    """The manual page documents every option the installed program's --help lists."""
    run = subprocess.run([str(prefix / "bin/zarvid-app"), "--help"], capture_output=True, text=True, check=True)
    options = re.findall(r"^\s+(--[a-z]+)", run.stdout, re.M)
    if len(options) < 10:
        fail(f"--help lists only {options}")
    page = gzip.decompress((prefix / "share/man/man1/zarvid-app.1.gz").read_bytes()).decode()
    if not re.search(r'^\.TH ZARVID-APP "1"', page, re.M):
        fail("the manual page is not a section 1 page of zarvid-app")
    for option in options:
        if option.replace("-", "\\-") not in page:
            fail(f"the manual page lacks {option}")


def made_archive(home: Path) -> Path:
    """The class-data archive the first start leaves making in the person's cache, once complete."""
    folder = home / ".cache" / "zarvid"
    deadline = time.monotonic() + 180
    while time.monotonic() < deadline:
        archives = sorted(folder.glob("zarvid-*.jsa")) if folder.is_dir() else []
        if archives and not list(folder.glob("*.part")):
            if len(archives) != 1:
                fail(f"the cache holds more than one class-data archive: {archives}")
            return archives[0]
        time.sleep(0.2)
    fail(f"no class-data archive appeared in {folder}")
    raise AssertionError


def check_archive_used(program: Path, build: Path, work: Path, data: Path, home: Path) -> None:
    """The next start maps the Java part's classes from the archive; one made for another
    jar in its place is passed over and the start still opens the main screen."""
    archive = made_archive(home)
    log = work / "class-load.txt"
    start(program, work / "elsewhere", data, home, "installed (second)", f"-Xlog:class+load=info:file={log}")
    lines = log.read_text().splitlines()
    mapped = [line for line in lines if "com.brellix.zarvid.desktop.DesktopLauncher " in line]
    if not mapped or "shared objects file (top)" not in mapped[0]:
        fail(f"the second start did not take the Java part from {archive.name}: {mapped}")
    build_archive = build / "java" / "zarvid.jsa"
    if not build_archive.is_file():
        fail(f"the build made no class-data archive at {build_archive}")
    archive.chmod(0o600)
    shutil.copyfile(build_archive, archive)
    start(program, work / "elsewhere", data, home, "installed (foreign archive)")


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--build", required=True, type=Path)
    parser.add_argument("--work", required=True, type=Path)
    args = parser.parse_args()
    build = args.build.resolve()

    shutil.rmtree(args.work, ignore_errors=True)
    prefix = args.work / "prefix"
    elsewhere = args.work / "elsewhere"
    data = args.work / "data"
    for folder in (elsewhere, data, args.work / "home"):
        folder.mkdir(parents=True)
    subprocess.run([args.cmake, "--install", str(build), "--prefix", str(prefix)], check=True,
                   stdout=subprocess.DEVNULL)

    for rel in EXPECTED:
        if not (prefix / rel).is_file():
            fail(f"{rel} is not installed")
    for path in prefix.rglob("*"):
        if FORBIDDEN.search(path.as_posix()):
            fail(f"a build file was installed: {path.relative_to(prefix)}")
    if any(p.name.endswith(".desktop") for p in prefix.rglob("autostart/*")):
        fail("an autostart entry was installed")

    check_copyright(prefix)
    check_manual(prefix)

    # Debug information names the build folder; what the program runs with must not.
    for binary in (prefix / "bin/zarvid-app", prefix / "lib/zarvid/libzarvid.so"):
        dynamic = subprocess.run(["readelf", "-d", str(binary)], capture_output=True, text=True, check=True).stdout
        for text in (dynamic, section_text(binary, ".rodata")):
            if str(build) in text:
                fail(f"{binary.relative_to(prefix)} names the build tree {build}")

    shot = start(prefix / "bin/zarvid-app", elsewhere, data, args.work / "home", "installed")
    database = data / "zarvid" / "databases" / "zarvid.sqlite"
    if not database.is_file() or database.stat().st_size == 0:
        fail(f"the app kept no database at {database}")
    check_archive_used(prefix / "bin/zarvid-app", build, args.work, data, args.work / "home")

    # The same first start from the build tree must look the same: the installed
    # copy found every resource the build tree's has.
    reference_folder = args.work / "reference"
    for folder in (reference_folder / "run", reference_folder / "data", reference_folder / "home"):
        folder.mkdir(parents=True)
    reference = start(build / "bin/zarvid-app", reference_folder / "run", reference_folder / "data",
                      reference_folder / "home", "build-tree")
    with Image.open(shot) as installed, Image.open(reference) as built:
        difference = ImageChops.difference(installed.convert("RGB"), built.convert("RGB")).getbbox()
    if difference:
        fail(f"the installed program's first screen differs from the build tree's in {difference}")
    print("installed_app: the installed program opened the main screen from", elsewhere)


if __name__ == "__main__":
    main()
