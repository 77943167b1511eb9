#!/usr/bin/env python3
"""The game at rest in a window: how many frames it presents and how much of a core it takes over
ten seconds with no input, on the home, map and level screens, the how-to, a won TTS level's dialog
and the prize wheel's pop-up (or the screens given).

Runs each screen in its own fresh data folder on the display in DISPLAY (start one with
`Xvfb :122 &` and DISPLAY=:122), lets the screen settle (the map's halo moves for about 6 s after it
opens, the how-to's hand for about 12 s after its dialog), then counts the "present" lines of
--trace-frames and the process's CPU time (all threads, sound included) over the window.

    python3 bench/rest_probe.py --build build [--seconds 10] [--settle 16] [--screen home ...]
"""
import argparse
import json
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DT = 1 / 60


def session(steps):
    """A recorded session in the game's terms: ("wait", seconds), ("tap", node name), ("swipe", letters)."""
    out = ["sarumpa-input 1", "seed 7", "canvas 1080 1920"]
    for kind, what in steps:
        if kind == "wait":
            out.extend([f"frame {DT:.9g}"] * round(what / DT))
        elif kind == "tap":
            out.extend([f"down @{what}", f"frame {DT:.9g}", f"up @{what}", f"frame {DT:.9g}"])
        elif kind == "swipe":
            out.extend([f"down @letter:{what[0]}", f"frame {DT:.9g}"])
            for letter in what[1:]:
                out.extend([f"move @letter:{letter}"] + [f"frame {DT:.9g}"] * 6)
            out.extend(["up @Center", f"frame {DT:.9g}"])
    return "\n".join(out) + "\n"


def tts_won():
    """The first TTS level won by swiping its answers: the win dialog left up."""
    with open(os.path.join(ROOT, "assets", "levels", "classic", "Level_0.json")) as f:
        answers = [a.upper() for a in json.load(f)["answers"]]
    steps = [("wait", 1.5), ("tap", "PlayButton"), ("wait", 1)]
    for answer in answers:
        steps += [("swipe", answer), ("wait", 0.6)]
    return session(steps + [("wait", 2)])


def prize_won():
    """The prize wheel turned to its end: the prize's pop-up left up."""
    return session([("wait", 1), ("tap", "TurnButton"), ("wait", 7)])


# The home, map and level screens, a fresh first level with its how-to's moving hand, and the ends of a
# TTS level and of a turn of the prize wheel left on screen (played there by a recorded session).
SCREENS = {"home": (["--scene", "0"], None), "map": (["--scene", "1"], None),
           "level": (["--scene", "2", "--level", "5"], None), "howto": (["--scene", "2", "--level", "1"], None),
           "ttswin": (["--scene", "5", "--level", "1"], tts_won),
           "prize": (["--scene", "4"], prize_won)}


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks  # utime + stime


def probe(game, screen, seconds, settle):
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, SARUMPA_DATA_DIR=data)
        args, played = SCREENS[screen]
        if played:
            path = os.path.join(data, "session.txt")
            with open(path, "w") as f:
                f.write(played())
            args = args + ["--replay", path]
        proc = subprocess.Popen([game, *args, "--trace-frames", "--no-services"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
        presents = []
        frames = []

        def read():
            for line in proc.stdout:
                now = time.monotonic()
                if line.startswith(b"present "):
                    presents.append(now)
                elif line.startswith(b"frame "):
                    frames.append(now)

        reader = threading.Thread(target=read, daemon=True)
        reader.start()
        time.sleep(settle)
        if proc.poll() is not None:
            raise SystemExit(f"{screen}: the game ended early ({proc.returncode})")
        start, cpu0 = time.monotonic(), cpu_seconds(proc.pid)
        time.sleep(seconds)
        end, cpu1 = time.monotonic(), cpu_seconds(proc.pid)
        proc.send_signal(signal.SIGTERM)
        proc.wait(timeout=20)
        reader.join(timeout=5)
        shown = sum(1 for t in presents if start <= t < end)
        looped = sum(1 for t in frames if start <= t < end)
        return shown / (end - start), looped / (end - start), 100 * (cpu1 - cpu0) / (end - start)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--game", help="the game binary (default: BUILD/src/desktop/sarumpa)")
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--settle", type=float, default=16)
    parser.add_argument("--screen", action="append", choices=list(SCREENS))
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        raise SystemExit("rest_probe: needs a display (Xvfb :122 & export DISPLAY=:122)")
    game = args.game or os.path.join(args.build, "src", "desktop", "sarumpa")
    print(f"{'screen':<8} {'presents/s':>10} {'frames/s':>9} {'CPU %':>7}")
    for screen in args.screen or list(SCREENS):
        presents, frames, cpu = probe(game, screen, args.seconds, args.settle)
        print(f"{screen:<8} {presents:>10.2f} {frames:>9.1f} {cpu:>7.2f}")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
