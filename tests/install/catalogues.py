#!/usr/bin/env python3
"""The translation catalogues are complete and the program speaks them.

Each translations/zelvora_<language>.ts has every text of the sources, and no other: lupdate run
over the sources into a copy changes nothing (a new text would come in unfinished, a text no
longer used would go). No entry is unfinished, vanished or obsolete, and each translation keeps
its source's %1, %2, ... and line breaks. Then the built program, started with LANG alone set to
a catalogue's language (no glibc locale for it need exist), answers --help in that language, and
in English under the C locale.

    catalogues.py <lupdate> <source dir> <zelvora> <lupdate options...>
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

lupdate, source, zelvora = sys.argv[1:4]
options = sys.argv[4:]
failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text)


def text_of(element):
    # lupdate writes a CR as <byte value="xd"/> inside the text.
    parts = [element.text or ""]
    for child in element:
        parts.append(chr(int(child.get("value")[1:], 16)) if child.tag == "byte" else "")
        parts.append(child.tail or "")
    return "".join(parts)


def placeholders(text):
    return sorted(re.findall(r"%L?\d+", text))


catalogues = sorted(glob.glob(os.path.join(source, "translations", "zelvora_*.ts")))
if not catalogues:
    fail("no catalogue in translations/")

# The --help line each catalogue must show for "Shows this help.".
help_lines = {}
with tempfile.TemporaryDirectory() as work:
    for ts in catalogues:
        name = os.path.basename(ts)
        language = re.match(r"zelvora_(.+)\.ts$", name).group(1)
        with open(ts, encoding="utf-8") as f:
            committed = f.read()
        # A name lupdate would take for a catalogue of another language is no concern here: the
        # copy keeps the file's own name.
        copy = os.path.join(work, name)
        shutil.copyfile(ts, copy)
        run = subprocess.run([lupdate, *options, os.path.join(source, "src"), "-ts", copy],
                             capture_output=True, text=True)
        if run.returncode != 0:
            fail(f"lupdate failed on {name}: {run.stderr.strip()}")
            continue
        with open(copy, encoding="utf-8") as f:
            updated = f.read()
        if updated != committed:
            def sources(text):
                root = ET.fromstring(text.encode("utf-8"))
                return {(c.findtext("name"), text_of(m.find("source")))
                        for c in root.iter("context") for m in c.iter("message")}
            new = sources(updated) - sources(committed)
            gone = sources(committed) - sources(updated)
            detail = "".join(f"\n  new in the sources: {c}: {s!r}" for c, s in sorted(new))
            detail += "".join(f"\n  no longer in the sources: {c}: {s!r}" for c, s in sorted(gone))
            fail(f"{name} is not what lupdate makes of the sources (cmake --build <build> --target "
                 f"zelvora_lupdate, then translate):{detail or ' the file differs in form'}")

        root = ET.fromstring(committed.encode("utf-8"))
        if root.get("language") != language:
            fail(f"{name} says language {root.get('language')!r}")
        count = 0
        for context in root.iter("context"):
            context_name = context.findtext("name")
            for message in context.iter("message"):
                count += 1
                src = text_of(message.find("source"))
                translation = message.find("translation")
                where = f"{name} {context_name}: {src!r}"
                kind = translation.get("type")
                if kind in ("unfinished", "vanished", "obsolete"):
                    fail(f"{where} is {kind}")
                    continue
                if message.get("numerus") == "yes":
                    forms = [text_of(f) for f in translation.iter("numerusform")]
                else:
                    forms = [text_of(translation)]
                for form in forms:
                    if not form.strip() and src.strip():
                        fail(f"{where} has an empty translation")
                    elif placeholders(form) != placeholders(src):
                        fail(f"{where} gives {form!r}: the placeholders differ")
                    elif form.count("\n") != src.count("\n") and context_name != "ExportCommand":
                        # A message box's lines are the program's own; --help's text may wrap anew.
                        fail(f"{where} gives {form!r}: the line breaks differ")
                if src == "Shows this help.":
                    help_lines[language] = forms[0]
        print(f"{name}: {count} texts")

# The program itself: LANG alone picks the catalogue, as on a desktop session.
env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
for language, line in sorted(help_lines.items()):
    lang = language if "_" in language else f"{language}_{language.upper()}"  # de: de_DE
    shown = subprocess.run([zelvora, "--help"], env={**env, "LANG": f"{lang}.UTF-8"},
                           capture_output=True, text=True)
    if line not in shown.stdout:
        fail(f"LANG={lang}.UTF-8 zelvora --help doesn't show {line!r}:\n{shown.stdout}{shown.stderr}")
# The C locale, as scripts run the program, stays English whatever LANGUAGE asks for.
english = subprocess.run([zelvora, "--help"], env={**env, "LC_ALL": "C.UTF-8", "LANGUAGE": "de"},
                         capture_output=True, text=True)
if "Shows this help." not in english.stdout:
    fail(f"LC_ALL=C.UTF-8 LANGUAGE=de zelvora --help is not in English:\n{english.stdout}{english.stderr}")

if failures:
    sys.exit(1)
print(f"PASS: {len(catalogues)} catalogue(s) complete, --help in {', '.join(sorted(help_lines))} and English")
