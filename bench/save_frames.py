#!/usr/bin/env python3
"""The frames that find a word, with the game's store on disk.

The kill soak's recorded session (levels 1 and 2 from a fresh data folder: every answer and a bonus
word swiped, each found word saved) is replayed offscreen with --trace-frames; each frame's wall time
is the time between its trace line and the one before. The frames in which a swipe ends (the word
checked, its progress saved) are picked out of the session. With two games given, their runs
alternate, each on a fresh data folder.

    python3 bench/save_frames.py --game build/src/desktop/sarumpa [--game other/sarumpa]
                                 [--runs 10] [--size 540x960]

Prints per game the median and worst wall time of the frames that end a swipe, and the median of the
other frames (ms).
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SESSION = os.path.join(HERE, "..", "tests", "soak", "two-levels-session.txt")


def swipe_ends(path):
    """The trace numbers (1-based) of the frames that take a swipe's last pointer up."""
    ends, frames, after_up, swiping = [], 0, False, False
    with open(path) as session:
        for line in session:
            if line.startswith("frame"):
                frames += 1
                if after_up:
                    ends.append(frames)
                    after_up = False
            elif line.startswith("up") and swiping:
                after_up, swiping = True, False
            elif line.startswith("down @letter:"):
                swiping = True
    return set(ends)


def frame_times(game, size):
    """Wall ms of each frame of one replay, by trace number."""
    with tempfile.TemporaryDirectory(dir=os.environ.get("TMPDIR")) as data:
        env = dict(os.environ, SARUMPA_DATA_DIR=data, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        env.pop("DISPLAY", None)
        run = subprocess.Popen([game, "--replay", SESSION, "--headless", "--size", size, "--trace-frames"],
                               env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        times, last = {}, None
        for line in run.stdout:
            now = time.perf_counter()
            parts = line.split()
            if len(parts) == 2 and parts[0] == b"frame":
                if last is not None:
                    times[int(parts[1])] = (now - last) * 1000
                last = now
        run.wait()
        if run.returncode != 0:
            raise SystemExit(f"{game} failed ({run.returncode})")
        return times


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", action="append", required=True)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--size", default="540x960")
    args = parser.parse_args()
    ends = swipe_ends(SESSION)
    found = {game: [] for game in args.game}
    others = {game: [] for game in args.game}
    for _ in range(args.runs):
        for game in args.game:
            for frame, ms in frame_times(game, args.size).items():
                (found if frame in ends else others)[game].append(ms)
    print(f"{'game':<40} {'swipe-end median':>16} {'worst':>8} {'other frames median':>20}   (wall ms, {args.size})")
    for game in args.game:
        f, o = found[game], others[game]
        print(f"{game:<40} {statistics.median(f):16.3f} {max(f):8.3f} {statistics.median(o):20.3f}"
              f"   ({len(f)} swipe ends)")


if __name__ == "__main__":
    main()
