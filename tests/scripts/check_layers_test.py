#!/usr/bin/env python3
"""The layer check's own verdicts: what scripts/check_layers.py says, and with which exit
status, for includes that break the layers, on the real tree and on small made-up ones.

Every case wants the checker's exact message and exact status, so a checker that crashes (a
Python traceback, status 1) or that fails or passes for another reason fails these tests.

Usage: check_layers_test.py CHECKER ROOT
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECKER = ""
ROOT = ""


def run_checker(root, *args):
    result = subprocess.run([sys.executable, CHECKER, root, *args],
                            capture_output=True, text=True, check=False)
    return result.returncode, result.stdout, result.stderr


class RealTree(unittest.TestCase):
    """The real tree, with one include pretended (--add-include) that breaks a rule."""

    CASES = [
        # (FILE=HEADER, the checker's line)
        ("calc/solve_loan.cpp=ui/main_dlg_proc.h",
         "calc/solve_loan.cpp (added): calc includes ui/main_dlg_proc.h of the layer ui above it"),
        ("platform/win_pos.cpp=calc/solve_loan.h",
         "platform/win_pos.cpp (added): platform includes calc/solve_loan.h of the layer calc "
         "beside it, which it does not see"),
        ("calc/what_if.cpp=platform/pmwin.h",
         "calc/what_if.cpp (added): calc includes platform/pmwin.h of the layer platform beside "
         "it, which it does not see"),
        ("extras/register.cpp=program/main.h",
         "extras/register.cpp (added): extras includes program/main.h of the layer program "
         "above it"),
        ("app/settings.cpp=output/save_schedule.h",
         "app/settings.cpp (added): app includes output/save_schedule.h of the layer output "
         "above it"),
        ("output/save_schedule.cpp=platform/win_internal.h",
         "output/save_schedule.cpp (added): platform/win_internal.h is private to the platform"),
        ("ui/layout.cpp=platform/pmqt.h",
         "ui/layout.cpp (added): platform/pmqt.h is the Qt side, for extras only"),
        ("tools/tamrix-calc/main.cpp=app/app_data.h",
         "tools/tamrix-calc/main.cpp (added): tools includes app/app_data.h of the layer app "
         "above it"),
        ("ui/layout.cpp=pmwin.h",
         'ui/layout.cpp (added): "pmwin.h" does not name its folder (platform/pmwin.h)'),
    ]

    def test_a_broken_rule_is_named_and_exits_1(self):
        for added, message in self.CASES:
            with self.subTest(added=added):
                status, out, err = run_checker(ROOT, "--add-include", added)
                self.assertEqual(err, "check_layers: " + message + "\n")
                self.assertEqual(out, "")
                self.assertEqual(status, 1)

    def test_an_include_that_runs_down_passes(self):
        for added in ("program/main.cpp=extras/register.h", "ui/layout.cpp=calc/what_if.h",
                      "extras/register.cpp=platform/pmqt.h", "res/dlg_main.cpp=base/TamrixRC.h"):
            with self.subTest(added=added):
                self.assertEqual(run_checker(ROOT, "--add-include", added), (0, "", ""))


class MadeUpTree(unittest.TestCase):
    """A tree of a few files, its includes written in them, and its own layers.txt."""

    LAYERS = "# test\nbase\nplatform calc  # one level\nres\napp\noutput\nui\nextras\nprogram\n"

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="check_layers_test.")
        self.addCleanup(shutil.rmtree, self.root)
        self.write("layers.txt", self.LAYERS)
        for folder in ("base", "platform", "calc", "res", "app", "output", "ui", "extras",
                       "program", "tools/tamrix-calc"):
            os.makedirs(os.path.join(self.root, folder))
        self.write("ui/dialog.h", "#pragma once\n")
        self.write("calc/loan.h", "#pragma once\n")

    def write(self, path, text):
        with open(os.path.join(self.root, path), "w", encoding="utf-8") as f:
            f.write(text)

    def test_a_tree_whose_includes_run_down_passes(self):
        self.write("ui/dialog.cpp", '#include "ui/dialog.h"\n#include "calc/loan.h"\n')
        self.assertEqual(run_checker(self.root), (0, "", ""))

    def test_an_upward_include_in_a_file_fails(self):
        self.write("calc/loan.cpp", '#include "calc/loan.h"\n\n  #  include "ui/dialog.h"\n')
        self.assertEqual(
            run_checker(self.root),
            (1, "", "check_layers: calc/loan.cpp:3: calc includes ui/dialog.h of the layer ui "
                    "above it\n"))

    def test_the_order_is_the_one_in_layers_txt(self):
        # The same include runs down once layers.txt puts ui below calc.
        self.write("calc/loan.cpp", '#include "ui/dialog.h"\n')
        self.write("layers.txt", "base\nui\nplatform calc\n")
        self.assertEqual(run_checker(self.root), (0, "", ""))
        self.write("layers.txt", "base\nplatform calc ui\n")
        self.assertEqual(
            run_checker(self.root),
            (1, "", "check_layers: calc/loan.cpp:1: calc includes ui/dialog.h of the layer ui "
                    "beside it, which it does not see\n"))

    def test_a_listed_layer_without_its_folder_fails(self):
        shutil.rmtree(os.path.join(self.root, "extras"))
        self.assertEqual(
            run_checker(self.root),
            (1, "", "check_layers: extras: layers.txt names it, but there is no such folder\n"))

    def test_no_layers_txt_cannot_be_checked(self):
        os.remove(os.path.join(self.root, "layers.txt"))
        self.assertEqual(run_checker(self.root),
                         (2, "", "check_layers: %s holds no layers.txt\n" % self.root))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    CHECKER, ROOT = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
