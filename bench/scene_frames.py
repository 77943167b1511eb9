#!/usr/bin/env python3
"""Main-thread CPU per frame on every screen, drawn by the window's renderer (GL where there is one).

Each screen runs `sarumpa --bench-frames N` in a window on the display in DISPLAY, in a copy of one
data folder where the privacy question and the map's mode picker were already answered (a first start
shows them over every screen). Prints, per screen, the median and the worst 99th percentile of
"CPU per frame" (the frame, the draw calls and the present) over the runs.
With --game twice, the builds run alternately, screen by screen, and the ratio is printed.

    DISPLAY=:N python3 bench/scene_frames.py --build build [--runs 3] [--frames 240] [--size 540x960]
                                            [--game OTHER/sarumpa] [--screen map ...]
"""
import argparse
import os
import re
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile

SCREENS = {
    "home": ["--scene", "0"],
    "map": ["--scene", "1"],
    "level": ["--scene", "2", "--level", "5"],
    "level-swipe": ["--scene", "2", "--level", "5", "--swipe"],
    "daily": ["--scene", "3"],
    "wheel": ["--scene", "4"],
    "tts": ["--scene", "5"],
    "tts-swipe": ["--scene", "5", "--swipe"],
    "achievements": ["--scene", "6"],
}

# What a player who has been through the first start has answered.
ANSWERED = [("gpdr_ads_accepted", "int", 1), ("gpdr_analytics_accepted", "int", 1),
            ("AGE_INDEX", "int", 5), ("AGE_TEXT", "string", "18 tahun ke atas"), ("MODE_SELECT", "int", 1)]

CPU = re.compile(r"CPU per frame:\s+median ([\d.]+) ms, 99th percentile ([\d.]+) ms")
RENDERER = re.compile(r"renderer (\S+)")


def answered_folder(game, root):
    folder = os.path.join(root, "answered")
    os.makedirs(folder)
    env = dict(os.environ, SARUMPA_DATA_DIR=folder)
    env.pop("DISPLAY", None)
    subprocess.run([game, "--scene", "0", "--screenshot", os.path.join(root, "first.png")], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with sqlite3.connect(os.path.join(folder, "prefs.sqlite")) as store:
        store.executemany("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)", ANSWERED)
    return folder


def run(game, screen, frames, size, answered, root):
    data = os.path.join(root, "run")
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(answered, data)
    env = dict(os.environ, SARUMPA_DATA_DIR=data)
    out = subprocess.run([game, *SCREENS[screen], "--bench-frames", str(frames), "--size", size], env=env,
                         capture_output=True, text=True, timeout=300)
    cpu = CPU.search(out.stdout)
    if out.returncode != 0 or not cpu:
        raise SystemExit(f"{screen}: no figures ({out.returncode}): {out.stderr[-400:]}")
    renderer = RENDERER.search(out.stdout)
    return float(cpu.group(1)), float(cpu.group(2)), renderer.group(1) if renderer else "?"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--game", action="append", help="a game binary (twice: compare two builds)")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--frames", type=int, default=240)
    parser.add_argument("--size", default="540x960")
    parser.add_argument("--screen", action="append", choices=list(SCREENS))
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        raise SystemExit("scene_frames: needs a display (Xvfb :122 & export DISPLAY=:122)")
    games = args.game or [os.path.join(args.build, "src", "desktop", "sarumpa")]
    with tempfile.TemporaryDirectory() as root:
        answered = answered_folder(games[0], root)
        header = f"{'screen':<13}" + "".join(f" {'game ' + str(i + 1) + ' median/p99':>22}" for i in range(len(games)))
        print(header + (f" {'ratio':>6}" if len(games) == 2 else ""))
        for screen in args.screen or list(SCREENS):
            medians = [[] for _ in games]
            p99s = [[] for _ in games]
            for _ in range(args.runs):
                for i, game in enumerate(games):
                    median, p99, renderer = run(game, screen, args.frames, args.size, answered, root)
                    medians[i].append(median)
                    p99s[i].append(p99)
            line = f"{screen:<13}"
            for i in range(len(games)):
                line += f" {statistics.median(medians[i]):>12.2f} / {max(p99s[i]):>6.2f} ms"
            if len(games) == 2:
                line += f" {statistics.median(medians[1]) / statistics.median(medians[0]):>6.2f}"
            print(line + f"  ({renderer})")
            sys.stdout.flush()


if __name__ == "__main__":
    main()
