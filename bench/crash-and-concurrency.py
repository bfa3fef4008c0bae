#!/usr/bin/env python3
"""Saves and cancellations killed at random points and at every write, and several at once.

Runs session scripts of the program (tests/module/scripts) that save new
despatches with location, batch and serial rows, edit one and cancel
despatches with and without such rows, in both godowns:

- kills: one session at a time on a fresh copy of the database, killed with
  SIGKILL after a random delay within its usual running time;
- writes: one save and one cancellation (and a save in godown 2) run under
  strace, which counts the session's writes, truncations, syncs and deletes
  of the database and its log; then each session again for every one of
  those calls, killed with SIGKILL as it makes that call (--write-step N
  takes every Nth). Skipped, with a message, where strace is missing or
  cannot trace;
- rounds: all the sessions at once on one database file, one of them killed
  at a random moment.

After every kill and every round the database must hold together:
integrity, every invariant of tests/module/scripts/stock-invariant.sql
(stock by location, batch and serial number equal to the arrivals and
issues, movement records and issue details equal to the lines, no header
without lines, no invoice with two live despatches, every live despatch's
invoice marked), and stock plus what despatches hold unchanged for every
godown and item. Prints the kills tried and held; exits 1 at the first
broken database (kept for a look), 2 for a usage error, 77 when only the
kills at every write were asked for and strace cannot run.

    bench/crash-and-concurrency.py BUILD_DIR [--kills N] [--rounds N] [--seed N]
                                   [--write-step N] [--no-writes]
"""

import argparse
import collections
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "..", "tests", "module", "scripts")
SAVES = ["breakdowns-new-1002", "breakdowns-batches-1005", "breakdowns-edit-move", "breakdowns-batches-2003"]
CANCELLATIONS = ["cancel-breakdowns", "cancel-godown2"]
SESSIONS = SAVES + CANCELLATIONS
# Killed at every write: a save with location and batch rows, the
# cancellation of a despatch with location, batch and serial rows, and a
# save in godown 2, which keeps no locations.
WRITE_SESSIONS = ["breakdowns-new-1002", "cancel-breakdowns", "breakdowns-batches-2003"]
WRITE_CALLS = ["write", "pwrite64", "writev", "pwritev", "ftruncate", "fsync", "fdatasync", "unlink"]

# Stock plus what live despatches hold, by godown and item: no save, edit or
# cancellation may change it, whole or not at all.
HELD_STOCK = (
    "SELECT g, i, printf('%.3f', SUM(q)) FROM (SELECT gstGodownId g, gstItemId i, gstStock q FROM loiGodownStock "
    "UNION ALL SELECT gsmGodownId, gsmItemId, gsmQty FROM loiGodownStockMovement WHERE gsmInterfaceId = 5009) "
    "GROUP BY g, i")


def tsql_collation(a, b):
    """SQL Server's default collation as the backend registers it: case and trailing blanks ignored."""
    a, b = a.rstrip(" ").lower(), b.rstrip(" ").lower()
    return (a > b) - (a < b)


# The running-number indexes (schema/RunningNumberIndexes.h) are made of the
# backend's text functions, and the integrity check works their keys out
# again. These give the backend's values for the numbers there are: empty,
# a prefix, a prefix and a whole number, or text that is no number.
def tsql_len(s):
    return None if s is None else len(s.rstrip(" "))


def tsql_right(s, n):
    return None if s is None or n is None else (s[len(s) - n:] if n > 0 else "")


def tsql_substring(s, start, n):
    return None if s is None else s[max(start - 1, 0):max(start - 1 + n, 0)]


def tsql_isnumeric(s):
    return int(s is not None and re.fullmatch(r"\s*[-+]?(\d+\.?\d*|\.\d+)\s*", s) is not None)


def tsql_int(s):
    return None if s is None else int(s)


def open_database(path):
    db = sqlite3.connect(path, timeout=30)
    db.create_collation("TSQL", tsql_collation)
    for function in (tsql_len, tsql_right, tsql_substring, tsql_isnumeric, tsql_int):
        db.create_function(function.__name__, function.__code__.co_argcount, function, deterministic=True)
    return db


def directives(session):
    args, setup = [], []
    with open(os.path.join(SCRIPTS, session + ".txt"), encoding="utf-8") as script:
        for line in script:
            if line.startswith("# args: "):
                args += line[len("# args: "):].split()
            elif line.startswith("# setup: "):
                setup.append(line[len("# setup: "):].strip())
    return args, setup


def held_stock(path):
    db = open_database(path)
    try:
        return db.execute(HELD_STOCK).fetchall()
    finally:
        db.close()


def broken(path, baseline):
    """What is wrong with the database, or None."""
    db = open_database(path)
    try:
        result = db.execute("PRAGMA integrity_check").fetchone()[0]
        if result != "ok":
            return "integrity_check: " + result
        with open(os.path.join(SCRIPTS, "stock-invariant.sql"), encoding="utf-8") as f:
            text = "\n".join(line for line in f if not line.lstrip().startswith("--"))
        for statement in filter(None, (s.strip() for s in text.split(";"))):
            row = db.execute(statement).fetchone()
            if row:
                return "an invariant is broken: " + repr(row)
        if db.execute(HELD_STOCK).fetchall() != baseline:
            return "stock plus what despatches hold changed"
        return None
    finally:
        db.close()


def start(despatch, database, session, work, wrapper=()):
    args, _ = directives(session)
    env = dict(os.environ, DESPATCH_COMPONENT_REGISTRY=os.path.join(work, "components.registry"),
               DESPATCH_ERROR_LOG=os.path.join(work, "errors.log"), XDG_CACHE_HOME=os.path.join(work, "cache"),
               QT_QPA_PLATFORM="offscreen")
    return subprocess.Popen(list(wrapper) + [despatch, "--db", database] + args + ["--script", os.path.join(SCRIPTS, session + ".txt")],
                            cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def fresh(pristine, database):
    for suffix in ("", "-journal", "-wal", "-shm"):
        if os.path.exists(database + suffix):
            os.remove(database + suffix)
    shutil.copy(pristine, database)


def usable_strace():
    """The strace program and None, or None and why it cannot be used."""
    strace = shutil.which("strace")
    if not strace:
        return None, "strace is not installed (scripts/install-deps installs it)"
    trial = subprocess.run([strace, "-qq", "-o", os.devnull, "true"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True)
    if trial.returncode != 0:
        return None, "strace cannot trace here: " + trial.stderr.strip()
    return strace, None


def traced(strace, database, *options):
    """strace watching the calls on the database and its logs only."""
    paths = []
    for suffix in ("", "-journal", "-wal"):
        paths += ["-P", database + suffix]
    return [strace, "-f", "-qq"] + paths + list(options)


def writes_of(strace, despatch, pristine, database, session, work):
    """How many of each write call the session makes on the database, in its busiest thread."""
    log = os.path.join(work, "writes.log")
    fresh(pristine, database)
    start(despatch, database, session, work,
          traced(strace, database, "-o", log, "-e", "trace=" + ",".join(WRITE_CALLS))).wait()
    per_thread = collections.Counter()
    with open(log, encoding="utf-8", errors="replace") as trace:
        for line in trace:
            found = re.match(r"(\d+)\s+(\w+)\(", line)
            if found and found.group(2) in WRITE_CALLS:
                per_thread[found.groups()] += 1
    calls = {}
    for (_, call), count in per_thread.items():
        calls[call] = max(calls.get(call, 0), count)
    return calls


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--write-step", type=int, default=1, help="kill at every Nth write only")
    parser.add_argument("--no-writes", action="store_true", help="no kills at every write")
    options = parser.parse_args()
    despatch = os.path.abspath(os.path.join(options.build, "bin", "despatch"))
    if not os.access(despatch, os.X_OK) or options.write_step < 1:
        print(f"no {despatch}: build the program first" if options.write_step >= 1 else "--write-step must be 1 or more",
              file=sys.stderr)
        return 2
    strace, why_not = (None, "not asked for") if options.no_writes else usable_strace()
    if strace is None and not options.no_writes and options.kills == 0 and options.rounds == 0:
        print(f"kills at every write skipped: {why_not}")
        return 77
    chance = random.Random(options.seed)
    work = tempfile.mkdtemp(prefix="despatch-crash-")
    pristine = os.path.join(work, "pristine.db")
    subprocess.run([despatch, "init", "--db", pristine], check=True, stdout=subprocess.DEVNULL)
    db = open_database(pristine)
    for session in SESSIONS:
        for statement in directives(session)[1]:
            db.executescript(statement)
    db.commit()
    db.close()
    baseline = held_stock(pristine)
    problem = broken(pristine, baseline)
    if problem:
        print(f"the database the runs start from is broken: {problem}", file=sys.stderr)
        return 1
    database = os.path.join(work, "suite.db")

    # How long each session runs uncut: the random kills fall inside that.
    durations = {}
    for session in SESSIONS:
        fresh(pristine, database)
        begun = time.monotonic()
        start(despatch, database, session, work).wait()
        durations[session] = time.monotonic() - begun

    held = collections.Counter()
    for kill in range(options.kills):
        session = chance.choice(SESSIONS)
        fresh(pristine, database)
        process = start(despatch, database, session, work)
        time.sleep(chance.uniform(0, durations[session]))
        process.send_signal(signal.SIGKILL)
        process.wait()
        problem = broken(database, baseline)
        if problem:
            print(f"kill {kill + 1} ({session}): {problem}; database kept in {work}", file=sys.stderr)
            return 1
        held[session in CANCELLATIONS] += 1
    if options.kills:
        print(f"{options.kills} SIGKILLs at random moments ({held[False]} of saves and edits, {held[True]} of "
              f"cancellations): {options.kills} held")

    if strace is None:
        if not options.no_writes:
            print(f"kills at every write skipped: {why_not}")
    else:
        for session in WRITE_SESSIONS:
            calls = writes_of(strace, despatch, pristine, database, session, work)
            tried = killed = 0
            for call, count in sorted(calls.items()):
                for nth in range(1, count + 1, options.write_step):
                    fresh(pristine, database)
                    process = start(despatch, database, session, work,
                                    traced(strace, database, "-o", os.devnull, "-e", "trace=" + call,
                                           "-e", f"inject={call}:signal=KILL:when={nth}"))
                    process.wait()
                    tried += 1
                    killed += process.returncode in (-signal.SIGKILL, 128 + signal.SIGKILL)
                    problem = broken(database, baseline)
                    if problem:
                        print(f"{session} killed at its {call} number {nth}: {problem}; database kept in {work}",
                              file=sys.stderr)
                        return 1
            made = ", ".join(f"{count} {call}" for call, count in sorted(calls.items()))
            print(f"{session}: {made}; killed at {tried} of them ({killed} died there): {tried} held")

    for round_no in range(options.rounds):
        fresh(pristine, database)
        processes = [start(despatch, database, session, work) for session in SESSIONS]
        victim = chance.choice(processes)
        time.sleep(chance.uniform(0, max(durations.values())))
        if victim.poll() is None:
            victim.send_signal(signal.SIGKILL)
        for process in processes:
            try:
                process.wait(timeout=120)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        problem = broken(database, baseline)
        if problem:
            print(f"round {round_no + 1}: {problem}; database kept in {work}", file=sys.stderr)
            return 1
    if options.rounds:
        print(f"{options.rounds} rounds of {len(SESSIONS)} sessions at once on one file ({len(SAVES)} saving or "
              f"editing, {len(CANCELLATIONS)} cancelling), one killed in each: all held")
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
