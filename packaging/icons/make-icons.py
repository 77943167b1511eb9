#!/usr/bin/python3
"""Draws the game's icon: the letter wheel of the word-wheel screen, four letters (K A T A) on a cream
disc over the home screen's teal-to-indigo background, with the orange trail of a swipe through three
of them. The letters are the outlines of the game's own bold font, so the SVG needs no font to show.

Writes sarumpa.svg and the PNG sizes beside this script. Needs python3-fonttools and librsvg2-bin
(apt-get); run it again only when the picture changes: the files it writes are committed.
"""
import math
import pathlib
import subprocess

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

HERE = pathlib.Path(__file__).resolve().parent
FONT = HERE.parent.parent / "assets" / "fonts" / "Quicksand-Bold.ttf"
SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]

# The game's palette (shell/UiKit.h).
BACKGROUND_TOP, BACKGROUND_BOTTOM = "#17606b", "#272b66"
PANEL, PANEL_EDGE, INK, PRIMARY, SHADOW = "#fff7e8", "#f0dfc0", "#3a2e4a", "#ff9440", "#0b0f2a"

WHEEL = (128, 132, 92)  # centre x, y and radius
SLOT_RADIUS = 56        # letters sit on this circle, as on the game's wheel
LETTERS = "KATA"        # clockwise from the top


def glyph_path(font, char, centre, height):
    """The outline of `char` scaled to `height` cap height, centred on `centre` (SVG y down)."""
    glyphs = font.getGlyphSet()
    name = font.getBestCmap()[ord(char)]
    cap = font["OS/2"].sCapHeight or font["head"].unitsPerEm * 0.7
    scale = height / cap
    advance = glyphs[name].width * scale
    pen = SVGPathPen(glyphs)
    x0 = centre[0] - advance / 2
    y0 = centre[1] + height / 2
    glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, x0, y0)))
    return pen.getCommands()


def slot(i):
    angle = math.pi / 2 - i * 2 * math.pi / len(LETTERS)
    return WHEEL[0] + SLOT_RADIUS * math.cos(angle), WHEEL[1] - SLOT_RADIUS * math.sin(angle)


def svg(font):
    cx, cy, r = WHEEL
    trail = " ".join(f"{'M' if i == 0 else 'L'}{x:.1f},{y:.1f}" for i, (x, y) in enumerate(slot(i) for i in range(3)))
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        "<defs>",
        f'<linearGradient id="back" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{BACKGROUND_TOP}"/>'
        f'<stop offset="1" stop-color="{BACKGROUND_BOTTOM}"/></linearGradient>',
        "</defs>",
        '<rect x="8" y="8" width="240" height="240" rx="52" fill="url(#back)"/>',
        f'<circle cx="{cx}" cy="{cy + 7}" r="{r}" fill="{SHADOW}" fill-opacity="0.3"/>',
        f'<circle cx="{cx}" cy="{cy + 4}" r="{r}" fill="{PANEL_EDGE}"/>',
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{PANEL}"/>',
        f'<path d="{trail}" fill="none" stroke="{PRIMARY}" stroke-width="18" stroke-linecap="round" '
        'stroke-linejoin="round"/>',
    ]
    for i, char in enumerate(LETTERS):
        x, y = slot(i)
        picked = i < 3
        parts.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="25" fill="{PRIMARY if picked else PANEL_EDGE}"/>')
        colour = PANEL if picked else INK
        parts.append(f'<path d="{glyph_path(font, char, (x, y), 26)}" fill="{colour}"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    font = TTFont(str(FONT))
    out = HERE / "sarumpa.svg"
    out.write_text(svg(font))
    for size in SIZES:
        png = HERE / f"sarumpa-{size}.png"
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(png), str(out)], check=True)
    print(f"wrote {out.name} and {len(SIZES)} PNGs")


if __name__ == "__main__":
    main()
