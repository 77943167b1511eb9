#!/usr/bin/env python3
"""Writes the soak's recorded session: levels 1 and 2 of the word wheel played from a fresh store.

The privacy answers (18 and over, saved as they stand), the daily prize wheel (its prize owed from the
spin until it is taken), a bonus word, a paid hint, every answer, the win dialog's button, a pause (a save)
in the middle of a level and the back key. The session says what the player aims at, not where: a tap on
a button by its node's name, a swipe by its letters; the replay finds them where they are drawn, so the
session outlives screens that move. Frames are 1/60 s. Usage: make_session.py > two-levels-session.txt
"""
import sys

DT = 1 / 60

STEPS = [
    ("wait", 1), ("tap", "AgeList"), ("wait", 1), ("tap", "Item 5"), ("wait", 1), ("tap", "SaveButton"),
    ("wait", 2), ("tap", "DailyReward"), ("wait", 2), ("tap", "TurnButton"), ("wait", 8),
    ("tap", "ClaimButton"), ("wait", 2), ("tap", "Play"), ("wait", 1), ("tap", "ChooseSarumpa"),
    ("wait", 1.5), ("tap", "LevelButton1"), ("wait", 2), ("tap", "CloseButton"), ("wait", 1.5),
    # Level 1 (a b t u): "abu" is a bonus word, then "buat", a hint, "batu" and "tua".
    ("swipe", "ABU"), ("wait", 1),
    ("swipe", "BUAT"), ("wait", 1),
    ("tap", "Hint"), ("wait", 1),
    ("swipe", "BATU"), ("wait", 1),
    ("swipe", "TUA"), ("wait", 3), ("tap", "Next"), ("wait", 2.5),
    # Level 2 (a j m u): "mau", the bonus "jamu", a trip to the background, "jam" and "maju".
    ("swipe", "MAU"), ("wait", 1),
    ("swipe", "JAMU"), ("wait", 1),
    ("pause",), ("wait", 0.5),
    ("swipe", "JAM"), ("wait", 1),
    ("swipe", "MAJU"), ("wait", 3), ("tap", "Next"), ("wait", 2.5),
    ("back",), ("wait", 1), ("pause",),
]


def session(steps, seed=7):
    out = ["sarumpa-input 1", f"seed {seed}", "canvas 1080 1920"]

    def frames(n=1):
        out.extend([f"frame {DT:.9g}"] * n)

    for step in steps:
        kind = step[0]
        if kind == "wait":
            frames(round(step[1] / DT))
        elif kind == "tap":
            out.append(f"down @{step[1]}"), frames(2), out.append(f"up @{step[1]}"), frames(2)
        elif kind == "swipe":
            letters = step[1]
            out.append(f"down @letter:{letters[0]}"), frames(2)
            for letter in letters[1:]:
                out.append(f"move @letter:{letter}"), frames(6)
            # Up where the finger is: the last letter is in the word now, so no free slot shows it.
            out.append("up @Center"), frames(2)
        elif kind == "back":
            out.append("back"), frames(2)
        elif kind == "pause":
            out.append("pause 1"), frames(), out.append("pause 0"), frames()
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    sys.stdout.write(session(STEPS))
