#!/usr/bin/env python3
"""Checks that every catalogue in dist/translations translates every text of the program.

Runs Qt's lupdate over the program's layers (the folders layers.txt lists) into a temporary
copy of each dist/translations/tamrix_<language>.ts, then fails when a text the sources mark
has no finished translation there (a new text lupdate added, or one a translator left
unfinished), or when a translation loses a placeholder (%1, %s, %i ...), a mnemonic (~ or &)
or a line break of its English text. Texts no longer in the sources (vanished, obsolete) are
ignored: they do no harm and lupdate keeps them for a text that comes back.

Usage: check_catalogues.py [--lupdate PATH] [--update] SOURCE_ROOT
  --update   refreshes the .ts files in the tree instead (after marking new texts), so that
             a translator opens them in Qt Linguist; the check then says what is left to do.
Exit status 0 when every catalogue is complete, 1 when one is not, 2 on a usage or tool error.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def layer_folders(root):
    """The folders of layers.txt, bottom up: the program's sources."""
    folders = []
    with open(os.path.join(root, "layers.txt"), encoding="utf-8") as f:
        for line in f:
            for name in line.split("#", 1)[0].split():
                if os.path.isdir(os.path.join(root, name)):
                    folders.append(name)
    return folders


def find_lupdate(given):
    for candidate in (given, os.environ.get("LUPDATE"), "/usr/lib/qt6/bin/lupdate",
                      shutil.which("lupdate6"), shutil.which("lupdate")):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    return None


def run_lupdate(lupdate, root, ts_path):
    cmd = [lupdate, "-silent", "-locations", "relative"] + layer_folders(root) + ["-ts", ts_path]
    proc = subprocess.run(cmd, cwd=root, capture_output=True, text=True)
    if proc.returncode != 0:
        sys.stderr.write(proc.stdout + proc.stderr)
        raise RuntimeError("lupdate failed on " + ts_path)


def text_of(element):
    """A <source> or <translation> as text, its <byte value="xd"/> elements as characters."""
    if element is None:
        return ""
    text = element.text or ""
    for child in element:
        if child.tag == "byte":
            text += chr(int(child.get("value", "0").lstrip("x"), 16))
        text += child.tail or ""
    return text


# Qt's %1 .. %99 (%L1), and printf's conversions (%s, %i, %.2f ...); "-1200 %." is none.
PLACEHOLDER = re.compile(r"%(?:L?\d+|[-+#0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z|j|t)?[diouxXeEfgGcsp])")


def mnemonics(text):
    """The mnemonic marks of a text: ~ (the old windows') and a single & (Qt's)."""
    marks = []
    if "~" in text:
        marks.append("~")
    if re.search(r"(?<!&)&(?!&)", text.replace("&&", "")):
        marks.append("&")
    return marks


def problems(ts_path):
    """What is wrong with the catalogue, one line per text."""
    found = []
    tree = ET.parse(ts_path)
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else "unfinished"
            if kind in ("vanished", "obsolete"):
                continue
            source = text_of(message.find("source"))
            comment = message.findtext("comment")
            where = "%s: %r%s" % (name, source, " (%s)" % comment if comment else "")
            target = text_of(translation)
            if kind == "unfinished" or not target:
                found.append("not translated: " + where)
                continue
            if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(target)):
                found.append("placeholders differ: %s -> %r" % (where, target))
            if mnemonics(source) != mnemonics(target):
                found.append("mnemonic lost: %s -> %r" % (where, target))
            if source.count("\r") != target.count("\r") or source.count("\n") != target.count("\n"):
                found.append("line breaks differ: %s -> %r" % (where, target))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lupdate")
    parser.add_argument("--update", action="store_true")
    parser.add_argument("root")
    args = parser.parse_args()
    lupdate = find_lupdate(args.lupdate)
    if not lupdate:
        print("check_catalogues: lupdate not found (Debian: qt6-l10n-tools)", file=sys.stderr)
        return 2
    folder = os.path.join(args.root, "dist", "translations")
    catalogues = sorted(f for f in os.listdir(folder) if re.fullmatch(r"tamrix_\w+\.ts", f)) \
        if os.path.isdir(folder) else []
    if not catalogues:
        print("check_catalogues: no dist/translations/tamrix_*.ts", file=sys.stderr)
        return 2
    failed = False
    for name in catalogues:
        if args.update:
            run_lupdate(lupdate, args.root, os.path.join(folder, name))
            path = os.path.join(folder, name)
            found = problems(path)
        else:
            with tempfile.TemporaryDirectory() as tmp:
                path = os.path.join(tmp, name)
                shutil.copyfile(os.path.join(folder, name), path)
                run_lupdate(lupdate, args.root, path)
                found = problems(path)
        for line in found:
            print("%s: %s" % (name, line))
        if found:
            failed = True
            print("%s: %d text(s) to translate or mend; refresh with %s --update and open it in "
                  "Qt Linguist" % (name, len(found), os.path.basename(sys.argv[0])))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
