#!/usr/bin/env python3
"""Draws the fixed-seed sample of a content reading: word-wheel levels over the wheel sizes, daily
levels, TTS levels and bonus words, and prints one line per item to judge (kind, level, word, clue).
The judgements live beside this file: review.tsv (seed 2121), review-2.tsv (seed 2122, the levels after
the fixes the first reading led to) and review-3.tsv (seed 2122 on the final levels). Same seed and
levels, same sample."""
import json
import random
import re
import sys
from pathlib import Path

SEED = int(sys.argv[1]) if len(sys.argv) > 1 else 2121
ROOT = Path(__file__).resolve().parents[2]
LEVELS = ROOT / "assets" / "levels"
MAIN = (ROOT / "tools" / "levelgen" / "main.cpp").read_text()


def daily_levels():
    table = MAIN[MAIN.index("kDailyLevels") :]
    return [int(n) for n in re.findall(r"\d+", table[: table.index("};")])]


def wheel(level):
    return json.loads((LEVELS / f"Level_{level}.json").read_text())


def main():
    rng = random.Random(SEED)
    daily = set(daily_levels())
    by_letters = {}
    for level in range(900):
        if level not in daily:
            by_letters.setdefault(len(wheel(level)["word"]), []).append(level)
    rows = []
    for letters in sorted(by_letters):
        for level in sorted(rng.sample(by_letters[letters], 12)):
            for answer in wheel(level)["answers"].split("|"):
                rows.append(("wheel", level + 1, answer, ""))
    for level in sorted(rng.sample(sorted(daily), 10)):
        for answer in wheel(level)["answers"].split("|"):
            rows.append(("daily", level + 1, answer, ""))
    for level in sorted(rng.sample(range(300), 40)):
        tts = json.loads((LEVELS / "classic" / f"Level_{level}.json").read_text())
        for answer, clue in zip(tts["answers"], tts["clues"]):
            rows.append(("tts", level + 1, answer, clue))
    bonus = set()
    for level in range(900):
        bonus.update(w for w in wheel(level)["validWords"].split("|") if w)
    for word in sorted(rng.sample(sorted(bonus), 800)):
        rows.append(("bonus", 0, word, ""))
    for kind, level, word, clue in rows:
        print(f"{kind}\t{level}\t{word}\t{clue}")


if __name__ == "__main__":
    main()
