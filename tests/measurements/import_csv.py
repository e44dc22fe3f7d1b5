#!/usr/bin/env python3
"""zelvora --import-csv as a person meets it: the built program copied into program folders of its
own, run with no display. Export, import into a folder without day records, export again gives
the same bytes; another tracker's file goes to the profile --user names; --dry-run writes nothing;
the counts it prints and its exit statuses; a progress line only on a terminal.

    import_csv.py <zelvora>
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from zelvora_files import check, day_record, environment, failures, run_on_terminal, user_record  # noqa: E402

zelvora = sys.argv[1]


# A household's records as the daily input leaves them: figures by its formulas, names in the
# letter case typed, awkward names quoted in the CSV.
PEOPLE = [("Ann", 'O"Neil, Jr', 1, 32874.0), ("Bob", "Ray", 0, 29221.0), ("José", "Peña", 0, 30000.0)]
records = []
for i in range(3000):
    first, last, gender, _ = PEOPLE[i % 3]
    name = f"{first} {last}"
    if i % 7 == 0:  # typed in capitals: a-z only count as the same letters
        name = "".join(c.upper() if "a" <= c <= "z" else c for c in name)
    height = 150.0 + (i % 3) * 15 + (i % 11) * 0.5
    weight = round(55 + (i % 3) * 12 + ((i * 37) % 50) / 10, 1)
    age = 30 + (i % 3)
    ideal = ((3 * height - 450) + age) * (0.225 if gender else 0.25) + (40.4 if gender else 45)
    fat = (weight - ideal) / weight * 100 + (22 if gender else 15)
    density = 8.9 * fat + (100 - fat) * 11
    records.append((name, height, weight, ideal, fat, density, float(1400 + (i * 10) % 2000),
                    float(44000 + i // 3)))
USERS = b"".join(user_record(f, l, g, b) for f, l, g, b in PEOPLE)


def folder(name, users=USERS, days=None):
    path = os.path.join(work, name)
    os.makedirs(path)
    program = os.path.join(path, "zelvora")
    try:
        os.link(zelvora, program)
    except OSError:
        shutil.copy2(zelvora, program)
    if users is not None:
        open(os.path.join(path, "users.dat"), "wb").write(users)
    if days is not None:
        open(os.path.join(path, "dbunit.dat"), "wb").write(days)
    return path


def run(place, *args, stdin=None):
    return subprocess.run([os.path.join(place, "zelvora"), *args], capture_output=True, text=True,
                          encoding="utf-8", errors="surrogateescape", env=environment(), timeout=60,
                          input=stdin)


def data_files(place):
    out = {}
    for name in ("users.dat", "dbunit.dat"):
        path = os.path.join(place, name)
        if os.path.exists(path):
            st = os.stat(path)
            out[name] = (open(path, "rb").read(), st.st_mtime_ns, st.st_ino)
    return out


work = tempfile.mkdtemp(prefix="import-csv-", dir=os.getcwd())
try:
    days = b"".join(day_record(n, *r) for n, r in enumerate(records, 1))
    source = folder("source", days=days)
    exported = os.path.join(work, "all.csv")
    result = run(source, "--export-csv", exported)
    check(result.returncode == 0, f"export: {result.returncode} {result.stderr}")
    first_export = open(exported, "rb").read()

    # Into a folder with the profiles and no day records.
    target = folder("target")
    result = run(target, "--import-csv", exported)
    n = len(records)
    check(result.returncode == 0, f"import: exit {result.returncode}, {result.stderr}")
    check(result.stdout == f'Read {n} rows from "{exported}": {n} new, 0 duplicates skipped, 0 not understood\n'
          f'Imported {n} records into "{os.path.join(target, "dbunit.dat")}"\n', f"import says {result.stdout!r}")
    check(result.stderr == "", f"import: stderr {result.stderr!r} (no progress when it is no terminal)")
    again = os.path.join(work, "again.csv")
    result = run(target, "--export-csv", again)
    check(result.returncode == 0, "export again")
    check(open(again, "rb").read() == first_export, "export, import, export gives the same bytes")
    check(open(os.path.join(target, "dbunit.dat"), "rb").read() == days, "the same dbunit.dat, record numbers too")
    users = open(os.path.join(target, "users.dat"), "rb").read()
    counts = [struct.unpack_from("<i", users, 80 * i + 72)[0] for i in range(3)]
    check(counts == [1000, 1000, 1000], f"users.dat counts the records: {counts}")

    # Twice: every row is a duplicate, nothing is written.
    before = data_files(target)
    result = run(target, "--import-csv", exported)
    check(result.returncode == 0, f"again: exit {result.returncode}")
    check(f"0 new, {n} duplicates skipped, 0 not understood" in result.stdout, f"again says {result.stdout!r}")
    check(data_files(target) == before, "again: no file written")

    # Another tracker's file, without a person: --user is needed, --dry-run writes nothing.
    tracker = os.path.join(work, "openscale.csv")
    with open(tracker, "w", newline="") as f:
        f.write('"calories","comment","dateTime","fat","weight"\n')
        f.write('0.0,"",2030-01-02 07:30,20.1,71.5\n')
        f.write('0.0,"",2030-01-03 07:31,20.0,71.4\n')
        f.write('0.0,"",2030-01-04 07:29,20.0,400\n')
    before = data_files(target)
    result = run(target, "--import-csv", tracker)
    check(result.returncode == 3, f"no --user: exit {result.returncode}")
    check("0 new, 0 duplicates skipped, 3 not understood" in result.stdout, f"no --user says {result.stdout!r}")
    check("line 2: no person given" in result.stderr and "give --user NAME" in result.stderr,
          f"no --user: stderr {result.stderr!r}")
    check(data_files(target) == before, "no --user: nothing written")

    result = run(target, "--import-csv", tracker, "--user", "bob ray", "--dry-run")
    check(result.returncode == 3, f"dry run: exit {result.returncode}")
    check(result.stdout == f'Read 3 rows from "{tracker}": 2 new, 0 duplicates skipped, 1 not understood\n'
          "Dry run: nothing written\n", f"dry run says {result.stdout!r}")
    check("line 4: weight 400 is out of range (10 to 300 kg)" in result.stderr, f"dry run: stderr {result.stderr!r}")
    check(data_files(target) == before, "dry run: nothing written")

    result = run(target, "--import-csv", "-", "--user", "Bob Ray", stdin=open(tracker).read())
    check(result.returncode == 3, f"from standard input: exit {result.returncode}, {result.stderr}")
    check("2 new" in result.stdout and "Imported 2 records" in result.stdout, f"stdin says {result.stdout!r}")
    check(len(open(os.path.join(target, "dbunit.dat"), "rb").read()) == (n + 2) * 136, "two records added")

    # Failures write nothing and exit 1; wrong options exit 2.
    before = data_files(target)
    two = os.path.join(work, "two.csv")
    open(two, "w").write("user,date,weight,height\nCleo Park,2030-01-01,60,170\nDan Wu,2030-01-01,70,180\n")
    badheader = os.path.join(work, "bad.csv")
    open(badheader, "w").write("when,mass\n2030-01-01,60\n")
    for what, args, status, says in (
            ("unknown --user", ["--import-csv", tracker, "--user", "Cleo Park"], 1, 'no user named "Cleo Park"'),
            ("missing file", ["--import-csv", os.path.join(work, "none.csv")], 1, "cannot read"),
            ("no columns", ["--import-csv", badheader], 1, "names no date and weight columns"),
            ("two people for one --user", ["--import-csv", two, "--user", "Ann O\"Neil, Jr"], 1, "--user stands for one"),
            ("--dry-run alone", ["--dry-run"], 2, "--dry-run goes with --import-csv"),
            ("both ways", ["--import-csv", tracker, "--export-csv", again], 2, "not both"),
            ("no file name", ["--import-csv", ""], 2, "needs a file name"),
            ("one dash", ["-import-csv", tracker], 2, "unknown option")):
        result = run(target, *args)
        check(result.returncode == status, f"{what}: exit {result.returncode}, {status} expected")
        check(says in result.stderr, f"{what}: stderr {result.stderr!r} lacks {says!r}")
        check(data_files(target) == before, f"{what}: nothing written")

    # A terminal gets one progress line, rewritten in place and taken away at the end.
    fresh = folder("fresh")
    returncode, _, seen = run_on_terminal([os.path.join(fresh, "zelvora"), "--import-csv", exported])
    check(returncode == 0, f"terminal: exit {returncode}")
    check(b"\rReading " in seen and b"100%" in seen and seen.endswith(b"\r\x1b[K"), f"terminal: progress {seen[-200:]!r}")
    check(b"\n" not in seen, f"terminal: one line only, {seen[-200:]!r}")
finally:
    shutil.rmtree(work, ignore_errors=True)

print(f"{0 if failures else 1} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
