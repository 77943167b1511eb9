#!/usr/bin/env python3
"""Every scene in motion on the software renderer: frame times while something moves on it.

Each scene gets a recorded session, written here in the game's terms (a button by its node's name, the
finger of a swipe by its place along the ring of letters): a lead-in brings the screen into motion,
then the timed frames keep it moving. The game plays the session offscreen with --bench-frames, which
times the session's last frames, on a fresh data folder each run.

    home          the settings dialog opening and closing
    map           chapters sliding, one after another
    level         a swipe in progress on the wheel (level 5), the finger never lifted
    howto         the first level's how-to, its pages turned
    daily         a swipe in progress on the daily challenge's wheel, its clock running
    prize-wheel   the prize wheel turning
    tts           a swipe in progress on the TTS tray (TTS level 5)
    achievements  back to home and into the achievements again, the fades between them

    python3 bench/motion_bench.py --build build [--size 1080x1920] [--frames 240] [--runs 3]
                                  [--scene level ...] [--callgrind] [--write DIR]

Prints the median of the runs' medians and the largest 99th percentile and worst frame (CPU per frame,
ms); --callgrind adds instructions per timed frame (valgrind, one run: the session with its timed
frames less the session cut before them), which are steady on a loaded machine where times are not.
"""
import argparse
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile

DT = 1 / 60
LEVEL_SLIDE_SECONDS = 0.5  # a chapter's slide on the map


class Session:
    def __init__(self, seed=7):
        self.lines = ["sarumpa-input 1", f"seed {seed}", "canvas 1080 1920"]
        self.frames = 0

    def frame(self, n=1):
        self.lines.extend([f"frame {DT:.9g}"] * n)
        self.frames += n

    def wait(self, seconds):
        self.frame(round(seconds / DT))

    def tap(self, target):
        self.lines.append(f"down @{target}")
        self.frame(2)
        self.lines.append(f"up @{target}")
        self.frame(2)

    def text(self):
        return "\n".join(self.lines) + "\n"


def taps_until(session, end, targets, gap):
    """Taps the targets in turn, `gap` seconds apart, until the session has `end` frames."""
    i = 0
    while session.frames < end:
        session.tap(targets[i % len(targets)])
        session.frame(max(0, min(round(gap / DT), end - session.frames)))
        i += 1


def swipe_until(session, end):
    """A finger down on the first letter, over the next two, then to and fro over the letters beyond,
    one step every frame, never lifted."""
    session.lines.append("down @slot:0")
    session.frame()
    for i in range(1, 21):
        session.lines.append(f"move @slot:{2.2 * i / 20:.4f}")
        session.frame()
    t = 0
    while session.frames < end:
        t += DT
        session.lines.append(f"move @slot:{2.2 + 1.3 * (1 - math.cos(t * 2 * math.pi / 1.5)):.4f}")
        session.frame()


def home(timed):
    s = Session()
    s.wait(1)
    taps_until(s, s.frames + timed, ["Settings", "CloseButton"], 0.6)
    return s, ["--scene", "0"]


def level_map(timed):
    s = Session()
    s.wait(1)
    s.tap("ChooseSarumpa")
    s.wait(1)
    taps_until(s, s.frames + timed, ["Left"], LEVEL_SLIDE_SECONDS + 0.05)
    return s, ["--scene", "1", "--level", "300"]


def held_swipe(timed, scene_args):
    s = Session()
    s.wait(1.5)
    swipe_until(s, s.frames + timed)
    return s, scene_args


def level(timed):
    return held_swipe(timed, ["--scene", "2", "--level", "5"])


def howto(timed):
    s = Session()
    s.wait(1.5)
    taps_until(s, s.frames + timed, ["Tab2", "Tab3", "Tab1"], 0.4)
    return s, ["--scene", "2", "--level", "1"]


def daily(timed):
    s = Session()
    s.wait(1)
    s.tap("StartButton")
    s.wait(1)
    swipe_until(s, s.frames + timed)
    return s, ["--scene", "3"]


def prize_wheel(timed):
    s = Session()
    s.wait(1)
    s.tap("TurnButton")
    s.wait(0.2)
    s.frame(timed)
    return s, ["--scene", "4"]


def tts(timed):
    return held_swipe(timed, ["--scene", "5", "--level", "5"])


def achievements(timed):
    s = Session()
    s.wait(1)
    taps_until(s, s.frames + timed, ["Back", "Achievements"], 1.0)
    return s, ["--scene", "6"]


SCENES = {"home": home, "map": level_map, "level": level, "howto": howto, "daily": daily,
          "prize-wheel": prize_wheel, "tts": tts, "achievements": achievements}


def run(game, args, recording, size, frames, valgrind=None):
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, SARUMPA_DATA_DIR=data)
        env.pop("DISPLAY", None)
        command = [game, *args, "--no-services", "--replay", recording, "--headless", "--size", size, "--bench-frames",
                   str(frames)]
        out = subprocess.run((valgrind or []) + command, env=env, capture_output=True, text=True)
        if out.returncode != 0:
            raise SystemExit(f"{' '.join(command)} failed ({out.returncode}):\n{out.stderr[-2000:]}")
        missed = [line for line in out.stderr.splitlines() if "nothing to aim at" in line]
        if missed:
            raise SystemExit(f"{' '.join(args)}: the session missed its targets:\n" + "\n".join(missed[:5]))
        return out


def cpu_figures(stdout):
    m = re.search(r"CPU per frame:\s+median ([\d.]+) ms, 99th percentile ([\d.]+) ms, worst ([\d.]+) ms", stdout)
    if not m:
        raise SystemExit("no bench figures in:\n" + stdout)
    return tuple(float(x) for x in m.groups())


def instructions(game, args, recording, size, frames):
    with tempfile.TemporaryDirectory() as out:
        valgrind = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}/cg.%p", "--dump-instr=no"]
        out_run = run(game, args, recording, size, frames, valgrind)
        m = re.search(r"Collected : (\d+)", out_run.stderr)
        return int(m.group(1)) if m else None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--game", help="the game binary (default: BUILD/src/desktop/sarumpa)")
    parser.add_argument("--size", default="1080x1920")
    parser.add_argument("--frames", type=int, default=240, help="timed frames per run")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--scene", action="append", choices=list(SCENES))
    parser.add_argument("--callgrind", action="store_true")
    parser.add_argument("--callgrind-frames", type=int, default=40)
    parser.add_argument("--write", help="keep the sessions in this folder")
    args = parser.parse_args()
    game = args.game or os.path.join(args.build, "src", "desktop", "sarumpa")
    header = f"{'scene':<13} {'median':>7} {'p99':>7} {'worst':>7}"
    print(header + ("  instructions/frame" if args.callgrind else "") + f"   (CPU ms per frame, {args.size})")
    with tempfile.TemporaryDirectory() as folder:
        keep = args.write or folder
        os.makedirs(keep, exist_ok=True)
        for name in args.scene or list(SCENES):
            session, scene_args = SCENES[name](args.frames)
            path = os.path.join(keep, f"{name}.txt")
            with open(path, "w") as f:
                f.write(session.text())
            figures = [cpu_figures(run(game, scene_args, path, args.size, args.frames).stdout)
                       for _ in range(args.runs)]
            median = statistics.median(f[0] for f in figures)
            p99 = max(f[1] for f in figures)
            worst = max(f[2] for f in figures)
            line = f"{name:<13} {median:>7.2f} {p99:>7.2f} {worst:>7.2f}"
            if args.callgrind:
                n = args.callgrind_frames
                short, _ = SCENES[name](n)
                # The same session without its timed frames: what is left is the lead-in.
                lead = short.frames - n
                kept, frames = [], 0
                for item in short.lines:
                    if item.startswith("frame "):
                        if frames == lead:
                            break
                        frames += 1
                    kept.append(item)
                full_path, lead_path = os.path.join(keep, f"{name}-cg.txt"), os.path.join(keep, f"{name}-lead.txt")
                with open(full_path, "w") as f:
                    f.write(short.text())
                with open(lead_path, "w") as f:
                    f.write("\n".join(kept) + "\n")
                total = instructions(game, scene_args, full_path, args.size, n)
                before = instructions(game, scene_args, lead_path, args.size, 1)
                if total and before:
                    line += f"  {(total - before) / n / 1e6:>10.1f} M"
            print(line)
            sys.stdout.flush()


if __name__ == "__main__":
    main()
