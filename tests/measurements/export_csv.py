#!/usr/bin/env python3
"""zelvora --export-csv as another program meets it: the built program copied into a program
folder of its own with users.dat and dbunit.dat written here, run with no display at all, and its
file read back with Python's csv module and compared field by field with the records.

    export_csv.py <zelvora> <version>
"""

import csv
import datetime
import io
import math
import os
import shutil
import socket
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from zelvora_files import check, day_record, environment, failures, run_on_terminal, user_record  # noqa: E402

zelvora, version = sys.argv[1], sys.argv[2]


# name, height, weight, ideal weight, fat, density, calories, record date
RECORDS = [
    ('Ann O"Neil, Jr', 165.5, 58.25, 0.1 + 0.2, 1.0 / 3.0, 1063.4, 1800.0, 45292.0),
    ("Bob Ray", 182.0, 80.0, 75.1, 21.2, 1055.6666666666667, 2.5e6, 45293.5),
    ('ANN o"NEIL, JR', 165.0, 57.9, 56.0, 18.3, 1061.0, 1e-300, 45294.0),
    ("José Peña", 170.0, 70.1, math.nan, math.inf, -math.inf, 2000.0, 45295.0),
    ("JOSÉ PEÑA", 171.0, 71.0, 60.0, 20.0, 1050.0, 2100.0, math.nan),
    ("Zed Nobody", 150.0, 50.0, 48.0, 25.0, 1040.0, 0.0, -1.25),
    ("Line\r\nBreak", 160.0, 60.0, 55.0, 22.0, 1045.0, 1500.0, 2958465.0),
]


def iso_date(value):
    if math.isnan(value):
        return ""
    return (datetime.date(1899, 12, 30) + datetime.timedelta(days=math.trunc(value))).isoformat()


def run(*args, prog=None):
    return subprocess.run([prog or program, *args], capture_output=True, text=True, encoding="utf-8",
                          errors="surrogateescape", env=environment(), timeout=30)


def read_back(path, expected_records, what):
    raw = open(path, "rb").read()
    try:
        raw.decode("utf-8")
    except UnicodeDecodeError:
        check(False, f"{what}: not UTF-8")
    check(raw.count(b"\n") == raw.count(b"\r\n") and raw.endswith(b"\r\n"), f"{what}: lines end in CRLF")
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    check(rows[0] == ["user", "date", "height_cm", "weight_kg", "ideal_weight_kg", "fat_percent",
                      "density_kg_m3", "calories"], f"{what}: header {rows[0]}")
    check(len(rows) - 1 == len(expected_records), f"{what}: {len(rows) - 1} rows, {len(expected_records)} expected")
    for row, record in zip(rows[1:], expected_records):
        name, *figures, date = record
        check(len(row) == 8, f"{what}: {row} has 8 fields")
        check(row[0] == name, f"{what}: user {row[0]!r} is {name!r}")
        check(row[1] == iso_date(date), f"{what}: date {row[1]!r} of {name!r} is {iso_date(date)!r}")
        for field, value in zip(row[2:], figures):
            if math.isfinite(value):
                check(field != "" and float(field) == value, f"{what}: {field!r} reads back as {value!r}")
            else:
                check(field == "", f"{what}: {value} is written as an empty field, not {field!r}")


work = tempfile.mkdtemp(prefix="export-csv-", dir=os.getcwd())
try:
    # The data files are read from the program's own folder, so the program gets one of its own.
    def place_program(folder):
        path = os.path.join(folder, "zelvora")
        try:
            os.link(zelvora, path)
        except OSError:
            shutil.copy2(zelvora, path)
        return path

    program = place_program(work)
    with open(os.path.join(work, "users.dat"), "wb") as f:
        for first, last in (("Ann", 'O"Neil, Jr'), ("Bob", "Ray"), ("José", "Peña")):
            f.write(user_record(first, last))
    dbunit = os.path.join(work, "dbunit.dat")
    with open(dbunit, "wb") as f:
        for number, record in enumerate(RECORDS, 1):
            f.write(day_record(number, *record))
    stored = open(dbunit, "rb").read()

    out = os.path.join(work, "all.csv")
    result = run("--export-csv", out)
    check(result.returncode == 0, f"every user: exit {result.returncode}, {result.stderr}")
    check(result.stdout == f'Exported {len(RECORDS)} records to "{out}"\n', f"every user: says {result.stdout!r}")
    check(result.stderr == "", f"every user: stderr {result.stderr!r}")
    read_back(out, RECORDS, "every user")

    # Letter case a-z ignored, as the records view lists; É is not a-z.
    for name, expected in (('ann o"neil, jr', [RECORDS[0], RECORDS[2]]), ("José Peña", [RECORDS[3]])):
        out = os.path.join(work, "one.csv")
        result = run("--export-csv", out, "--user", name)
        check(result.returncode == 0, f"--user {name}: exit {result.returncode}, {result.stderr}")
        noun = "record" if len(expected) == 1 else "records"
        check(result.stdout == f'Exported {len(expected)} {noun} to "{out}"\n', f"--user {name}: says {result.stdout!r}")
        read_back(out, expected, f"--user {name}")

    def fails(what, args, stderr_has, status=1):
        result = run(*args)
        check(result.returncode == status, f"{what}: exit {result.returncode}, {status} expected")
        check(result.stdout == "", f"{what}: stdout {result.stdout!r}")
        check(stderr_has in result.stderr, f"{what}: stderr {result.stderr!r} lacks {stderr_has!r}")

    out = os.path.join(work, "none.csv")
    fails("unknown user", ["--export-csv", out, "--user", "Cleo Park"], 'no user named "Cleo Park"')
    check(not os.path.exists(out), "unknown user: no file")
    fails("missing folder", ["--export-csv", os.path.join(work, "missing", "x.csv")], "cannot write")
    fails("a data file", ["--export-csv", dbunit], "cannot write")
    check(open(dbunit, "rb").read() == stored, "a data file: dbunit.dat unchanged")
    fails("mistyped option", ["--exprot-csv", out], "exprot-csv", status=2)
    fails("no file", ["--user", "Bob Ray"], "--export-csv", status=2)
    # Whatever its dashes, an unknown option never opens the window (which would need a display).
    fails("one dash", ["-export-csv", out], 'unknown option "-export-csv"', status=2)
    fails("a stray word", ["export", out], 'unexpected argument "export"', status=2)
    check(not os.path.exists(out), "failures write no file")

    # A person's text reaches the terminal quoted, its control characters shown, not obeyed.
    fails("escape sequence in a user name", ["--export-csv", out, "--user", "\x1b[2J\x1b]0;x\x07Ann"],
          'no user named "\\x1b[2J\\x1b]0;x\\x07Ann"')
    fails("escape sequence in an option", ["--\x1b[2J"], "'\\x1b[2J'", status=2)
    result = run("--export-csv", os.path.join(work, "missing", "a\x1b[31m.csv"))
    check("\x1b" not in result.stderr and "a\\x1b[31m.csv" in result.stderr, f"escape in a file name: {result.stderr!r}")

    # A name that is not UTF-8 would be written under another name: refused, nothing written.
    raw_name = os.path.join(work.encode(), b"caf\xe9.csv")
    result = subprocess.run([program, b"--export-csv", raw_name], capture_output=True, env=environment(), timeout=30)
    check(result.returncode == 2 and b'caf\\xe9.csv' in result.stderr,
          f"name not UTF-8: exit {result.returncode}, {result.stderr!r}")
    check(not [name for name in os.listdir(work.encode()) if name.startswith(b"caf")],
          f"name not UTF-8: a file was written: {os.listdir(work.encode())}")

    # "-": the CSV on standard output, the count on standard error.
    result = run("--export-csv", "-", "--user", "Bob Ray")
    check(result.returncode == 0, f"to stdout: exit {result.returncode}, {result.stderr!r}")
    check(result.stderr == "Exported 1 record to standard output\n", f"to stdout: stderr {result.stderr!r}")
    rows = list(csv.reader(io.StringIO(result.stdout, newline="")))
    check(len(rows) == 2 and rows[1][0] == "Bob Ray" and rows[1][2] == "182", f"to stdout: {rows!r}")

    # A long export shows a one-line progress on a terminal, rewritten in place and taken away at
    # the end; nothing at all when standard error is no terminal.
    big = os.path.join(work, "big")
    os.makedirs(big)
    big_program = place_program(big)
    with open(os.path.join(big, "users.dat"), "wb") as f:
        f.write(user_record("Bob", "Ray"))
    with open(os.path.join(big, "dbunit.dat"), "wb") as f:
        f.write(b"".join(day_record(n, "Bob Ray", 180.0, 80.5, 75.1, 21.2, 1055.5, 2000.0, 40000.0 + n)
                         for n in range(1, 60001)))
    big_out = os.path.join(big, "big.csv")
    result = run("--export-csv", big_out, prog=big_program)
    check(result.returncode == 0 and result.stderr == "", f"long export, no terminal: {result.returncode} {result.stderr!r}")
    returncode, said, seen = run_on_terminal([big_program, "--export-csv", big_out])
    check(returncode == 0 and said.startswith(b"Exported 60000 records"), f"terminal: exit {returncode}, {said!r}")
    check(b"\rExporting to " in seen and b"%" in seen and seen.endswith(b"\r\x1b[K") and b"\n" not in seen,
          f"terminal: progress {seen[-200:]!r}")
    check(not os.path.exists(os.path.join(work, "-")), "to stdout: a file named -")

    # Reading needs no write access: a dbunit.dat nobody may write, root included (immutable).
    users_dat = os.path.join(work, "users.dat")
    if subprocess.run(["chattr", "+i", dbunit, users_dat], capture_output=True).returncode == 0:
        try:
            result = run("--export-csv", "-", "--user", "bob ray")
            check(result.returncode == 0 and len(result.stdout.splitlines()) == 2,
                  f"read-only data files: exit {result.returncode}, {result.stderr!r}")
        finally:
            subprocess.run(["chattr", "-i", dbunit, users_dat], capture_output=True)
    else:
        os.chmod(dbunit, 0o444)
        os.chmod(users_dat, 0o444)
        result = run("--export-csv", "-", "--user", "bob ray")
        check(result.returncode == 0, f"read-only data files: exit {result.returncode}, {result.stderr!r}")
        os.chmod(dbunit, 0o644)
        os.chmod(users_dat, 0o644)

    # A data folder whose name holds an escape sequence, and a pipe for dbunit.dat: the reason,
    # which names the file too, reaches the terminal escaped.
    odd = os.path.join(work, "e\x1b[31mz")
    os.makedirs(os.path.join(odd, "FoodLib"))
    place_program(odd)
    os.mkfifo(os.path.join(odd, "dbunit.dat"))
    result = run("--export-csv", out, prog=os.path.join(odd, "zelvora"))
    check(result.returncode == 1 and "\x1b" not in result.stderr and "not a plain file" in result.stderr,
          f"pipe in an odd folder: exit {result.returncode}, {result.stderr!r}")

    # Saving onto what is not a plain file must leave it in place.
    fifo = os.path.join(work, "fifo")
    os.mkfifo(fifo)
    folder = os.path.join(work, "folder.csv")
    os.mkdir(folder)
    for target, kind, is_kind in ((fifo, "FIFO", stat.S_ISFIFO), (folder, "folder", stat.S_ISDIR)):
        result = run("--export-csv", target)
        left = is_kind(os.lstat(target).st_mode)
        check(result.returncode == 1 and left, f"onto a {kind}: exit {result.returncode}, still a {kind}: {left}")

    # A length byte over the field's 60 characters: the name is read as the stores read it, and
    # its zero padding is no part of it.
    damaged = os.path.join(work, "damaged")
    os.mkdir(damaged)
    place_program(damaged)
    record = bytearray(day_record(1, "Bob Ray", 182.0, 80.0, 75.0, 21.0, 1055.0, 2000.0, 45293.0))
    record[0] = 200
    with open(os.path.join(damaged, "dbunit.dat"), "wb") as f:
        f.write(bytes(record))
    result = run("--export-csv", "-", prog=os.path.join(damaged, "zelvora"))
    check(result.returncode == 0 and "\0" not in result.stdout, f"length byte 200: {result.stdout!r}")
    check(result.stdout.splitlines()[1:2] != [] and result.stdout.splitlines()[1].startswith("Bob Ray,2024-01-02,"), f"length byte 200: {result.stdout!r}")

    # No dbunit.dat, or no folder at all: nothing to export, which is said; an empty file is an empty export.
    os.remove(os.path.join(damaged, "dbunit.dat"))
    result = run("--export-csv", out, prog=os.path.join(damaged, "zelvora"))
    check(result.returncode == 1 and f'no day records in "{damaged}"' in result.stderr,
          f"no dbunit.dat: exit {result.returncode}, {result.stderr!r}")
    check(not os.path.exists(out), "no dbunit.dat: no file")
    open(os.path.join(damaged, "dbunit.dat"), "wb").close()
    result = run("--export-csv", out, prog=os.path.join(damaged, "zelvora"))
    check(result.returncode == 0 and result.stdout == f'Exported 0 records to "{out}"\n',
          f"empty dbunit.dat: exit {result.returncode}, {result.stdout!r} {result.stderr!r}")
    os.remove(out)

    result = run("--help")
    check(result.returncode == 0 and "--export-csv <file>" in result.stdout and "--user <name>" in result.stdout,
          f"--help: exit {result.returncode}, {result.stdout!r}")
    result = run("--version")
    check(result.returncode == 0 and result.stdout == f"Zelvora {version}\n", f"--version: {result.stdout!r}")

    # A dbunit.dat that cannot be opened, even by root: a socket in its place.
    os.remove(dbunit)
    sock = socket.socket(socket.AF_UNIX)
    here = os.getcwd()
    os.chdir(work)  # a socket's path is short; the folder's may not be
    sock.bind("dbunit.dat")
    os.chdir(here)
    try:
        fails("unreadable dbunit.dat", ["--export-csv", out], f'cannot read "{dbunit}"')
    finally:
        sock.close()
    check(not os.path.exists(out), "unreadable dbunit.dat: no file")
finally:
    shutil.rmtree(work, ignore_errors=True)

if failures:
    sys.exit(f"{len(failures)} checks failed")
print("all checks passed")
