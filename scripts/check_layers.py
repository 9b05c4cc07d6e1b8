#!/usr/bin/env python3
"""Checks that every include in the program runs down its layers.

The layers, bottom up (the top CMakeLists.txt builds one library each):

    base       resource ids, string table, the file replaced in one rename; no Qt
    platform   the window layer over Qt and CUPS     } blind to each other
    calc       the loan's arithmetic, no Qt           }
    res        dialog templates, icons, accelerators
    app        APPDATA, the table's record, settings (app/main.cpp is the top)
    output     Save, Print, the PDF pages
    ui         the dialogs, which call output
    extras     the additions, Qt code over the platform's public calls
    main       app/main.cpp, the one place that knows every layer

tools/tamrix-calc sees calc and base only. Includes name their folder ("calc/solve_loan.h");
a bare name that is a header of another folder is an error, so the reader always sees the
layer at the include. The program's own layers (base, calc, res, app, output, ui) include no
Qt or CUPS header: they speak to the platform through its C-style headers, but for ui's Qt
side, ui/schedule_view.h and .cpp, the view of the schedule the additions are handed, which may
include Qt and pmqt.h. Within platform,
a header whose name is not pm<letters>.h (pmwin.h, pmgpi.h ...) is private: only platform itself includes it, except pmqt.h,
the Qt side that extras may use.

Usage: check_layers.py ROOT [--add-include FILE=HEADER ...]
--add-include pretends FILE also includes HEADER, to show that the check fails on an upward
include. Exits 1 and lists every fault, or exits 0.
"""
import os
import re
import sys

LAYERS = ["base", "platform", "calc", "res", "app", "output", "ui", "extras", "main"]
SEES = {
    "base": {"base"},
    "platform": {"base", "platform"},
    "calc": {"base", "calc"},
    "res": {"base", "platform", "res"},
    "app": {"base", "platform", "calc", "res", "app"},
    "output": {"base", "platform", "calc", "res", "app", "output"},
    "ui": {"base", "platform", "calc", "res", "app", "output", "ui"},
    "extras": {"base", "platform", "calc", "res", "app", "output", "ui", "extras"},
    "main": set(LAYERS),
    "tools": {"base", "calc", "tools"},
}
QT_FREE = {"base", "calc", "res", "app", "output", "ui"}
QT_SIDE = {"ui/schedule_view.h", "ui/schedule_view.cpp"}
FOLDERS = {"base": "base", "platform": "platform", "calc": "calc", "res": "res", "app": "app",
           "output": "output", "ui": "ui", "extras": "extras", "tools/tamrix-calc": "tools"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def layer_of(path):
    if path == "app/main.cpp":
        return "main"
    folder = os.path.dirname(path)
    return FOLDERS.get(folder)


def check(root, extra):
    faults = []
    headers = {}
    for folder in FOLDERS:
        for name in os.listdir(os.path.join(root, folder)):
            headers.setdefault(name, []).append(folder + "/" + name)
    for folder in FOLDERS:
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
                    if (layer in QT_FREE and path not in QT_SIDE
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
                if target_layer not in SEES[layer]:
                    faults.append("%s: %s includes %s of the layer %s above it"
                                  % (where, layer, target, target_layer))
                elif (target_layer == "platform" and layer != "platform"
                      and not re.fullmatch(r"pm[a-z]+\.h", os.path.basename(target))):
                    faults.append("%s: %s is private to the platform" % (where, target))
                elif (target_layer == "platform" and layer not in ("platform", "extras", "main")
                      and path not in QT_SIDE and os.path.basename(target) == "pmqt.h"):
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
    faults = check(argv[1], extra)
    for fault in faults:
        print("check_layers: " + fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
