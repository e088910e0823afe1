"""The scene files of the two screens, written as the reader's JSON (docs/scene-format.md).

Layouts are for the 615 x 800 design area, origin bottom left. A phone of 1:2
shows only the middle 400 units of its width (the screen moves its left-edge
elements and the version label into what shows), so everything else lies in
the middle: rows, cards and tracks are INNER wide, centred. Pictures are
stored as "Resources1/<frame>" (the reader cuts the first 11 characters);
fonts as paths under ccb/. Each file is checked against the inventory (every
child path and node type the screens rely on, every timeline) before it is
written, and every frame it names must be in the sprite sheet.
"""

import json
import os

from canvas import CORAL, INK, MIST, PAPER, VIOLET

W, H = 615, 800
WEEK = "fonts/godoWeek.fnt"
NUMBER = "fonts/godo80number.fnt"
PREFIX = "Resources1/"
MARGIN = 16  # nine-slice corner size of the rounded pictures (radius 14 plus the edge)
STRIP = 400  # the width a 1:2 screen (360 x 720, 720 x 1440) shows of the design: 800 / 2
INNER = 385  # the width of the centred content, 7.5 units inside that strip
LEFT = (W - INNER) / 2  # where the centred content starts


def rgb(c):
    return list(c[:3])


def node(type_="Node", tag=None, children=None, **fields):
    n = {"type": type_}
    if tag is not None:
        n["tag"] = tag
    n.update(fields)
    if children:
        n["children"] = children
    return n


def sprite(frame, tag=None, **fields):
    return node("Sprite", tag, frame=PREFIX + frame, **fields)


def nine(frame, size, tag=None, **fields):
    # Capsules stretch only their middle column so their round ends stay round.
    insets = [23, 23, 2, 2] if frame == "pill.png" else [MARGIN, MARGIN, 48 - 2 * MARGIN, 48 - 2 * MARGIN]
    return node("Scale9Sprite", tag, frame=PREFIX + frame, capInsets=insets, preferredSize=list(size), **fields)


def button(frame, size, tag=None, **fields):
    """A picture button without a title; the picture keeps its own size (whole-pixel slices, no stretch)."""
    w, h = size
    return node("ControlButton", tag, title="", background=PREFIX + frame,
                capInsets=[MARGIN, MARGIN, w - 2 * MARGIN, h - 2 * MARGIN], preferredSize=list(size), **fields)


def bm(tag, fnt, scale, colour=INK, text="", **fields):
    return node("LabelBMFont", tag, text=text, fnt=fnt, scale=scale, color=rgb(colour), **fields)


def ttf(tag, size, colour=INK, text="", **fields):
    return node("LabelTTF", tag, text=text, font="fonts/GodoM.ttf", fontSize=size, color=rgb(colour), **fields)


def slot(tag, position, size=(0, 0), **fields):
    return node("Node", tag, position=list(position), size=list(size), anchor=[0.5, 0.5], **fields)


def background():
    return sprite("bg_main.png", anchor=[0, 0], position=[0, 0], scale=[W / 16, H / 200], name="background")


def document(root, timelines=()):
    doc = {"format": "zarvid-scene", "version": 1}
    if timelines:
        doc["timelines"] = [{"name": name, "duration": duration} for name, duration in timelines]
    doc["root"] = root
    return doc


# --- pop-up timelines -----------------------------------------------------

POPUP_TIMELINES = (("in", 0.35), ("bust", 0.3))


def popup_card_animations():
    return {
        "in": {"scale": [{"time": 0, "value": 0.3, "easing": "backOut"}, {"time": 0.35, "value": 1}]},
        "bust": {"scale": [{"time": 0, "value": 1, "easing": "backIn"}, {"time": 0.3, "value": 0}]},
    }


def dimmer_animations(opacity):
    return {
        "in": {"opacity": [{"time": 0, "value": 0}, {"time": 0.25, "value": opacity}]},
        "bust": {"opacity": [{"time": 0, "value": opacity}, {"time": 0.3, "value": 0}]},
    }


def dimmer():
    """The touch-blocking layer behind a pop-up (child 2)."""
    return node("ColorLayer", 2, color=rgb(INK), opacity=150, size=[W, H], z=0,
                animations=dimmer_animations(150))


# --- main screen ----------------------------------------------------------

def header(prompt_tag=7):
    # The menu button and the clock go to the strip's left edge + 10 (at most 117.5 + 52 and + 36
    # across): the character and its prompt start right of them, the title right of the clock.
    return [
        sprite("deco_clock.png", 3, anchor=[0, 0.5], position=[10, 662]),
        sprite("character.png", 1, position=[232, 745], scale=0.8),
        sprite("character_txt.png", prompt_tag, position=[372, 740]),
        button("btn_menu.png", (52, 52), 8, anchor=[0, 0.5], position=[10, 760]),
    ]


def help_overlay():
    bubbles = [(1, 585), (2, 465), (3, 300), (4, 200)]  # row buttons, list, mode button, dragging
    children = [node("ColorLayer", color=rgb(INK), opacity=200, size=[W, H], name="dim")]
    for tag, y in bubbles:
        children.append(nine("panel.png", (INNER - 24, 84), position=[307.5, y], name="bubble %d" % tag))
        children.append(ttf(tag, 15, INK, dimensions=[INNER - 44, 0], hAlign="center", position=[307.5, y]))
    children.append(sprite("marker.png", position=[307.5, 145], rotation=90, color=rgb(PAPER)))
    # Below the character's prompt, right of the title.
    children.append(button("btn_close.png", (48, 48), 5, position=[LEFT + INNER - 30, 676]))
    return node("Node", 5, size=[W, H], children=children, name="help overlay")


def zarvid():
    # Pictures at 0.72 (81 across), markers, the mode button (104) in the middle of 385. A drag
    # opens an editor within 60 of a marker: 34 units from the middle, as far as the button goes.
    holder = nine("track.png", (INNER, 112), 4, position=[307.5, 72], children=[
        sprite("timer.png", 2, position=[46, 56], scale=0.72),
        sprite("alarm.png", 1, position=[INNER - 46, 56], scale=0.72),
        sprite("marker.png", 5, position=[98, 56], flipX=True),
        sprite("marker.png", 4, position=[INNER - 98, 56]),
        sprite("slot_mark.png", 3, position=[INNER / 2, 56]),
    ], name="drag holder")
    frame = nine("panel.png", (INNER, 504), 6, position=[307.5, 392], children=[
        bm(1, WEEK, 0.6, INK, anchor=[0, 0.5], position=[54, 526]),
    ], name="list frame")
    root = node("Node", size=[W, H], children=[
        background(),
        frame,
        holder,
        *header(),
        ttf(12, 16, INK, text="V", anchor=[1, 0.5], position=[605, 784]),
        help_overlay(),
    ])
    return document(root)


# --- editor pop-ups -------------------------------------------------------

CARD_W, CARD_H = 396, 760  # seven weekday toggles of 54 at 55 apart fit across


def editor_common(accent):
    """What both editors share: card, title, memo, sound row, buttons, recording panel, sound-list places."""
    return [
        nine("panel.png", (CARD_W, CARD_H), position=[0, 0], name="card"),
        nine("pill.png", (230, 52), position=[0, 340], color=rgb(accent), name="title band"),
        bm(103, WEEK, 0.6, PAPER, position=[0, 340]),
        nine("well.png", (CARD_W - 36, 52), position=[0, -210], name="memo well"),
        slot(601, (0, -210), (CARD_W - 52, 46)),
        slot(309, (-164, -270)),
        ttf(603, 15, INK, anchor=[0, 0.5], position=[-134, -270], dimensions=[166, 52], vAlign="center"),
        button("btn_preview.png", (48, 48), 604, position=[60, -270]),
        slot(605, (144, -270)),
        button("btn_cancel.png", (160, 56), 102, position=[-95, -338]),
        button("btn_ok.png", (160, 56), 101, position=[95, -338]),
        nine("panel_dark.png", (CARD_W - 36, 300), 88, position=[0, 100], visible=False, children=[
            sprite("rec_dot.png", position=[40, 260]),
        ]),
        ttf(89, 80, PAPER, anchor=[0, 0.5], position=[-110, 150]),
        ttf(90, 60, PAPER, position=[0, 40]),
        slot(321, (-170, 268)),
        slot(323, (0, 180), (CARD_W - 36, 150)),
        slot(322, (-170, 70)),
        slot(324, (0, -18), (CARD_W - 36, 150)),
        slot(325, (0, 85)),
    ]


def picker_slot(tag, x, y, width, extra=None):
    """A picker's place and the well drawn behind it; the centred row sits on the white band."""
    return [
        nine("well.png", (width, 174), position=[x, y], name="well %d" % tag),
        nine("pill.png", (width - 10, 52), position=[x, y], name="band %d" % tag),
        slot(tag, (x, y), (width, 174), children=extra),
    ]


def popup():
    parts = editor_common(CORAL)
    for i, tag in enumerate((201, 202, 203)):
        # Whichever slot holds the day picker shows the weekday under it.
        parts += picker_slot(tag, -124 + 124 * i, 200, 116,
                             extra=[bm(310, WEEK, 0.42, INK, position=[58, -20])])
    for i, tag in enumerate((204, 205, 206)):
        parts += picker_slot(tag, -124 + 124 * i, -20, 116)
    for d in range(7):
        parts.append(slot(301 + d, (-165 + 55 * d, -148), (54, 54)))
    content = node("Node", 1, position=[W / 2, H / 2], z=1, children=parts, animations=popup_card_animations(),
                   name="editor content")
    return document(node("Node", size=[W, H], children=[dimmer(), content]), POPUP_TIMELINES)


def popup_t():
    parts = editor_common(VIOLET)
    for i, tag in enumerate((201, 202, 203, 204, 205)):
        parts += picker_slot(tag, -148 + 74 * i, 200, 68)
    parts += [
        bm(301, WEEK, 0.45, INK, position=[-74, 93]),
        bm(302, WEEK, 0.45, INK, position=[74, 93]),
        bm(303, WEEK, 0.45, INK, position=[148, 93]),
        sprite("deco_clock.png", position=[0, 10], scale=1.5),
        nine("well.png", (CARD_W - 36, 60), position=[0, -80], name="end moment well"),
        bm(326, WEEK, 0.42, INK, position=[0, -80]),
    ]
    content = node("Node", 1, position=[W / 2, H / 2], z=1, children=parts, animations=popup_card_animations(),
                   name="editor content")
    return document(node("Node", size=[W, H], children=[dimmer(), content]), POPUP_TIMELINES)


def popup_stars():
    content = node("Node", 1, position=[W / 2, H / 2], z=1, animations=popup_card_animations(), children=[
        nine("panel.png", (360, 340), position=[0, 0], name="card"),
        sprite("stars.png", position=[0, 128]),
        ttf(3, 15, INK, dimensions=[281, 0], hAlign="center", position=[0, 20]),
        button("btn_star.png", (150, 56), 1, position=[-86, -124]),
        button("btn_cancel.png", (150, 56), 2, position=[86, -124]),
    ], name="prompt")
    return document(node("Node", size=[W, H], children=[dimmer(), content]), POPUP_TIMELINES)


# --- list rows ------------------------------------------------------------

ROW_W, ROW_H = INNER, 100
# The moment on the left; the preview, switch and delete buttons over the memo on the right.
RIGHT = 216


def row_buttons():
    return [slot(7, (RIGHT + 22, 70)), slot(8, (RIGHT + 84, 70)), slot(9, (RIGHT + 140, 70))]


def memo_label(x=RIGHT):
    # Rows cut the memo at 70 label points; the scale shows that as about 90 on screen.
    return ttf(3, 16, INK, anchor=[0, 0.5], position=[x, 26], scale=1.25)


def listform():
    # Seven marks of 34 at 0.82 (28 across), 29 apart: 10 to 213, left of the memo.
    marks = node("Node", 10, position=[10, 22], children=[
        sprite("arm_%s_2.png" % day, 1 + i, position=[14 + 29 * i, 0], scale=0.82)
        for i, day in enumerate(("sun", "mon", "tue", "wed", "thu", "fri", "sat"))
    ], name="weekday marks")
    root = node("Node", size=[ROW_W, ROW_H], children=[
        # AM/PM is widest in Korean (about 40); the time (about 98) and the date stack follow it.
        bm(1, WEEK, 0.4, INK, anchor=[0, 0.5], position=[10, 66]),
        bm(2, NUMBER, 0.5, INK, anchor=[0, 0.5], position=[57, 66]),
        ttf(4, 13, INK, anchor=[0, 0.5], position=[161, 63]),
        ttf(5, 13, INK, anchor=[0, 0.5], position=[161, 48]),
        ttf(6, 13, INK, anchor=[0, 0.5], position=[161, 33]),
        ttf(11, 13, INK, anchor=[0, 0.5], position=[161, 18]),
        marks,
        memo_label(),
        *row_buttons(),
    ])
    return document(root)


def listform_t():
    root = node("Node", size=[ROW_W, ROW_H], children=[
        bm(1, WEEK, 0.42, INK, anchor=[0, 0.5], position=[12, 81]),
        bm(2, NUMBER, 0.5, INK, anchor=[0, 0.5], position=[12, 34]),
        memo_label(),
        *row_buttons(),
    ])
    return document(root)


# --- ringing screen -------------------------------------------------------

CARD = (INNER, 360)


def notice():
    # Snooze pictures at 0.75 (90 across), markers, the done button (136) in 385.
    holder = nine("track.png", (INNER, 150), 4, position=[307.5, 110], children=[
        sprite("snooze5.png", 2, position=[50, 75], scale=0.75),
        sprite("snooze10.png", 1, position=[INNER - 50, 75], scale=0.75),
        sprite("marker.png", 5, position=[109, 75], flipX=True),
        sprite("marker.png", 4, position=[INNER - 109, 75]),
        sprite("slot_mark.png", 3, position=[INNER / 2, 75], scale=1.31),
    ], name="drag holder")
    root = node("Node", size=[W, H], children=[
        background(),
        slot(5, (307.5, 440), CARD, name="card place"),
        holder,
        *header(),
    ])
    return document(root)


def noticeform():
    w, h = CARD
    root = node("Node", size=[w, h], children=[
        nine("panel.png", (w, h), 1, position=[w / 2, h / 2], color=rgb(MIST)),
        bm(2, WEEK, 0.6, INK, position=[w / 2, 300]),
        bm(3, NUMBER, 1.2, INK, position=[w / 2, 222]),
        ttf(4, 26, INK, dimensions=[w - 40, 0], hAlign="center", position=[w / 2, 118]),
        ttf(5, 20, INK, position=[w / 2, 56]),
    ])
    return document(root)


SCENES = {
    "ccb/zarvid.ccbi": zarvid,
    "ccb/popup.ccbi": popup,
    "ccb/popup_t.ccbi": popup_t,
    "ccb/popup_stars.ccbi": popup_stars,
    "ccb/listform.ccbi": listform,
    "ccb/listform_t.ccbi": listform_t,
    "ccb/notice.ccbi": notice,
    "ccb/noticeform.ccbi": noticeform,
}

# Kept apart from the inventory's "Node" (any node) so that a required child
# of a stricter kind is checked for it.
TYPE_OK = {
    "Node": lambda t: True,
    "Sprite": lambda t: t in ("Sprite", "LabelTTF"),
    "LabelTTF": lambda t: t == "LabelTTF",
    "LabelBMFont": lambda t: t == "LabelBMFont",
    "ControlButton": lambda t: t == "ControlButton",
    "Layer": lambda t: t in ("Layer", "ColorLayer"),
}


def _children_by_tag(n):
    out = {}
    for child in n.get("children", []):
        if "tag" in child:
            out.setdefault(child["tag"], child)
    return out


def check(name, doc, wanted):
    problems = []
    have = {t["name"] for t in doc.get("timelines", [])}
    for timeline in wanted["timelines"]:
        if timeline not in have:
            problems.append("%s lacks the timeline %s" % (name, timeline))
    for path, kind in wanted["nodes"].items():
        n = doc["root"]
        for tag in path.split("/"):
            n = _children_by_tag(n).get(int(tag))
            if n is None:
                break
        if n is None:
            problems.append("%s lacks the child %s" % (name, path))
        elif not TYPE_OK[kind](n["type"]):
            problems.append("%s: child %s is a %s, the screens need a %s" % (name, path, n["type"], kind))
    return problems


def frames_used(n):
    found = set()
    for key in ("frame", "background", "backgroundHighlighted", "backgroundDisabled"):
        if key in n:
            found.add(n[key][len(PREFIX):])
    for child in n.get("children", []):
        found |= frames_used(child)
    return found


def build(inv, out_dir, frame_names=None):
    problems = []
    for name in sorted(SCENES):
        doc = SCENES[name]()
        problems += check(name, doc, inv["scenes"][name])
        if frame_names is not None:
            problems += ["%s names the frame %s, which the sheet lacks" % (name, f)
                         for f in sorted(frames_used(doc["root"]) - frame_names)]
        path = os.path.join(out_dir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")
    missing = sorted(set(inv["scenes"]) - set(SCENES) - {"comment"})
    problems += ["no generator for %s" % m for m in missing]
    if problems:
        raise RuntimeError("scene files do not match the inventory:\n  " + "\n  ".join(problems))
