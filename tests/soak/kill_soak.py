#!/usr/bin/env python3
"""Kills the game at any moment and checks through the store that nothing saved was lost.

Each round replays the recorded session (two levels with a bonus word, a paid hint and a pause) on a
data folder, killed with SIGKILL at a random frame of it (and a random moment within that frame, so
also in the middle of a save), then starts the game once more on that
folder (the next start, which pays what is owed) and reads the store with the support tool:

  - the store opens, and nothing was moved aside as corrupt;
  - on a fresh folder the balance is one the session can have saved (10 at first, 15 once the wheel's
    5 are taken, 5 after the hint);
  - the unlocked level, the bonus-word count and each level's bonus words never go back, from one
    round on a folder to the next, and the next start lowers nothing (the current level neither);
  - the next start pays what the killed session left owed (the wheel's prize) and nothing else, and a
    start after that pays nothing: every debt is paid exactly once.

Rounds on one folder chain (--chain): later sessions start where the last one was killed. Usage:
  kill_soak.py --build build [--kills N] [--jobs J] [--chain C] [--seed S]
Prints one line per failure and a summary; exits 1 when anything failed.
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SESSION = os.path.join(HERE, "two-levels-session.txt")
SIZE = "54x96"  # the picture is not looked at; a small one keeps each round short
FRESH_COINS, WHEEL_PRIZE, HINT_PRICE = 10, 5, 10  # the seeded spin lands on 5
SAVED_BALANCES = (FRESH_COINS, FRESH_COINS + WHEEL_PRIZE, FRESH_COINS + WHEEL_PRIZE - HINT_PRICE)
DEBTS = ("daily_reward_owed", "daily_challenge_owed", "rewarded_video_owed")
# Never lower from one session to the next. The level being played and the progress towards the next
# bonus may be lowered by play (an older level picked, a bonus claimed), never by a start.
ACROSS_SESSIONS = ("unlocked_level", "total_extra_added")
AT_A_START = ACROSS_SESSIONS + ("current_level", "extra_progress")


class Soak:
    def __init__(self, build):
        self.game = os.path.join(build, "src", "desktop", "sarumpa")
        self.dev = os.path.join(build, "tools", "sarumpa-dev")

    def env(self, folder):
        env = dict(os.environ, SARUMPA_DATA_DIR=folder, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        return env

    def replay(self, folder, traced=False):
        options = ["--trace-frames"] if traced else []
        return subprocess.Popen([self.game, "--replay", SESSION, "--headless", "--size", SIZE] + options,
                                env=self.env(folder), stdout=subprocess.PIPE if traced else subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def replay_until(self, folder, frame, delay):
        """Replays until `frame` is done, waits `delay` seconds into the next and kills the game."""
        game = self.replay(folder, traced=True)
        for line in game.stdout:
            if line.strip() == f"frame {frame}".encode():
                break
        time.sleep(delay)
        game.send_signal(signal.SIGKILL)
        game.wait()
        game.stdout.close()

    def next_start(self, folder):
        picture = os.path.join(folder, "next-start.png")
        run = subprocess.run([self.game, "--screenshot", picture, "--size", SIZE, "--frames", "30"],
                             env=self.env(folder), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             timeout=60)
        if os.path.exists(picture):
            os.remove(picture)
        return run.returncode, run.stderr.decode(errors="replace")

    def read(self, folder):
        """The store as the support tool sees it: (entries, coins) or (None, error)."""
        if not os.path.exists(os.path.join(folder, "prefs.sqlite")):
            return {}, FRESH_COINS  # killed before the first save: nothing was kept, nothing lost
        dump = subprocess.run([self.dev, "prefs", "--data-dir", folder, "dump"], capture_output=True, timeout=60)
        if dump.returncode != 0:
            return None, dump.stderr.decode(errors="replace").strip()
        coins = subprocess.run([self.dev, "prefs", "--data-dir", folder, "coins"], capture_output=True, timeout=60)
        if coins.returncode != 0:
            return None, coins.stderr.decode(errors="replace").strip()
        entries = {e["key"]: e["value"] for e in json.loads(dump.stdout)}
        return entries, int(coins.stdout.decode().split()[0])


def number(entries, key):
    value = entries.get(key, 0)
    return value if isinstance(value, int) else -1


def bonus_words(entries):
    """Each level's bonus words, as stored after the header (one set per level key)."""
    words = {}
    for key, value in entries.items():
        if key.startswith("extra_words_") and isinstance(value, str):
            words[key] = set(w for w in value.split("|")[1:] if w)
    return words


def went_back(before, after, keys):
    faults = [f"{k} went from {number(before, k)} to {number(after, k)}" for k in keys
              if number(after, k) < number(before, k)]
    old, new = bonus_words(before), bonus_words(after)
    faults += [f"{k} lost {sorted(w - new.get(k, set()))}" for k, w in old.items() if not w <= new.get(k, set())]
    return faults


def corrupt_files(folder):
    return [name for name in os.listdir(folder) if ".corrupt-" in name]


def run_folder(soak, rounds, frames, frame_seconds, rng_seed, root):
    """Plays `rounds` killed sessions on one folder; returns (kills, failures, levels seen at kills)."""
    rng = random.Random(rng_seed)
    folder = tempfile.mkdtemp(prefix="soak-", dir=root)
    failures, levels, debts_paid = [], [], [0]
    before, kills = {}, 0
    try:
        for round_ in range(rounds):
            fresh = round_ == 0
            frame, delay = rng.randint(1, frames), rng.uniform(0, frame_seconds)
            soak.replay_until(folder, frame, delay)
            kills += 1
            where = f"folder {os.path.basename(folder)} round {round_ + 1} killed after frame {frame} (+{delay * 1000:.1f} ms)"

            killed, coins = soak.read(folder)
            if killed is None:
                failures.append(f"{where}: the store does not open: {coins}")
                break
            if fresh:
                levels.append(number(killed, "unlocked_level"))
            faults = went_back(before, killed, ACROSS_SESSIONS)
            if fresh and coins not in SAVED_BALANCES:
                faults.append(f"balance {coins} is not one the session saved")
            owed = sum(max(number(killed, k), 0) for k in DEBTS)
            if fresh and owed not in (0, WHEEL_PRIZE):
                faults.append(f"{owed} coins owed; the session can only owe the wheel's {WHEEL_PRIZE}")

            code, log = soak.next_start(folder)
            if code != 0:
                faults.append(f"the next start failed ({code}): {log.strip()[-300:]}")
            started, started_coins = soak.read(folder)
            if started is None:
                failures.append(f"{where}: the store does not open after the next start: {started_coins}")
                break
            faults += [f"at the next start {f}" for f in went_back(killed, started, AT_A_START)]
            if started_coins != coins + owed:
                faults.append(f"the next start moved the balance from {coins} to {started_coins}"
                              f" with {owed} owed")
            faults += [f"{k} still owes {number(started, k)} after the next start" for k in DEBTS
                       if number(started, k) > 0]
            if owed:
                # Paid once: the start after that one pays nothing more.
                soak.next_start(folder)
                again, again_coins = soak.read(folder)
                if again is None or again_coins != started_coins:
                    faults.append(f"a second start moved the balance from {started_coins} to {again_coins}")
                debts_paid[0] += 1
            faults += [f"moved aside as corrupt: {name}" for name in corrupt_files(folder)]
            failures += [f"{where}: {f}" for f in faults]
            before = started
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return kills, failures, levels, debts_paid[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--kills", type=int, default=40)
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--chain", type=int, default=2, help="killed sessions per data folder")
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    soak = Soak(args.build)
    root = tempfile.mkdtemp(prefix="sarumpa-soak-")
    try:
        # Sessions played out side by side, as the kills will run, set the window the kills fall in
        # (a little past the longest, so that some kills meet the closing save) and what a whole
        # session saves.
        references = [os.path.join(root, f"reference-{i}") for i in range(args.jobs)]
        for folder in references:
            os.mkdir(folder)
        start = time.monotonic()
        for game in [soak.replay(folder) for folder in references]:
            game.wait()
        full_seconds = time.monotonic() - start
        whole, coins = soak.read(references[0])
        with open(SESSION) as session:
            frames = sum(1 for line in session if line.startswith("frame "))
        # The moment within a frame: up to a frame's wall time, so that the closing save is met too.
        frame_seconds = full_seconds / frames
        if whole is None or number(whole, "unlocked_level") != 2 or coins != SAVED_BALANCES[-1]:
            print(f"soak: the recorded session no longer plays two levels (store {whole}, coins {coins});"
                  " the screens changed: see make_session.py")
            return 1
        folders = [min(args.chain, args.kills - i) for i in range(0, args.kills, args.chain)]
        kills, failures, levels, debts = 0, [], [], 0
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            runs = [pool.submit(run_folder, soak, n, frames, frame_seconds, seed + i, root)
                    for i, n in enumerate(folders)]
            for run in runs:
                k, f, l, d = run.result()
                kills, failures, levels, debts = kills + k, failures + f, levels + l, debts + d
        for failure in failures:
            print("FAIL", failure)
        spread = ", ".join(f"{levels.count(n)} with {n} won" for n in sorted(set(levels)))
        print(f"soak: {kills} kills on {len(folders)} folders (seed {seed}, {frames} frames in {full_seconds:.1f}s);"
              f" fresh folders killed {spread}; {debts} kills left a debt, paid once at the next start;"
              f" failures: {len(failures)}")
        return 1 if failures or kills < args.kills else 0
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
