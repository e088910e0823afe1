"""Every picture of the sprite sheet: its size and how it is drawn.

`plain_frames()` are pictures without lettering; `lettered_frames(lang)` are
the pictures that carry words, once per language index, named base + suffix +
".png". Scene-file pictures (backgrounds, panels, buttons, the mascot) are
plain frames too. Sizes are in design units, drawn 1:1.
"""

from canvas import (BACK, CORAL, GREY, INK, LILAC, MINT, PAPER, RADIUS, SOFT, SUN, VIOLET, Canvas, chevron,
                    icon_check, icon_clock, icon_cross, icon_menu, icon_mic, icon_note, icon_play, icon_star,
                    icon_stop, icon_stopwatch, icon_trash, shade, star_points)

WEEKDAY_KEYS = ["sun", "mon", "tue", "wed", "thu", "fri", "sat"]


class Frame:
    def __init__(self, name, width, height, paint):
        self.name = name
        self.width = width
        self.height = height
        self.paint = paint

    def render(self, font_path):
        c = Canvas(self.width, self.height, font_path)
        self.paint(c)
        return c.result()


# --- list rows ------------------------------------------------------------

def _round_button(fill, icon, icon_fill=PAPER, size=44, ring=None):
    def paint(c):
        m = size / 2
        c.circle(m, m, m - 1, fill)
        if ring:
            c.circle(m, m, m - 1, None, outline=ring, width=2)
        icon(c, m, m, size * 0.5, icon_fill)
    return paint


def _switch(on):
    def paint(c):
        w, h = 60, 34
        c.capsule(1, 1, w - 1, h - 1, MINT if on else SOFT)
        kx = w - h / 2 if on else h / 2
        c.circle(kx, h / 2, h / 2 - 4, PAPER)
        if not on:
            c.capsule(1, 1, w - 1, h - 1, None, outline=GREY, width=1.5)
    return paint


def _scroll_bar(c):
    c.capsule(0, 0, 8, 64, shade(INK, 1.35))


# --- editor ---------------------------------------------------------------

def _mode_toggle(rec_active):
    """Segmented pill: REC on the left, MP3 on the right, the active half filled."""
    def paint(c):
        w, h = 104, 44
        c.capsule(1, 1, w - 1, h - 1, PAPER, outline=INK, width=2)
        if rec_active:
            c.capsule(4, 4, w / 2 + 2, h - 4, CORAL)
        else:
            c.capsule(w / 2 - 2, 4, w - 4, h - 4, VIOLET)
        c.text(w * 0.27, h / 2, "REC", 15, PAPER if rec_active else GREY)
        c.text(w * 0.73, h / 2, "MP3", 15, GREY if rec_active else PAPER)
    return paint


def _weekday_toggle(selected):
    def paint(c):
        s = 54
        if selected:
            c.circle(s / 2, s / 2, s / 2 - 1, SUN)
            c.circle(s / 2, s / 2, s / 2 - 1, None, outline=INK, width=2)
        else:
            c.circle(s / 2, s / 2, s / 2 - 1, PAPER)
            c.circle(s / 2, s / 2, s / 2 - 1, None, outline=SOFT, width=2.5)
    return paint


def _sound_action(fill, icon):
    return _round_button(fill, icon, size=58)


def _sound_choice_back(c):
    w, h = c.width, c.height
    c.rrect(0, 0, w, h, PAPER, outline=SOFT, width=2)
    # The two list areas, as the editor lays them out (captions above each).
    c.rrect(10, 48, w - 10, 196, BACK)
    c.rrect(10, 246, w - 10, h - 16, BACK)


# --- scene-file pictures --------------------------------------------------

def _panel(fill, outline=None):
    def paint(c):
        c.rrect(0, 0, c.width, c.height, fill, outline=outline, width=2 if outline else 0)
    return paint


def _background(c):
    # A soft vertical wash, stretched over the whole screen by the scene files.
    top, bottom = shade(BACK, 1.0), shade(LILAC, 1.75)
    for y in range(c.height):
        t = y / (c.height - 1)
        col = tuple(int(round(top[i] + (bottom[i] - top[i]) * t)) for i in range(3))
        c.rrect(0, y, c.width, y + 1, col, radius=0)


def _marker(c):
    chevron(c, c.width / 2, c.height / 2, c.height, shade(INK, 1.6), direction=1)


def _slot_mark(c):
    s = c.width
    c.circle(s / 2, s / 2, s / 2 - 2, None, outline=shade(INK, 1.75), width=3)


def _character(c):
    """The built-in mascot: a round, sunny alarm clock with a face."""
    w, h = c.width, c.height
    cx = w / 2
    # bells and the hammer
    c.circle(cx - 34, 26, 17, CORAL)
    c.circle(cx + 34, 26, 17, CORAL)
    c.rrect(cx - 6, 12, cx + 6, 30, INK, radius=4)
    # feet
    c.capsule(cx - 36, h - 20, cx - 14, h - 6, INK)
    c.capsule(cx + 14, h - 20, cx + 36, h - 6, INK)
    # body
    c.circle(cx, 66, 48, INK)
    c.circle(cx, 66, 43, SUN)
    c.circle(cx, 70, 33, shade(SUN, 1.55))
    # face
    c.circle(cx - 13, 62, 5, INK)
    c.circle(cx + 13, 62, 5, INK)
    c.circle(cx - 11, 60, 1.6, PAPER)
    c.circle(cx + 15, 60, 1.6, PAPER)
    c.ellipse(cx - 24, 74, 6, 4, shade(CORAL, 1.35))
    c.ellipse(cx + 24, 74, 6, 4, shade(CORAL, 1.35))
    c.arc(cx, 72, 9, 25, 155, 3.5, INK)


def _menu_button(c):
    s = c.width
    c.circle(s / 2, s / 2, s / 2 - 1, PAPER)
    c.circle(s / 2, s / 2, s / 2 - 1, None, outline=INK, width=2.5)
    icon_menu(c, s / 2, s / 2, s * 0.55, INK)


def _wide_button(fill, icon, icon_fill=PAPER, outline=None):
    def paint(c):
        w, h = c.width, c.height
        c.rrect(0, 0, w, h, fill, outline=outline, width=2 if outline else 0)
        icon(c, w / 2, h / 2, h * 0.62, icon_fill)
    return paint


def _close_button(c):
    s = c.width
    c.circle(s / 2, s / 2, s / 2 - 1, PAPER)
    c.circle(s / 2, s / 2, s / 2 - 1, None, outline=INK, width=2.5)
    icon_cross(c, s / 2, s / 2, s * 0.55, INK)


def _preview_button(c):
    s = c.width
    c.circle(s / 2, s / 2, s / 2 - 1, INK)
    icon_play(c, s / 2 + 2, s / 2, s * 0.5, PAPER)


def _rec_dot(c):
    s = c.width
    c.circle(s / 2, s / 2, s / 2 - 1, PAPER)
    c.circle(s / 2, s / 2, s / 2 - 6, CORAL)


def _stars(c):
    for i in range(5):
        cx = 20 + i * 40
        c.polygon(star_points(cx, 20, 19, 8), SUN)


def _deco_clock(c):
    icon_clock(c, c.width / 2, c.height / 2, c.width, PAPER, INK)


def _track(c):
    c.rrect(0, 0, c.width, c.height, PAPER, outline=SOFT, width=3)


def plain_frames():
    frames = [
        # names the screens use in code
        Frame("scrollBar.png", 8, 64, _scroll_bar),
        Frame("lst_play.png", 44, 44, _round_button(MINT, icon_play)),
        Frame("lst_stop.png", 44, 44, _round_button(CORAL, icon_stop)),
        Frame("lst_alarmoff.png", 60, 34, _switch(False)),
        Frame("lst_alarmon.png", 60, 34, _switch(True)),
        Frame("lst_delete.png", 40, 40, _round_button(SOFT, icon_trash, icon_fill=INK, size=40)),
        Frame("lst_delete_ok.png", 40, 40, _round_button(CORAL, icon_trash, size=40)),
        Frame("change_rec.png", 104, 44, _mode_toggle(True)),
        Frame("change_mp3.png", 104, 44, _mode_toggle(False)),
        Frame("dow_nonSelected.png", 54, 54, _weekday_toggle(False)),
        Frame("dow_selected.png", 54, 54, _weekday_toggle(True)),
        Frame("rec.png", 58, 58, _sound_action(CORAL, icon_mic)),
        Frame("rec_2.png", 58, 58, _sound_action(shade(CORAL, 0.8), icon_stop)),
        Frame("mp3.png", 58, 58, _sound_action(VIOLET, icon_note)),
        Frame("mp3_2.png", 58, 58, _sound_action(shade(VIOLET, 0.8), icon_check)),
        Frame("soundchoice_back.png", 380, 440, _sound_choice_back),  # inside the editor card
        # pictures the scene files use
        Frame("bg_main.png", 16, 200, _background),
        Frame("panel.png", 48, 48, _panel(PAPER)),
        Frame("panel_dark.png", 48, 48, _panel(INK)),
        Frame("well.png", 48, 48, _panel(BACK, outline=SOFT)),
        Frame("pill.png", 48, 48, lambda c: c.capsule(0, 0, 48, 48, PAPER)),
        Frame("track.png", 48, 48, _track),
        Frame("marker.png", 22, 30, _marker),
        Frame("slot_mark.png", 104, 104, _slot_mark),
        Frame("character.png", 124, 136, _character),
        Frame("btn_menu.png", 52, 52, _menu_button),
        Frame("btn_ok.png", 160, 56, _wide_button(MINT, icon_check)),
        Frame("btn_cancel.png", 160, 56, _wide_button(SOFT, icon_cross, icon_fill=INK)),
        Frame("btn_star.png", 160, 56, _wide_button(SUN, icon_star, icon_fill=PAPER)),
        Frame("btn_close.png", 48, 48, _close_button),
        Frame("btn_preview.png", 48, 48, _preview_button),
        Frame("rec_dot.png", 44, 44, _rec_dot),
        Frame("stars.png", 200, 40, _stars),
        Frame("deco_clock.png", 36, 36, _deco_clock),
    ]
    return frames


# --- lettered pictures ----------------------------------------------------

def _kind_tile(fill, icon, word):
    def paint(c):
        w, h = c.width, c.height
        c.rrect(0, 0, w, h, fill)
        icon(c, w / 2, h * 0.4, h * 0.56, PAPER, INK)
        c.text(w / 2, h * 0.82, word, 17, PAPER, max_width=w - 12)
    return paint


def _mode_button(ring, icon, word):
    """The sound-mode button that is dragged onto the alarm or timer picture."""
    def paint(c):
        s = c.width
        c.circle(s / 2, s / 2, s / 2 - 1, ring)
        c.circle(s / 2, s / 2, s / 2 - 7, PAPER)
        icon(c, s / 2, s * 0.4, s * 0.38, ring)
        c.text(s / 2, s * 0.72, word, 15, INK, max_width=s * 0.56)
        chevron(c, 13, s / 2, 16, PAPER, direction=-1)
        chevron(c, s - 13, s / 2, 16, PAPER, direction=1)
    return paint


def _prompt_bubble(word):
    def paint(c):
        w, h = c.width, c.height
        c.polygon([(2, h * 0.55), (22, h * 0.3), (22, h * 0.8)], INK)
        c.rrect(14, 0, w, h, INK)
        c.rrect(16, 2, w - 2, h - 2, PAPER)
        c.polygon([(6, h * 0.55), (24, h * 0.36), (24, h * 0.74)], PAPER)
        c.text(14 + (w - 14) / 2, h / 2, word, 17, INK, max_width=w - 30)
    return paint


def _weekday_mark(word, on, weekend):
    def paint(c):
        w, h = c.width, c.height
        if on:
            c.capsule(0, 0, w, h, CORAL if weekend else INK)
            c.text(w / 2, h / 2, word, 12, PAPER, max_width=w - 6)
        else:
            c.capsule(0, 0, w, h, SOFT)
            c.text(w / 2, h / 2, word, 12, GREY, max_width=w - 6)
    return paint


def _snooze_tile(fill, number_word, snooze_word):
    def paint(c):
        w, h = c.width, c.height
        c.rrect(0, 0, w, h, fill)
        c.rrect(6, 6, w - 6, h - 6, None, outline=PAPER, width=2)
        c.text(w / 2, h * 0.24, "Z z", 16, PAPER)
        c.text(w / 2, h * 0.54, number_word, 26, PAPER, max_width=w - 16)
        c.text(w / 2, h * 0.8, snooze_word, 14, PAPER, max_width=w - 16)
    return paint


def _done_button(word):
    def paint(c):
        s = c.width
        c.circle(s / 2, s / 2, s / 2 - 1, INK)
        c.circle(s / 2, s / 2, s / 2 - 7, MINT)
        icon_check(c, s / 2, s * 0.4, s * 0.4, PAPER)
        c.text(s / 2, s * 0.72, word, 20, PAPER, max_width=s * 0.62)
        chevron(c, 16, s / 2, 18, PAPER, direction=-1)
        chevron(c, s - 16, s / 2, 18, PAPER, direction=1)
    return paint


def lettered_frames(lang, lettering, kind_names, weekday_names):
    """The lettered pictures for language index `lang`, named without suffix and extension."""
    L = lang
    frames = [
        Frame("alarm", 112, 100, _kind_tile(CORAL, icon_clock, kind_names[L][0])),
        Frame("timer", 112, 100, _kind_tile(VIOLET, icon_stopwatch, kind_names[L][1])),
        Frame("character_txt", 160, 54, _prompt_bubble(lettering["character_txt"][L])),
        Frame("add_rec", 104, 104, _mode_button(CORAL, icon_mic, lettering["add_rec"][L])),
        Frame("add_mp3", 104, 104, _mode_button(VIOLET, icon_note, lettering["add_mp3"][L])),
        Frame("snooze10", 120, 120, _snooze_tile(VIOLET, lettering["snooze10"][L], lettering["snoozeWord"][L])),
        Frame("snooze5", 120, 120, _snooze_tile(shade(VIOLET, 1.35), lettering["snooze5"][L], lettering["snoozeWord"][L])),
        Frame("done", 136, 136, _done_button(lettering["done"][L])),
    ]
    for d, key in enumerate(WEEKDAY_KEYS):
        weekend = d in (0, 6)
        frames.append(Frame("arm_%s_1" % key, 34, 24, _weekday_mark(weekday_names[L][d], True, weekend)))
        frames.append(Frame("arm_%s_2" % key, 34, 24, _weekday_mark(weekday_names[L][d], False, weekend)))
    return frames
