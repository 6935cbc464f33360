#!/usr/bin/env python3
"""Settings survive SIGKILL at any moment of real play.

The game plays the memory match headless (the music switch pressed again and again,
cards turned in pairs, the modes changed, so levels and the music switch are written)
with one settings file kept across the trials of a chain (four chains at once), and is killed with SIGKILL at a random
moment. After each kill the next start must read a whole file: no warning about it,
every line KEY=VALUE, and the same file as one of the writes the game made (the old
file or a new one), never an empty or a torn one.

Usage: settings_kill_test.py BINARY [TRIALS]   (default 200 trials)
"""

import json
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

binary = sys.argv[1]
trials = int(sys.argv[2]) if len(sys.argv) > 2 else 200
work = tempfile.mkdtemp(prefix="chalkdots-kill-", dir=os.environ.get("KILL_TEST_DIR") or None)
env = dict(os.environ, SDL_AUDIODRIVER="dummy")
env.setdefault("ASAN_OPTIONS", "detect_leaks=0")  # a killed run leaks everything by design
failures = []
LINE = re.compile(r"^[A-Za-z0-9_.-]+=-?[0-9]+$")


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def run(args, **kw):
    return subprocess.run([binary, "--headless"] + args, env=env, capture_output=True, text=True, timeout=120, **kw)


def write(name, text):
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write(text)
    return path


# Where the cards lie in each mode: from snapshots of one run with fresh settings.
probe = ["0.5 tap Btn_AlphabetsModule", "2.5 snapshot"]
for i, mode in enumerate(("Btn_Medium", "Btn_Hard")):
    probe += [f"{3 + 2 * i} tap {mode}", f"{4.5 + 2 * i} snapshot"]
probe.append("8 quit")
r = run(["--seed", "1", "--script", write("probe.txt", "\n".join(probe) + "\n"), "--events", "-"])
if r.returncode != 0:
    sys.exit(f"FAIL: the match probe exits {r.returncode}: {r.stderr[-2000:]}")
layouts = []
for line in r.stdout.splitlines():
    e = json.loads(line)
    if e["event"] == "snapshot":
        cards = [o["position"][:2] for o in e["objects"] if o["name"].startswith("Card_") and "collider" in o]
        layouts.append(cards)
if not all(layouts) or len(layouts) != 3:
    sys.exit(f"FAIL: no cards found in the match's three modes: {[len(c) for c in layouts]}")


def script(rng):
    """Open the match; then, for a long while, the music switch and cards in pairs."""
    lines, t = ["0.5 tap Btn_AlphabetsModule"], 1.0
    mode = 0
    while t < 1200:
        roll = rng.random()
        if roll < 0.4:
            lines.append(f"{t:.4f} tap Btn_Music")
        elif roll < 0.45:
            mode = rng.randrange(3)
            lines.append(f"{t:.4f} tap {('Btn_Easy', 'Btn_Medium', 'Btn_Hard')[mode]}")
            t += 1.5
        else:
            for x, y in rng.sample(layouts[mode], 2):
                lines += [f"{t:.4f} down {x} {y}", f"{t + 0.02:.4f} up"]
                t += 0.3
        t += 0.1
    lines.append(f"{t:.4f} quit")
    return "\n".join(lines) + "\n"


def states(log_text, start):
    """Every settings file the run's writes made, from the file it started with."""
    values = dict(start)
    out = [dict(values)]
    for line in log_text.splitlines():
        try:
            e = json.loads(line)
        except ValueError:
            break  # the line the kill cut
        if e.get("event") == "setting":
            values[e["key"]] = e["value"]
            out.append(dict(values))
    return out


def parse(text):
    return dict((k, int(v)) for k, v in (line.split("=") for line in text.splitlines()))


def chain(number, count, totals):
    """`count` trials in a row on one settings file of their own."""
    rng = random.Random(int(os.environ.get("KILL_TEST_SEED", "17")) * 100 + number)
    folder = os.path.join(work, f"chain-{number}")
    os.makedirs(folder)
    settings = os.path.join(folder, "settings.txt")
    current, written, ahead, during, ended = {}, 0, 0, 0, 0
    for trial in range(count):
        name = f"chain {number} trial {trial}"
        log = os.path.join(folder, "events.jsonl")
        if os.path.exists(log):
            os.remove(log)
        path = os.path.join(folder, "play.txt")
        with open(path, "w") as f:
            f.write(script(rng))
        proc = subprocess.Popen([binary, "--headless", "--seed", str(trial), "--settings", settings, "--script", path,
                                 "--events", log], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Into the match and its writes first (however slow the machine), then a random moment.
        begun = time.monotonic()
        while proc.poll() is None and time.monotonic() - begun < 60:
            if os.path.exists(log):
                with open(log, "rb") as f:
                    if b'"event":"setting"' in f.read():
                        break
            time.sleep(0.01)
        time.sleep(rng.uniform(0, 0.6))
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        # A fast machine (or a slow watcher) may see the whole script played before the kill:
        # that run's file is checked all the same, and too many of them fail the test below.
        if proc.returncode == 0:
            ended += 1
        elif proc.returncode != -signal.SIGKILL:
            fail(f"{name}: the run failed ({proc.returncode}) before the kill")
            continue
        with open(log) as f:
            possible = states(f.read(), current)
        written += len(possible) - 1
        during += len(possible) > 1

        # The next start: it must read the file without a word about it.
        nxt = run(["--settings", settings, "--quit-at", "0"])
        if "settings:" in nxt.stderr or nxt.returncode != 0:
            fail(f"{name}: the next start says: {nxt.stderr.strip()[:300]} (exit {nxt.returncode})")
        if not os.path.exists(settings):
            if current:
                fail(f"{name}: the settings file is gone")
            continue
        with open(settings) as f:
            text = f.read()
        if not text.endswith("\n") or not all(LINE.match(line) for line in text.splitlines()):
            fail(f"{name}: the file is torn or corrupt: {text[:200]!r}")
            continue
        found = parse(text)
        if found not in possible:
            # One write may have reached the disk while its log line still waited in the buffer.
            last = possible[-1]
            if not (len(set(found.items()) ^ set(last.items())) <= 2 and set(found) >= set(last)):
                fail(f"{name}: the file {found} is none of the writes made ({possible[-3:]})")
                continue
            ahead += 1
        if current and not found:
            fail(f"{name}: the file became empty")
        current = found
    leftovers = [n for n in os.listdir(folder) if n.startswith("settings.txt") and n not in ("settings.txt", "settings.txt.tmp")]
    if leftovers:
        fail(f"chain {number}: files beside the settings: {leftovers}")
    totals.append((written, ahead, current, during, ended))


chains = int(os.environ.get("KILL_TEST_CHAINS", "4"))
totals = []
threads = [threading.Thread(target=chain, args=(n, trials // chains + (n < trials % chains), totals)) for n in range(chains)]
for th in threads:
    th.start()
for th in threads:
    th.join()
written = sum(t[0] for t in totals)
killed_mid_write = sum(t[1] for t in totals)
current = [t[2] for t in totals]
during = sum(t[3] for t in totals)
ended = sum(t[4] for t in totals)

if ended * 4 > trials:
    fail(f"{ended} of {trials} runs ended before their kill: the kills did not land in play")
if during * 4 < trials * 3:
    fail(f"only {during} of {trials} kills came after the first write: they did not land in play")
print(f"{trials} trials, {ended} of them ended before the kill, {during} killed or ended after writes began; {written} settings writes logged, "
      f"{killed_mid_write} files one write ahead of the log; "
      f"final files {current}")
if failures:
    sys.exit(f"FAIL: {len(failures)} of {trials} trials")
print("PASS: settings whole after every SIGKILL")
