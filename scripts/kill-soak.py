#!/usr/bin/env python3
# Kill soak: real sessions of the word-wheel screen in a 540x960 window on an X display, answers, bonus
# words and hints swiped and tapped with xdotool, each session ended by SIGKILL at a random moment.
# After every kill the store must hold at least what it held just before the kill: never a lower level,
# never lost boxes or bonus words, coins always 500 minus the hints paid, the current level the newest.
# Usage: DISPLAY=:N scripts/kill-soak.py [sessions] [seed] [data folder]   (needs build/ and xdotool)
import json, math, os, random, signal, sqlite3, subprocess, sys, threading, time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.environ.get('SARUMPA_BUILD', ROOT + '/build')
GAME = BUILD + '/src/desktop/sarumpa'
TOOL = BUILD + '/tools/sarumpa-dev'
DISPLAY = os.environ.get('DISPLAY', ':99')
SESSIONS = int(sys.argv[1]) if len(sys.argv) > 1 else 50
SEED = int(sys.argv[2]) if len(sys.argv) > 2 else 8
DATA = sys.argv[3] if len(sys.argv) > 3 else subprocess.check_output(['mktemp', '-d']).decode().strip()
# The wheel's geometry in the window: its centre and, per letter count, the letter circle's radius in
# canvas units (half a canvas unit per pixel at 540 wide); "Lanjut" and the hint button.
RADIUS = [0, 110, 125, 140, 150, 158, 162, 166]
CENTER = (270, 792)
LANJUT = (270, 579)
HINT = (485, 870)
START_COINS = 500
HINT_COST = 10
env = dict(os.environ, DISPLAY=DISPLAY, SARUMPA_DATA_DIR=DATA, SDL_AUDIODRIVER='dummy')
rng = random.Random(SEED)
phase = ['start']


def xdo(*args):
    subprocess.run(['xdotool', *map(str, args)], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def state():
    dump = subprocess.run([TOOL, 'prefs', '--data-dir', DATA, 'dump'], capture_output=True, text=True)
    coins = subprocess.run([TOOL, 'prefs', '--data-dir', DATA, 'coins'], capture_output=True, text=True)
    if dump.returncode != 0 or coins.returncode != 0:
        return {'error': dump.stderr + coins.stderr}
    kv = {e['key']: e['value'] for e in json.loads(dump.stdout)}
    progress = kv.get('level_progress', '')
    hints = sum(v for k, v in kv.items() if k.startswith('numhint_used_'))
    extra = {k: len(v.split('|', 1)[-1]) for k, v in kv.items() if k.startswith('extra_words_')}
    return {'unlocked': kv.get('unlocked_level', 0), 'current': kv.get('current_level', 0),
            'shown': progress.split('|', 1)[-1].count('1') if progress else 0,
            'coins': int(coins.stdout.strip()), 'hints': hints, 'extra': extra,
            'pan': kv.get('pan_word_indexes_v2_%d' % kv.get('current_level', 0), '')}


def problems(before, after):
    out = []
    if 'error' in after:
        return ['store unreadable: ' + after['error']]
    if after['unlocked'] < before['unlocked']:
        out.append('unlocked level fell %d -> %d' % (before['unlocked'], after['unlocked']))
    if after['current'] != min(after['unlocked'], 899):
        out.append('current %d is not the newest %d' % (after['current'], after['unlocked']))
    if after['unlocked'] == before['unlocked'] and after['shown'] < before['shown']:
        out.append('boxes lost %d -> %d' % (before['shown'], after['shown']))
    for k, n in before['extra'].items():
        if after['extra'].get(k, 0) < n:
            out.append('bonus words lost in ' + k)
    if after['hints'] < before['hints']:
        out.append('hint count fell')
    if after['coins'] + HINT_COST * after['hints'] != START_COINS:
        out.append('coins %d with %d hints: not what was paid' % (after['coins'], after['hints']))
    return out


def slots(level, pan):
    rec = json.load(open('%s/assets/levels/Level_%d.json' % (ROOT, level)))
    letters = rec['word'].strip()
    order = [int(x) for x in pan.split('|') if x != ''] if pan else []
    if sorted(order) != list(range(len(letters))):
        return None, rec
    n = len(letters)
    r = RADIUS[min(n, len(RADIUS)) - 1] / 2
    pos = {}
    for s, i in enumerate(order):
        a = math.radians(90 + s * 360 / n)
        pos.setdefault(letters[i], []).append((round(CENTER[0] + r * math.cos(a)), round(CENTER[1] - r * math.sin(a))))
    return pos, rec


def swipe(win, word, pos):
    used, points = set(), []
    for ch in word:
        free = [p for p in pos.get(ch, []) if p not in used]
        if not free:
            return
        used.add(free[0])
        points.append(free[0])
    for k, (x, y) in enumerate(points):
        xdo('mousemove', '--window', win, x, y)
        if k == 0:
            xdo('mousedown', 1)
        time.sleep(0.03)
    xdo('mouseup', 1)
    time.sleep(0.15)


def tap(win, p):
    xdo('mousemove', '--window', win, *p)
    xdo('click', 1)


def drive(proc, stop):
    win = None
    for _ in range(100):
        found = subprocess.run(['xdotool', 'search', '--pid', str(proc.pid)], env=env, capture_output=True, text=True)
        if found.stdout.split():
            win = found.stdout.split()[-1]
            break
        time.sleep(0.05)
    if not win:
        return
    time.sleep(0.4)
    while not stop.is_set():
        s = state()
        if 'error' in s:
            time.sleep(0.1)
            continue
        pos, rec = slots(s['current'], s['pan'])
        if pos is None:
            time.sleep(0.2)
            continue
        words = rec['answers'].split('|')
        rng.shuffle(words)
        bonus = [w for w in rec['validWords'].split('|') if w]
        phase[0] = 'answers'
        for w in words:
            if stop.is_set():
                return
            if bonus and rng.random() < 0.4:
                swipe(win, rng.choice(bonus), pos)
            if rng.random() < 0.15:
                tap(win, HINT)
                time.sleep(0.1)
            swipe(win, w, pos)
        phase[0] = 'second after the win'
        time.sleep(rng.uniform(0.0, 1.0))
        if rng.random() < 0.5:
            swipe(win, rng.choice(bonus) if bonus else words[0], pos)  # in the second after the win
        time.sleep(0.6)
        phase[0] = 'win dialog'
        time.sleep(0.6)
        tap(win, LANJUT)
        phase[0] = 'fade after Lanjut'
        time.sleep(rng.uniform(0.05, 0.9))


def setup():
    subprocess.run([GAME, '--screenshot', DATA + '/first.png', '--frames', '2'], env=env, capture_output=True)
    db = sqlite3.connect(DATA + '/prefs.sqlite')
    for k in ('unlocked_level', 'current_level'):
        db.execute('INSERT OR REPLACE INTO prefs VALUES (?, ?, ?)', (k, 'int', 1))  # past the how-to
    db.execute("DELETE FROM prefs WHERE key = 'level_progress'")
    db.commit()
    db.close()
    subprocess.run([TOOL, 'prefs', '--data-dir', DATA, 'coins', 'set', str(START_COINS)], check=True,
                   capture_output=True)


def main():
    setup()
    last = state()
    faults, phases = [], {}
    for n in range(SESSIONS):
        start = state()
        for p in problems(last, start):
            faults.append('session %d start: %s' % (n, p))
        log = open('%s/session-%03d.log' % (DATA, n), 'w')
        proc = subprocess.Popen([GAME, '--scene', '2', '--size', '540x960'], env=env, stderr=log, stdout=log)
        stop = threading.Event()
        phase[0] = 'start'
        driver = threading.Thread(target=drive, args=(proc, stop), daemon=True)
        driver.start()
        at = rng.uniform(0.5, 14.0)
        time.sleep(at)
        last = state()  # what the store held just before the kill
        killed_in = phase[0]
        phases[killed_in] = phases.get(killed_in, 0) + 1
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        stop.set()
        driver.join(timeout=5)
        log.close()
        after = state()
        ps = problems(last, after)
        for p in ps:
            faults.append('session %d after kill at %.2fs: %s' % (n, at, p))
        print('session %2d kill at %5.2fs (%s): level %d shown %d coins %d hints %d %s' %
              (n, at, killed_in, after.get('unlocked', -1), after.get('shown', -1), after.get('coins', -1),
               after.get('hints', -1), 'OK' if not ps else ps), flush=True)
        last = after
    print('data folder', DATA)
    print('sessions %d, faults %d' % (SESSIONS, len(faults)))
    print('kills by moment', phases)
    for f in faults:
        print('FAULT', f)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
