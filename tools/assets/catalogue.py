"""Reads the app's text catalogue from its C++ source, so the assets never keep a copy of it.

The catalogue (text/TextCatalogue.cpp) is a designated initialiser: each entry is
`.name = { ... },` holding C string literals, one per language or, for entries
with members, three rows of members. Only the literals and their order matter here.
"""

import re

_ENTRY = re.compile(r"^\s*\.(\w+)\s*=", re.MULTILINE)
_LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
_ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def _unescape(body):
    out = []
    i = 0
    while i < len(body):
        ch = body[i]
        if ch == "\\" and i + 1 < len(body):
            nxt = body[i + 1]
            if nxt not in _ESCAPES:
                raise ValueError("unsupported escape \\%s in the catalogue" % nxt)
            out.append(_ESCAPES[nxt])
            i += 2
        else:
            out.append(ch)
            i += 1
    return "".join(out)


def read(path):
    """{entry name: [texts in source order]}; for member entries the rows follow each other."""
    with open(path, encoding="utf-8") as f:
        source = f.read()
    marks = list(_ENTRY.finditer(source))
    entries = {}
    for i, m in enumerate(marks):
        end = marks[i + 1].start() if i + 1 < len(marks) else len(source)
        entries[m.group(1)] = [_unescape(lit) for lit in _LITERAL.findall(source[m.end():end])]
    return entries


def rows(entries, name, members):
    """The entry as three rows of `members` texts (language index 0, 1, 2)."""
    texts = entries[name]
    if len(texts) != 3 * members:
        raise ValueError("catalogue entry %s has %d texts, expected %d" % (name, len(texts), 3 * members))
    return [texts[i * members:(i + 1) * members] for i in range(3)]


def characters(entries, names):
    found = set()
    for name in names:
        if name not in entries:
            raise KeyError("the catalogue has no entry %s" % name)
        for text in entries[name]:
            found.update(text)
    found.discard("\n")
    return found
