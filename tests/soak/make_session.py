#!/usr/bin/env python3
"""Writes the soak's recorded session: levels 1 and 2 of the word wheel played from a fresh store.

The privacy answers (18 and over, saved as they stand), the daily prize wheel (its prize owed from the
spin until it is taken), a bonus word, a paid hint, every answer, the win dialog's button, a pause (a save) in the middle of a
level and the back key. Positions are canvas units (1080x1920, origin centre, y up) taken from the
screens; frames are 1/60 s. Usage: make_session.py > two-levels-session.txt
"""
import sys

DT = 1 / 60
# The wheel of levels 1 and 2: top, left, right, bottom letter.
TOP, LEFT, RIGHT, BOTTOM = (0, -490), (-140, -630), (140, -630), (0, -760)
AGE_LIST, AGE_ADULT, PRIVACY_SAVE = (120, 660), (140, 104), (0, -690)
MAIN, MODE_WHEEL, LEVEL_1, HOW_TO_CLOSE = (0, 40), (0, 90), (-376, 260), (404, 516)
HINT, WIN_NEXT = (430, -780), (0, -200)
WHEEL_CARD, SPIN, TAKE_PRIZE = (250, -440), (0, -496), (-170, -270)

STEPS = [
    ("wait", 1), ("tap", AGE_LIST), ("wait", 1), ("tap", AGE_ADULT), ("wait", 1), ("tap", PRIVACY_SAVE),
    ("wait", 2), ("tap", WHEEL_CARD), ("wait", 2), ("tap", SPIN), ("wait", 8), ("tap", TAKE_PRIZE),
    ("wait", 2), ("tap", MAIN), ("wait", 1), ("tap", MODE_WHEEL), ("wait", 1.5), ("tap", LEVEL_1),
    ("wait", 2), ("tap", HOW_TO_CLOSE), ("wait", 1.5),
    # Level 1 (u a b t): "abu" is a bonus word, then "buat", a hint, "batu" and "tua".
    ("swipe", [LEFT, RIGHT, TOP]), ("wait", 1),
    ("swipe", [RIGHT, TOP, LEFT, BOTTOM]), ("wait", 1),
    ("tap", HINT), ("wait", 1),
    ("swipe", [RIGHT, LEFT, BOTTOM, TOP]), ("wait", 1),
    ("swipe", [BOTTOM, TOP, LEFT]), ("wait", 3), ("tap", WIN_NEXT), ("wait", 2.5),
    # Level 2 (u j m a): "mau", the bonus "jamu", a trip to the background, "jam" and "maju".
    ("swipe", [RIGHT, BOTTOM, TOP]), ("wait", 1),
    ("swipe", [LEFT, BOTTOM, RIGHT, TOP]), ("wait", 1),
    ("pause",), ("wait", 0.5),
    ("swipe", [LEFT, BOTTOM, RIGHT]), ("wait", 1),
    ("swipe", [RIGHT, BOTTOM, LEFT, TOP]), ("wait", 3), ("tap", WIN_NEXT), ("wait", 2.5),
    ("back",), ("wait", 1), ("pause",),
]


def session(steps, seed=7):
    out = ["sarumpa-input 1", f"seed {seed}", "canvas 1080 1920"]

    def frames(n=1):
        out.extend([f"frame {DT:.9g}"] * n)

    def pointer(kind, point):
        out.append(f"{kind} {point[0]:.6g} {point[1]:.6g}")

    for step in steps:
        kind = step[0]
        if kind == "wait":
            frames(round(step[1] / DT))
        elif kind == "tap":
            pointer("down", step[1]), frames(2), pointer("up", step[1]), frames(2)
        elif kind == "swipe":
            points = step[1]
            pointer("down", points[0]), frames(2)
            for a, b in zip(points, points[1:]):
                for i in range(1, 7):
                    t = i / 6
                    pointer("move", (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)), frames()
            pointer("up", points[-1]), frames(2)
        elif kind == "back":
            out.append("back"), frames(2)
        elif kind == "pause":
            out.append("pause 1"), frames(), out.append("pause 0"), frames()
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    sys.stdout.write(session(STEPS))
