#!/usr/bin/env python3
"""The start-up table from startup.sh's results: medians per subject and mode, ratios to the floor + picture.

Usage: report.py WORK_FOLDER [README] SUBJECT...
Reads WORK_FOLDER/results.txt (one line a run: subject, mode, then watch's key=value fields) and prints the
table as Markdown. With README, the table replaces what lies between the file's start-up table marks. Memory
maps kept by SMAPS=1 (WORK_FOLDER/smaps-SUBJECT-ROUND) are summed by mapping, and the mappings where the app
with 100 entries holds the most beyond the floor + picture are printed after the table.
"""

import collections
import glob
import os
import re
import statistics
import sys
import textwrap

BEGIN = "<!-- start-up table: bench/startup/startup.sh writes what lies between these marks -->"
END = "<!-- end of the start-up table -->"


def read(path):
    rows = collections.defaultdict(list)
    loads = []
    for line in open(path):
        parts = line.split(" ", 2)
        if len(parts) < 3:
            continue
        subject, mode, rest = parts
        fields = dict(re.findall(r"(\w+)=([-\d.]+)", rest))
        if "firstpaint_ms" not in fields:
            continue
        rows[(subject, mode)].append(fields)
        if "load" in fields:
            loads.append(float(fields["load"]))
    return rows, loads


def median(rows, subject, mode, key):
    values = [float(r[key]) for r in rows.get((subject, mode), []) if key in r and float(r[key]) >= 0]
    return statistics.median(values) if values else float("nan")


def name_of(subject):
    return {"floor": "floor", "picture": "floor + picture", "timer": "100 + timer",
            "installed": "100, installed copy"}.get(subject) or f"{int(subject):,} entries"


def table(rows, loads, subjects):
    def m(subject, mode, key):
        return median(rows, subject, mode, key)

    paint = {mode: m("picture", mode, "firstpaint_ms") for mode in ("warm", "cold")}
    rss = {mode: m("picture", mode, "VmHWM") for mode in ("warm", "cold")}
    counted = min((len(v) for v in rows.values()), default=0)
    out = []
    if loads:
        caption = (f"Medians of {counted} rounds (each subject warm and cold in every round, in a random order), at a load "
                   f"average of {min(loads):.1f} to {max(loads):.1f} (median {statistics.median(loads):.1f}):")
        out.extend(textwrap.wrap(caption, 105))
    out.append("")
    out.append("| | first paint, warm / cold | × floor + picture | peak RSS, warm / cold | × floor + picture "
               "| at rest: anonymous / files | idle CPU | X server |")
    out.append("|---|---|---|---|---|---|---|---|")
    for s in ["floor", "picture"] + subjects:
        pw, pc = m(s, "warm", "firstpaint_ms"), m(s, "cold", "firstpaint_ms")
        rw, rc = m(s, "warm", "VmHWM"), m(s, "cold", "VmHWM")
        anon, files = m(s, "warm", "RssAnon"), m(s, "warm", "RssFile")
        out.append(f"| {name_of(s)} | {pw:.0f} / {pc:.0f} ms | {pw / paint['warm']:.2f} / {pc / paint['cold']:.2f} "
                   f"| {rw / 1024:.0f} / {rc / 1024:.0f} MiB | {rw / rss['warm']:.2f} / {rc / rss['cold']:.2f} "
                   f"| {anon / 1024:.0f} / {files / 1024:.0f} MiB | {m(s, 'warm', 'idle_cpu_pct'):.1f} % "
                   f"| {m(s, 'warm', 'xserver_cpu_pct'):.1f} % |")
    if "100" in subjects and "100000" in subjects:
        n = 100000 - 100
        kib = (m("100000", "warm", "VmHWM") - m("100", "warm", "VmHWM")) / n
        us = (m("100000", "warm", "firstpaint_ms") - m("100", "warm", "firstpaint_ms")) * 1000 / n
        out.append("")
        out.append(f"From 100 to 100,000 entries each entry adds {kib:.2f} KiB to the peak RSS and {us:.2f} µs to the "
                   "first paint (warm).")
    return "\n".join(out)


def mapping_sizes(path):
    """Resident kB by mapping: a file's base name, [heap], [stack], or [anonymous]."""
    sizes = collections.Counter()
    name = None
    header = re.compile(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$")
    for line in open(path):
        h = header.match(line)
        if h:
            target = h.group(1).strip()
            name = os.path.basename(target) if target.startswith("/") else (target or "[anonymous]")
            continue
        if line.startswith("Rss:") and name is not None:
            sizes[name] += int(line.split()[1])
    return sizes


def memory_breakdown(work):
    def summed(subject):
        maps = sorted(glob.glob(f"{work}/smaps-{subject}-*"))
        return mapping_sizes(maps[-1]) if maps else None

    app, floor = summed("100"), summed("picture")
    if not app or not floor:
        return ""
    difference = {k: app.get(k, 0) - floor.get(k, 0) for k in set(app) | set(floor)}
    lines = ["", "Resident at rest, the app with 100 entries beyond the floor + picture (kB, largest first):"]
    for name, kb in sorted(difference.items(), key=lambda item: -abs(item[1]))[:15]:
        lines.append(f"  {kb:+8d}  {name}")
    lines.append(f"  {sum(difference.values()):+8d}  in all")
    return "\n".join(lines)


def write_readme(path, text):
    readme = open(path).read()
    if BEGIN not in readme or END not in readme:
        sys.exit(f"{path} has no start-up table marks")
    before, rest = readme.split(BEGIN, 1)
    _, after = rest.split(END, 1)
    open(path, "w").write(before + BEGIN + "\n" + text + "\n" + END + after)


def main():
    work, readme, subjects = sys.argv[1], sys.argv[2], sys.argv[3:]
    rows, loads = read(f"{work}/results.txt")
    text = table(rows, loads, subjects)
    print(text)
    print(memory_breakdown(work))
    if readme:
        write_readme(readme, text)


if __name__ == "__main__":
    main()
