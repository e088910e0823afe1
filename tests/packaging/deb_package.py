#!/usr/bin/env python3
"""Makes the Debian package with CPack into a scratch folder, lists its contents
and dependencies, and checks that it carries the installed app, no autostart
entry, a program that finds its parts relative to itself, and the runtime
dependencies the app needs on a fresh Debian machine.

    deb_package.py --cpack CPACK --build BUILD_DIR --work SCRATCH_DIR
"""

import argparse
import re
import shutil
import subprocess
import sys
from pathlib import Path

APP_ID = "com.brellix.zarvid"

CONTENTS = [
    "./usr/bin/zarvid-app",
    "./usr/lib/zarvid/libzarvid.so",
    "./usr/share/zarvid/zarvid.jar",
    "./usr/share/zarvid/resources/ccb/zarvid.ccbi",
    "./usr/share/zarvid/resources/mp3/normal.ogg",
    f"./usr/share/applications/{APP_ID}.desktop",
    f"./usr/share/metainfo/{APP_ID}.metainfo.xml",
    f"./usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    f"./usr/share/icons/hicolor/64x64/apps/{APP_ID}.png",
    "./usr/share/doc/zarvid/copyright",
    "./usr/share/man/man1/zarvid-app.1.gz",
]
# One package per shared library the program and the core load, the Java
# runtime whose libjvm.so the program links, the JDBC driver of the Java part,
# and Mesa for GL ES where there is no other driver.
DEPENDS = [
    "libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libfreetype6", "libsqlite3-0", "libcurl4",
    "libpugixml1v5", "libgles2", "libegl1", "libgl1-mesa-dri", "openjdk-17-jre-headless",
    "libxerial-sqlite-jdbc-java",
]


def fail(message: str) -> None:
    print(f"deb_package: {message}", file=sys.stderr)
    sys.exit(1)


def run(*command: str) -> str:
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--build", required=True, type=Path)
    parser.add_argument("--work", required=True, type=Path)
    parser.add_argument("--architecture", required=True, help="Debian architecture the program is built for")
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    args.work.mkdir(parents=True)
    # gzip instead of the package's xz: the same files and fields, made in seconds even from a sanitizer build.
    subprocess.run([args.cpack, "-G", "DEB", "--config", str(args.build / "CPackConfig.cmake"), "-B", str(args.work),
                    "-D", "CPACK_DEBIAN_COMPRESSION_TYPE=gzip"], check=True, stdout=subprocess.DEVNULL)
    debs = sorted(args.work.glob("zarvid_*.deb"))
    if len(debs) != 1:
        fail(f"expected one zarvid_*.deb in {args.work}, found {[d.name for d in debs]}")
    deb = debs[0]

    listing = run("dpkg-deb", "--contents", str(deb))
    fields = run("dpkg-deb", "--field", str(deb), "Package", "Version", "Architecture", "Depends", "Section")
    print(f"{deb.name}:\n{fields}{listing}")

    # "mode owner size date time path[ -> target]"
    names = {" ".join(line.split()[5:]).split(" -> ")[0] for line in listing.splitlines() if line.strip()}
    for entry in CONTENTS:
        if entry not in names:
            fail(f"the package lacks {entry}")
    if any("/autostart/" in name for name in names):
        fail("the package installs an autostart entry")
    if any(re.search(r"/(CMakeFiles|Makefile|[^/]*\.cmake)$", name) for name in names):
        fail("the package carries build files")

    architecture = run("dpkg-deb", "--field", str(deb), "Architecture").strip()
    if architecture != args.architecture:
        fail(f"the package is for {architecture}, its program for {args.architecture}")

    depends = run("dpkg-deb", "--field", str(deb), "Depends")
    packages = {alternative.strip().split(" ")[0] for item in depends.split(",") for alternative in item.split("|")}
    for package in DEPENDS:
        if package not in packages:
            fail(f"the package does not depend on {package}")

    root = args.work / "root"
    subprocess.run(["dpkg-deb", "--extract", str(deb), str(root)], check=True)
    dynamic = run("readelf", "-d", str(root / "usr/bin/zarvid-app"))
    runpath = re.search(r"\((?:RUNPATH|RPATH)\)\s+Library r(?:un)?path: \[(.*)\]", dynamic)
    if not runpath or "$ORIGIN/../lib/zarvid" not in runpath.group(1).split(":"):
        fail(f"the packaged program does not find its library beside itself: {runpath.group(1) if runpath else dynamic}")
    if str(args.build.resolve()) in runpath.group(1):
        fail("the packaged program names the build tree")


if __name__ == "__main__":
    main()
