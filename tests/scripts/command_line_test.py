"""The window program's command line: "tamrix [--] [FILE]" and --help.

Usage: command_line_test.py TAMRIX
--help (and -h) print the usage on standard output and exit 0 without a display; an unknown
option, or more than one file, prints it on standard error and exits 2, without starting the
windowing system (DISPLAY is unset and the platform is left to its default, so a program that
went on would fail otherwise). Exits 1 and says what went wrong, or exits 0.
"""
import os
import subprocess
import sys

tamrix = sys.argv[1]
env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
faults = []
for args, rc, stream in (
    (["--help"], 0, "stdout"),
    (["-h"], 0, "stdout"),
    (["--no-such-option"], 2, "stderr"),
    (["a.tamrix", "b.tamrix"], 2, "stderr"),
    (["--", "a.tamrix", "b.tamrix"], 2, "stderr"),
):
    p = subprocess.run([tamrix] + args, env=env, capture_output=True, text=True, timeout=60)
    out = p.stdout if stream == "stdout" else p.stderr
    if p.returncode != rc or not out.startswith("usage: tamrix [FILE]\n"):
        faults.append("%s: exit %d, %s %r" % (" ".join(args), p.returncode, stream, out[:200]))
for fault in faults:
    print("command_line_test:", fault)
sys.exit(1 if faults else 0)
