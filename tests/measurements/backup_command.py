#!/usr/bin/env python3
"""zelvora --backup as cron or a backup tool meets it: the built program copied into a program
folder of its own with its data files, run with no display, its copy compared byte for byte.

    backup_command.py <zelvora>
"""

import fcntl
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

zelvora = sys.argv[1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def environment():
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    return env


def run(*args, prog=None):
    return subprocess.run([prog or program, *args], capture_output=True, text=True, encoding="utf-8",
                          errors="surrogateescape", env=environment(), timeout=60)


def place_program(folder):
    path = os.path.join(folder, "zelvora")
    try:
        os.link(zelvora, path)
    except OSError:
        shutil.copy2(zelvora, path)
    return path


FILES = {"users.dat": b"\x03Ann" + bytes(77), "dbunit.dat": bytes(range(136)) * 3,
         "zelvora.ini": b"[Options]\r\nCurrentUser=Ann\r\n", "FoodLib/food.lib": b"\x05Apple" + bytes(63)}


def read(path):
    with open(path, "rb") as f:
        return f.read()


work = tempfile.mkdtemp(prefix="backup-command-", dir=os.getcwd())
try:
    program = place_program(work)
    os.mkdir(os.path.join(work, "FoodLib"))
    for name, data in FILES.items():
        with open(os.path.join(work, name), "wb") as f:
            f.write(data)

    target = os.path.join(work, "copies", "nightly")
    result = run("--backup", target)
    check(result.returncode == 0, f"backup: exit {result.returncode}, {result.stderr!r}")
    check(result.stdout == f'Backed up 4 files to "{target}"\n', f"backup: says {result.stdout!r}")
    for name, data in FILES.items():
        check(os.path.exists(os.path.join(target, name)) and read(os.path.join(target, name)) == data,
              f"backup: {name} copied")
    check(sorted(os.listdir(target)) == ["FoodLib", "dbunit.dat", "users.dat", "zelvora.ini"],
          f"backup: nothing else left: {os.listdir(target)}")
    # A copy of its own: "Ok" appends to dbunit.dat in place, which must not reach the backup.
    check(os.stat(os.path.join(target, "dbunit.dat")).st_ino != os.stat(os.path.join(work, "dbunit.dat")).st_ino,
          "backup: dbunit.dat is a copy, not a link")

    # Under the data folder's lock, as every change of a running window: it waits for one.
    folder_fd = os.open(work, os.O_RDONLY)
    fcntl.flock(folder_fd, fcntl.LOCK_EX)
    with open(os.path.join(work, "dbunit.dat"), "ab") as f:
        f.write(bytes(136))
    threading.Timer(1.0, lambda: fcntl.flock(folder_fd, fcntl.LOCK_UN)).start()
    started = time.monotonic()
    result = run("--backup", target)
    waited = time.monotonic() - started
    os.close(folder_fd)
    check(result.returncode == 0 and waited >= 0.9, f"beside a change: exit {result.returncode}, waited {waited:.2f}s")
    check(read(os.path.join(target, "dbunit.dat")) == FILES["dbunit.dat"] + bytes(136), "a second backup replaces the copy")

    def fails(what, args, stderr_has, status=1, prog=None):
        result = run(*args, prog=prog)
        check(result.returncode == status, f"{what}: exit {result.returncode}, {status} expected, {result.stderr!r}")
        check(result.stdout == "", f"{what}: stdout {result.stdout!r}")
        check(stderr_has in result.stderr, f"{what}: stderr {result.stderr!r} lacks {stderr_has!r}")

    before = {name: read(os.path.join(work, name)) for name in FILES}
    fails("the data folder itself", ["--backup", os.path.join(work, "FoodLib", "..")], "the data folder itself")
    check(before == {name: read(os.path.join(work, name)) for name in FILES}, "the data folder itself: unchanged")
    fails("no folder", ["--backup"], "--backup", status=2)
    fails("with --export-csv", ["--backup", target, "--export-csv", "x.csv"], "--backup goes alone", status=2)
    fails("with --user", ["--backup", target, "--user", "Ann Lee"], "--backup goes alone", status=2)
    fails("with --import-csv", ["--backup", target, "--import-csv", "x.csv"], "--backup goes alone", status=2)
    fails("twice", ["--backup", target, "--backup", target], "more than once", status=2)
    blocked = os.path.join(work, "a-file")
    open(blocked, "wb").close()
    fails("a file in the way", ["--backup", os.path.join(blocked, "sub")], "cannot back up to")
    fails("escape in the name", ["--backup", os.path.join(blocked, "x\x1b[31m")], "x\\x1b[31m")

    empty = os.path.join(work, "empty")
    os.mkdir(empty)
    fails("no data files", ["--backup", os.path.join(work, "none")], f'no data files in "{empty}"',
          prog=place_program(empty))
    check(not os.path.exists(os.path.join(work, "none")), "no data files: no folder made")

    result = run("--help")
    check(result.returncode == 0 and "--backup <folder>" in result.stdout, f"--help: {result.stdout!r}")
finally:
    shutil.rmtree(work, ignore_errors=True)

if failures:
    sys.exit(f"{len(failures)} checks failed")
print("all checks passed")
