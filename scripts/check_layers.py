#!/usr/bin/env python3
"""Checks that every include in the program runs down its layers.

The layers and their order are read from ROOT/layers.txt, the one place they are written (the
top CMakeLists.txt reads it too): one level a line, bottom up, each name a folder of the tree;
names on one line are one level and blind to each other; '#' begins a comment. A file sees its
own layer and the levels below it; program/, main alone, is the top and sees every layer.

tools/tamrix-calc sees calc, base and files (the loan file) only. Includes name their folder
("calc/solve_loan.h"); a bare name that is a header of another folder is an error, so the reader always sees the
layer at the include. The program's own layers (base, calc, res, files, app, output, ui)
include no Qt or CUPS header: they speak to the platform through its C-style headers, but for ui's Qt
side, which may include Qt and pmqt.h: ui/schedule_view.h and .cpp, the view of the schedule
the additions are handed, and the main window's strip of loan terms and costs with the two
dialogs it opens, which edit the main dialog's loan (ui/loan_terms_strip, ui/loan_terms_dlg and
ui/costs_dlg, each .h and .cpp). Within platform,
a header whose name is not pm<letters>.h (pmwin.h, pmgpi.h ...) is private: only platform itself includes it, except pmqt.h,
the Qt side that extras may use.

Usage: check_layers.py ROOT [--add-include FILE=HEADER ...]
--add-include pretends FILE also includes HEADER, to show that the check fails on an upward
include. Exits 1 and lists every fault, or exits 0; exits 2 when it cannot check (bad
arguments, no layers.txt).
"""
import os
import re
import sys

QT_FREE = {"base", "calc", "res", "files", "app", "output", "ui"}
QT_SIDE = {"platform", "extras", "program"}  # who may include platform/pmqt.h
SIDE_FOLDERS = {"tools/tamrix-calc": "tools"}
SIDE_SEES = {"tools": {"base", "calc", "files", "tools"}}
# ui's Qt side, which may include Qt and pmqt.h: the view of the schedule the additions are
# handed, and the main window's strip of loan terms and costs with the two dialogs it opens
# and the loan file it keeps open, which edit the main dialog's loan.
QT_SIDE_FILES = {"ui/schedule_view.h", "ui/schedule_view.cpp",
                 "ui/loan_terms_strip.h", "ui/loan_terms_strip.cpp",
                 "ui/loan_terms_dlg.h", "ui/loan_terms_dlg.cpp",
                 "ui/costs_dlg.h", "ui/costs_dlg.cpp",
                 "ui/loan_document.h", "ui/loan_document.cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def read_layers(root):
    """The layers of ROOT/layers.txt as {name: level}, level 0 the lowest."""
    levels = {}
    with open(os.path.join(root, "layers.txt"), encoding="utf-8") as f:
        for line in f:
            names = line.split("#", 1)[0].split()
            if names:
                level = len(set(levels.values()))
                for name in names:
                    levels[name] = level
    return levels


def check(root, extra):
    levels = read_layers(root)
    folders = {name: name for name in levels}
    folders.update(SIDE_FOLDERS)
    sees = {layer: {other for other in levels if levels[other] < levels[layer]} | {layer}
            for layer in levels}
    sees.update(SIDE_SEES)

    def layer_of(path):
        return folders.get(os.path.dirname(path))

    faults = []
    headers = {}
    for folder in list(folders):
        if not os.path.isdir(os.path.join(root, folder)):
            if folder not in SIDE_FOLDERS:
                faults.append("%s: layers.txt names it, but there is no such folder" % folder)
            del folders[folder]
    for folder in folders:
        for name in os.listdir(os.path.join(root, folder)):
            headers.setdefault(name, []).append(folder + "/" + name)
    for folder in folders:
        for name in sorted(os.listdir(os.path.join(root, folder))):
            if not name.endswith((".cpp", ".h")):
                continue
            path = folder + "/" + name
            layer = layer_of(path)
            with open(os.path.join(root, path), encoding="utf-8") as f:
                includes = [(n, m.group(1), m.group(2))
                            for n, line in enumerate(f, 1) for m in [INCLUDE.match(line)] if m]
            includes += [(0, '"', h) for p, h in extra if p == path]
            for line, kind, target in includes:
                where = "%s:%d" % (path, line) if line else path + " (added)"
                if kind == "<":
                    if (layer in QT_FREE and path not in QT_SIDE_FILES
                            and re.match(r"(Q|cups/)", target)):
                        faults.append("%s: %s includes <%s>, but speaks to the platform only"
                                      % (where, layer, target))
                    continue
                if target.endswith(".moc"):
                    continue
                if "/" not in target:
                    if target in headers:
                        faults.append('%s: "%s" does not name its folder (%s)'
                                      % (where, target, " or ".join(headers[target])))
                    continue
                target_layer = layer_of(target)
                if target_layer is None:
                    continue
                if target_layer not in sees[layer]:
                    beside = layer in levels and levels.get(target_layer) == levels[layer]
                    faults.append("%s: %s includes %s of the layer %s %s"
                                  % (where, layer, target, target_layer,
                                     "beside it, which it does not see" if beside else "above it"))
                elif (target_layer == "platform" and layer != "platform"
                      and not re.fullmatch(r"pm[a-z]+\.h", os.path.basename(target))):
                    faults.append("%s: %s is private to the platform" % (where, target))
                elif (target_layer == "platform" and layer not in QT_SIDE
                      and path not in QT_SIDE_FILES and os.path.basename(target) == "pmqt.h"):
                    faults.append("%s: %s is the Qt side, for extras only" % (where, target))
    return faults


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    extra = []
    args = argv[2:]
    while args:
        if args[0] == "--add-include" and len(args) > 1:
            path, _, header = args[1].partition("=")
            extra.append((path, header))
            args = args[2:]
        else:
            print("check_layers: unknown argument " + args[0], file=sys.stderr)
            return 2
    if not os.path.isfile(os.path.join(argv[1], "layers.txt")):
        print("check_layers: %s holds no layers.txt" % argv[1], file=sys.stderr)
        return 2
    faults = check(argv[1], extra)
    for fault in faults:
        print("check_layers: " + fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
