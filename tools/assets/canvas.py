"""The palette, the corner radius and a small drawing surface for the app's pictures.

Pictures are drawn at four times their size with hard edges and then reduced
with a box filter, which gives smooth, deterministic anti-aliasing. All
coordinates are in picture pixels (= design units), origin top left, y down.
"""

import math

from PIL import Image, ImageDraw, ImageFont

# One palette for the whole app. The two row colours are the list's own.
INK = (58, 57, 88)          # text, outlines, dark icons
PAPER = (255, 255, 255)     # cards and panels
BACK = (244, 242, 250)      # screen background
SOFT = (234, 232, 242)      # picker wells, tracks, unset marks
MIST = (227, 228, 233)      # alarm rows
LILAC = (208, 190, 238)     # timer rows
CORAL = (255, 111, 97)      # alarm accent, recording
VIOLET = (123, 97, 214)     # timer accent, MP3
MINT = (38, 190, 156)       # on, save
SUN = (255, 200, 64)        # the mascot, stars, selection
GREY = (166, 166, 166)      # idle captions and marks

# Every rounded rectangle uses this radius; round controls are circles or capsules.
RADIUS = 14

SUPER = 4


def shade(colour, factor):
    """Darker (factor < 1) or lighter (factor > 1, towards white) version of a colour."""
    if factor <= 1:
        return tuple(int(round(c * factor)) for c in colour[:3])
    t = factor - 1
    return tuple(int(round(c + (255 - c) * t)) for c in colour[:3])


def opaque(colour, alpha=255):
    return tuple(colour[:3]) + (alpha,)


class Canvas:
    def __init__(self, width, height, font_path):
        self.width = width
        self.height = height
        self.font_path = font_path
        self.image = Image.new("RGBA", (width * SUPER, height * SUPER), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def _s(v):
        return int(round(v * SUPER))

    def _box(self, x0, y0, x1, y1):
        return (self._s(x0), self._s(y0), self._s(x1) - 1, self._s(y1) - 1)

    def rrect(self, x0, y0, x1, y1, fill, radius=RADIUS, outline=None, width=0):
        r = min(radius, (x1 - x0) / 2, (y1 - y0) / 2)
        self.draw.rounded_rectangle(self._box(x0, y0, x1, y1), radius=self._s(r), fill=opaque(fill) if fill else None,
                                    outline=opaque(outline) if outline else None, width=self._s(width))

    def capsule(self, x0, y0, x1, y1, fill, outline=None, width=0):
        self.rrect(x0, y0, x1, y1, fill, radius=min(x1 - x0, y1 - y0) / 2, outline=outline, width=width)

    def circle(self, cx, cy, r, fill, outline=None, width=0):
        self.draw.ellipse(self._box(cx - r, cy - r, cx + r, cy + r), fill=opaque(fill) if fill else None,
                          outline=opaque(outline) if outline else None, width=self._s(width))

    def ellipse(self, cx, cy, rx, ry, fill):
        self.draw.ellipse(self._box(cx - rx, cy - ry, cx + rx, cy + ry), fill=opaque(fill))

    def polygon(self, points, fill):
        self.draw.polygon([(self._s(x), self._s(y)) for x, y in points], fill=opaque(fill))

    def line(self, points, width, fill):
        """A polyline with round joints and caps."""
        pts = [(self._s(x), self._s(y)) for x, y in points]
        self.draw.line(pts, fill=opaque(fill), width=self._s(width), joint="curve")
        r = width / 2
        for x, y in points:
            self.circle(x, y, r, fill)

    def arc(self, cx, cy, r, start, end, width, fill):
        """Arc in degrees, 0 = right, clockwise (y down), with round caps."""
        self.draw.arc(self._box(cx - r - width / 2, cy - r - width / 2, cx + r + width / 2, cy + r + width / 2),
                      start, end, fill=opaque(fill), width=self._s(width))
        for a in (start, end):
            t = math.radians(a)
            self.circle(cx + r * math.cos(t), cy + r * math.sin(t), width / 2, fill)

    def font(self, size):
        return ImageFont.truetype(self.font_path, self._s(size))

    def fitted_font(self, text, size, max_width):
        """The font at `size`, or smaller until `text` is at most `max_width` wide."""
        while True:
            f = self.font(size)
            if size <= 6 or f.getlength(text) <= self._s(max_width):
                return f
            size -= 0.5

    def text(self, cx, cy, text, size, fill, max_width=None):
        """Centred lettering; shrinks to fit max_width. Always drawn over an opaque shape."""
        f = self.fitted_font(text, size, max_width) if max_width else self.font(size)
        self.draw.text((self._s(cx), self._s(cy)), text, font=f, fill=opaque(fill), anchor="mm")

    def result(self):
        return self.image.reduce(SUPER)


# Icons, each drawn inside the box centred at (cx, cy) with size s.

def icon_play(c, cx, cy, s, fill):
    c.polygon([(cx - s * 0.3, cy - s * 0.38), (cx + s * 0.42, cy), (cx - s * 0.3, cy + s * 0.38)], fill)


def icon_stop(c, cx, cy, s, fill):
    c.rrect(cx - s * 0.32, cy - s * 0.32, cx + s * 0.32, cy + s * 0.32, fill, radius=s * 0.08)


def icon_check(c, cx, cy, s, fill, width=None):
    w = width or s * 0.16
    c.line([(cx - s * 0.36, cy + s * 0.02), (cx - s * 0.1, cy + s * 0.28), (cx + s * 0.38, cy - s * 0.26)], w, fill)


def icon_cross(c, cx, cy, s, fill, width=None):
    w = width or s * 0.15
    d = s * 0.3
    c.line([(cx - d, cy - d), (cx + d, cy + d)], w, fill)
    c.line([(cx + d, cy - d), (cx - d, cy + d)], w, fill)


def icon_mic(c, cx, cy, s, fill):
    c.capsule(cx - s * 0.16, cy - s * 0.44, cx + s * 0.16, cy + s * 0.1, fill)
    c.arc(cx, cy - s * 0.08, s * 0.28, 20, 160, s * 0.08, fill)
    c.line([(cx, cy + s * 0.2), (cx, cy + s * 0.36)], s * 0.08, fill)
    c.line([(cx - s * 0.16, cy + s * 0.4), (cx + s * 0.16, cy + s * 0.4)], s * 0.08, fill)


def icon_note(c, cx, cy, s, fill):
    c.ellipse(cx - s * 0.14, cy + s * 0.24, s * 0.17, s * 0.13, fill)
    c.line([(cx + s * 0.02, cy + s * 0.22), (cx + s * 0.02, cy - s * 0.4)], s * 0.08, fill)
    c.polygon([(cx + s * 0.02, cy - s * 0.44), (cx + s * 0.34, cy - s * 0.28), (cx + s * 0.34, cy - s * 0.14),
               (cx + s * 0.02, cy - s * 0.28)], fill)


def icon_trash(c, cx, cy, s, fill):
    c.rrect(cx - s * 0.26, cy - s * 0.2, cx + s * 0.26, cy + s * 0.42, fill, radius=s * 0.08)
    c.line([(cx - s * 0.36, cy - s * 0.3), (cx + s * 0.36, cy - s * 0.3)], s * 0.09, fill)
    c.line([(cx - s * 0.1, cy - s * 0.4), (cx + s * 0.1, cy - s * 0.4)], s * 0.09, fill)


def icon_menu(c, cx, cy, s, fill):
    for dy in (-0.24, 0, 0.24):
        c.line([(cx - s * 0.3, cy + s * dy), (cx + s * 0.3, cy + s * dy)], s * 0.1, fill)


def star_points(cx, cy, r_out, r_in, n=5):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(-90 + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def icon_star(c, cx, cy, s, fill):
    c.polygon(star_points(cx, cy, s * 0.48, s * 0.2), fill)


def icon_clock(c, cx, cy, s, face, ink):
    """A round alarm clock: two bells, a face and two hands."""
    c.circle(cx - s * 0.3, cy - s * 0.32, s * 0.14, ink)
    c.circle(cx + s * 0.3, cy - s * 0.32, s * 0.14, ink)
    c.line([(cx - s * 0.28, cy + s * 0.3), (cx - s * 0.36, cy + s * 0.44)], s * 0.07, ink)
    c.line([(cx + s * 0.28, cy + s * 0.3), (cx + s * 0.36, cy + s * 0.44)], s * 0.07, ink)
    c.circle(cx, cy + s * 0.02, s * 0.38, ink)
    c.circle(cx, cy + s * 0.02, s * 0.3, face)
    c.line([(cx, cy + s * 0.02), (cx, cy - s * 0.18)], s * 0.07, ink)
    c.line([(cx, cy + s * 0.02), (cx + s * 0.14, cy + s * 0.1)], s * 0.07, ink)


def icon_stopwatch(c, cx, cy, s, face, ink):
    """A stopwatch: crown, face and one hand."""
    c.rrect(cx - s * 0.09, cy - s * 0.46, cx + s * 0.09, cy - s * 0.34, ink, radius=s * 0.03)
    c.line([(cx + s * 0.28, cy - s * 0.3), (cx + s * 0.36, cy - s * 0.38)], s * 0.08, ink)
    c.circle(cx, cy + s * 0.04, s * 0.38, ink)
    c.circle(cx, cy + s * 0.04, s * 0.3, face)
    c.polygon([(cx, cy + s * 0.04), (cx, cy - s * 0.26), (cx + s * 0.26, cy + s * 0.04)], shade(face, 0.85))
    c.line([(cx, cy + s * 0.04), (cx + s * 0.14, cy - s * 0.12)], s * 0.07, ink)


def chevron(c, cx, cy, s, fill, direction=1):
    d = direction
    c.line([(cx - s * 0.18 * d, cy - s * 0.3), (cx + s * 0.14 * d, cy), (cx - s * 0.18 * d, cy + s * 0.3)], s * 0.16, fill)
