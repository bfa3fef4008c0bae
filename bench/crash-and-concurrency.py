#!/usr/bin/env python3
"""Saves and cancellations killed at random points, and several at once.

Runs session scripts of the program (tests/module/scripts) that save new
despatches with location, batch and serial rows, edit one and cancel it:

- kills: one session at a time on a fresh copy of the database, killed with
  SIGKILL after a random delay within its usual running time;
- rounds: all the sessions at once on one database file, one of them killed
  at a random moment.

After every kill and every round the database must hold together: integrity,
stock by location, batch and serial number equal to the movements
(tests/module/scripts/stock-invariant.sql), movement records equal to the
lines, no header without lines, no invoice with two live despatches, every
live despatch's invoice marked. Prints the kills tried and held; exits 1 at
the first broken database (kept for a look), 2 for a usage error.

    bench/crash-and-concurrency.py BUILD_DIR [--kills N] [--rounds N] [--seed N]
"""

import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "..", "tests", "module", "scripts")
SESSIONS = ["breakdowns-new-1002", "breakdowns-batches-1005", "breakdowns-edit-move", "breakdowns-batches-2003"]

CHECKS = [
    ("a header without lines",
     "SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader h WHERE NOT EXISTS (SELECT 1 FROM "
     "MEiSpecialDespatchToShopdetail d WHERE d.ddGodownid = h.dhGodownID AND d.ddDespatchid = h.dhDespatchID)"),
    ("an invoice despatched twice",
     "SELECT COUNT(*) FROM (SELECT 1 FROM MEiSpecialDespatchToShopheader WHERE dhcancelled = 0 "
     "GROUP BY dhIssueNoteID, dhShopID HAVING COUNT(*) > 1)"),
    ("a live despatch whose invoice is still offered",
     "SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader h INNER JOIN losSpecialInvoiceDetail d "
     "ON d.idInvoiceID = h.dhIssueNoteID AND d.idShopid = h.dhShopID AND d.idGodownid = h.dhGodownID "
     "WHERE h.dhcancelled = 0 AND d.reqqty > 0 AND d.despatch = 0"),
]


def tsql_collation(a, b):
    """SQL Server's default collation as the backend registers it: case and trailing blanks ignored."""
    a, b = a.rstrip(" ").lower(), b.rstrip(" ").lower()
    return (a > b) - (a < b)


def open_database(path):
    db = sqlite3.connect(path, timeout=30)
    db.create_collation("TSQL", tsql_collation)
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


def broken(path):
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
                return "stock disagrees with its movements: " + repr(row)
        for what, sql in CHECKS:
            if db.execute(sql).fetchone()[0] != 0:
                return what
        return None
    finally:
        db.close()


def start(despatch, database, session, work):
    args, _ = directives(session)
    env = dict(os.environ, DESPATCH_COMPONENT_REGISTRY=os.path.join(work, "components.registry"),
               DESPATCH_ERROR_LOG=os.path.join(work, "errors.log"), XDG_CACHE_HOME=os.path.join(work, "cache"),
               QT_QPA_PLATFORM="offscreen")
    return subprocess.Popen([despatch, "--db", database] + args + ["--script", os.path.join(SCRIPTS, session + ".txt")],
                            cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--seed", type=int, default=1)
    options = parser.parse_args()
    despatch = os.path.abspath(os.path.join(options.build, "bin", "despatch"))
    if not os.access(despatch, os.X_OK):
        print(f"no {despatch}: build the program first", file=sys.stderr)
        return 2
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
    problem = broken(pristine)
    if problem:
        print(f"the database the runs start from is broken: {problem}", file=sys.stderr)
        return 1

    # How long each session runs uncut: the kills fall inside that.
    durations = {}
    for session in SESSIONS:
        database = os.path.join(work, "timing.db")
        shutil.copy(pristine, database)
        begun = time.monotonic()
        start(despatch, database, session, work).wait()
        durations[session] = time.monotonic() - begun

    database = os.path.join(work, "suite.db")
    held = 0
    for kill in range(options.kills):
        session = chance.choice(SESSIONS)
        shutil.copy(pristine, database)
        for suffix in ("-journal", "-wal"):
            if os.path.exists(database + suffix):
                os.remove(database + suffix)
        process = start(despatch, database, session, work)
        time.sleep(chance.uniform(0, durations[session]))
        process.send_signal(signal.SIGKILL)
        process.wait()
        problem = broken(database)
        if problem:
            print(f"kill {kill + 1} ({session}): {problem}; database kept in {work}", file=sys.stderr)
            return 1
        held += 1
    print(f"{options.kills} SIGKILLs during saves, edits and cancellations: {held} held")

    for round_no in range(options.rounds):
        shutil.copy(pristine, database)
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
        problem = broken(database)
        if problem:
            print(f"round {round_no + 1}: {problem}; database kept in {work}", file=sys.stderr)
            return 1
    print(f"{options.rounds} rounds of {len(SESSIONS)} sessions at once on one file, one killed in each: all held")
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
