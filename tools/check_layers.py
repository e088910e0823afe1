#!/usr/bin/env python3
"""Checks the source tree's layering and file sizes.

Fails (exit status 1, one line per fault) when
- a source file includes a header of a higher layer,
- a CMakeLists.txt links a target of a higher layer to one of its own (target_link_libraries,
  also through a foreach over a written-out list),
- one screen includes a file of another screen (they reach each other through app/ only), or
- a source file outside tests/ is longer than the line limit.

Layers, lowest first: engine; platform, bridge and text; schedule; store; calendar; widgets; screens; app;
the desktop program (shell/desktop). The rest of shell/ is the desktop host: it may include
only the engine and itself, and only shell/ may include it.

Usage: check_layers.py [project root]   (defaults to the folder above tools/)
"""

import os
import re
import sys

LINE_LIMIT = 1000

# Rank of each layer; a file may include its own rank or lower ones.
RANKS = {
    "engine": 0,
    "platform": 1,
    "bridge": 1,
    "text": 1,
    "schedule": 2,
    "store": 3,
    "calendar": 4,
    "widgets": 5,
    "screens": 6,
    "app": 7,
    "shell/desktop": 8,
}
HOST = "shell"
# The screens' own folders: each may include screens/ itself but nothing of another.
SCREENS = ("screens/main", "screens/ringing")

CODE_SUFFIXES = (".c", ".cc", ".cpp", ".h", ".hpp", ".java", ".py")
# Not checked at all: the tests, and what git and the build make. Benchmarks, fuzz targets and
# the asset tools are held to the line limit but sit beside the layers: they may include any.
SKIPPED_TOP = {"tests", ".git"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
# Folders the build adds as include roots of their own (see their CMakeLists.txt): a bare
# name found in one of them belongs to that folder's layer.
EXTRA_ROOTS = ("widgets", "shell")


def layer_of(relative):
    """The layer of a path relative to the root, or None for files outside the layers."""
    parts = relative.split("/")
    if parts[0] == "shell":
        return "shell/desktop" if len(parts) > 1 and parts[1] == "desktop" else HOST
    return parts[0] if parts[0] in RANKS else None


def may_include(source, target):
    if target is None or source == target:
        return True
    if source == HOST:
        return target == "engine"
    if target == HOST:
        return source == "shell/desktop"
    return RANKS[target] <= RANKS[source]


def screen_of(relative):
    """The screen folder a path lies in, or None."""
    for folder in SCREENS:
        if relative.startswith(folder + "/"):
            return folder
    return None


def skipped(root, relative):
    top = relative.split("/")[0]
    if top in SKIPPED_TOP or top.startswith("build"):
        return True
    # Any folder with a CMakeCache.txt is a build tree, whatever its name.
    return os.path.exists(os.path.join(root, top, "CMakeCache.txt"))


def resolve(root, including, name):
    """Where an include lands, relative to the root: beside the including file first, then
    from the project root (the one include root), then from the extra include roots."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
    if os.path.exists(os.path.join(root, beside)):
        return beside.replace(os.sep, "/")
    if not os.path.exists(os.path.join(root, name)):
        for folder in EXTRA_ROOTS:
            candidate = os.path.normpath(os.path.join(folder, name))
            if os.path.exists(os.path.join(root, candidate)):
                return candidate.replace(os.sep, "/")
    return os.path.normpath(name).replace(os.sep, "/")


def sources(root):
    for folder, dirs, files in os.walk(root):
        relative_folder = os.path.relpath(folder, root)
        if relative_folder != "." and skipped(root, relative_folder.replace(os.sep, "/")):
            dirs[:] = []
            continue
        dirs.sort()
        for name in sorted(files):
            if name.endswith(CODE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def check(root):
    faults = []
    for relative in sources(root):
        with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as f:
            text = f.read()
        lines = text.count("\n") + (0 if text.endswith("\n") or not text else 1)
        if lines > LINE_LIMIT:
            faults.append(f"{relative}: {lines} lines, more than {LINE_LIMIT}: split it along its seams")
        source = layer_of(relative)
        if source is None or not relative.endswith((".c", ".cc", ".cpp", ".h", ".hpp")):
            continue
        for match in INCLUDE.finditer(text):
            target_path = resolve(root, relative, match.group(1))
            target = layer_of(target_path)
            line = text.count("\n", 0, match.start()) + 1
            if not may_include(source, target):
                faults.append(f"{relative}:{line}: includes \"{match.group(1)}\" of {target}, "
                              f"a layer above {source}")
            elif screen_of(relative) and screen_of(target_path) not in (None, screen_of(relative)):
                faults.append(f"{relative}:{line}: includes \"{match.group(1)}\" of {screen_of(target_path)}, "
                              f"another screen")
    return faults + check_links(root)


CMAKE_COMMENT = re.compile(r"#[^\n]*")
CMAKE_TARGET = re.compile(r"\badd_(?:library|executable)\s*\(\s*([^\s()]+)", re.IGNORECASE)
CMAKE_LINK = re.compile(r"\btarget_link_libraries\s*\(([^)]*)\)", re.IGNORECASE)
CMAKE_FOREACH = re.compile(r"\bforeach\s*\(\s*(\w+)([^)]*)\)(.*?)\bendforeach\b", re.IGNORECASE | re.DOTALL)
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES"}


def cmake_files(root):
    for folder, dirs, files in os.walk(root):
        relative_folder = os.path.relpath(folder, root).replace(os.sep, "/")
        if relative_folder != "." and skipped(root, relative_folder):
            dirs[:] = []
            continue
        dirs.sort()
        if "CMakeLists.txt" in files:
            relative = "CMakeLists.txt" if relative_folder == "." else relative_folder + "/CMakeLists.txt"
            with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as f:
                # Comments go, their length kept as spaces so that offsets still give lines.
                text = CMAKE_COMMENT.sub(lambda m: " " * len(m.group(0)), f.read())
            yield relative, text


def foreach_bindings(text, position):
    """The loop variables bound at an offset: each foreach over written-out items around it."""
    bound = {}
    for loop in CMAKE_FOREACH.finditer(text):
        if loop.start(3) <= position < loop.end(3):
            words = loop.group(2).split()
            if words[:1] == ["IN"]:
                words = words[2:] if words[1:2] == ["ITEMS"] else []
            bound[loop.group(1)] = words
    return bound


def check_links(root):
    """A target may link targets of its own layer or lower ones, as a file may include them."""
    files = list(cmake_files(root))
    layers = {}
    for relative, text in files:
        layer = layer_of(relative)
        for match in CMAKE_TARGET.finditer(text):
            if layer is not None:
                layers[match.group(1)] = layer
    faults = []
    for relative, text in files:
        for match in CMAKE_LINK.finditer(text):
            words = match.group(1).split()
            if not words or words[0] not in layers:
                continue
            source = layers[words[0]]
            bound = foreach_bindings(text, match.start())
            linked = []
            for word in words[1:]:
                variable = re.fullmatch(r"\$\{(\w+)\}", word)
                linked += bound.get(variable.group(1), []) if variable else [word]
            line = text.count("\n", 0, match.start()) + 1
            for name in linked:
                if name in LINK_KEYWORDS or name not in layers or may_include(source, layers[name]):
                    continue
                faults.append(f"{relative}:{line}: {words[0]} links {name} of {layers[name]}, a layer above {source}")
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    root = os.path.abspath(root)
    if not os.path.isdir(os.path.join(root, "engine")):
        print(f"{root}: not the project root (no engine/ folder)", file=sys.stderr)
        return 2
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
