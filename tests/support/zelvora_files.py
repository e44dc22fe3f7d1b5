"""What the command-line tests share: the record files' bytes, a failure list and an environment
without a display."""
import os
import struct

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def short_string(text, capacity):
    data = text.encode("cp1252")[:capacity]
    return bytes([len(data)]) + data + bytes(capacity - len(data))


def user_record(first, last, gender=0, born=25569.0, count=0):
    return (short_string(first, 30) + short_string(last, 30) + bytes([gender, 0])
            + struct.pack("<d", born) + struct.pack("<i", count) + bytes(4))


def day_record(number, name, height, weight, iweight, fat, density, calories, date):
    return (short_string(name, 60) + bytes(3) + struct.pack("<i", number) + bytes(4)
            + struct.pack("<8d", height, weight, iweight, fat, density, 0.0, calories, date))


def environment():
    """The caller's environment without a display: the commands must run without one."""
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    return env


def run_on_terminal(argv):
    """Runs argv with its stderr on a pseudo-terminal: gives (exit status, stdout bytes, what the terminal got)."""
    import pty
    import select
    import subprocess
    master, slave = pty.openpty()
    process = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=slave, env=environment())
    os.close(slave)
    seen = b""
    while True:
        ready, _, _ = select.select([master], [], [], 30)
        if not ready:
            break
        try:
            chunk = os.read(master, 4096)
        except OSError:
            break
        if not chunk:
            break
        seen += chunk
    said = process.stdout.read()
    process.wait(timeout=30)
    os.close(master)
    return process.returncode, said, seen
