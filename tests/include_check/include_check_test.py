#!/usr/bin/env python3
"""Tests of scripts/check_includes.py: the real tree passes, and a tree with
an include planted against the floors fails with the file and line named."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(ROOT, "scripts", "check_includes.py")


def run_check(root):
    done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return done.returncode, done.stdout


class IncludeCheck(unittest.TestCase):
    def setUp(self):
        # A case that starts over for each row removes the tree it had.
        self.tearDown()
        self.tree = tempfile.mkdtemp(prefix="tovi-include-check-")
        for top in ("client", "launcher", "platform"):
            shutil.copytree(os.path.join(ROOT, top), os.path.join(self.tree, top),
                            ignore=shutil.ignore_patterns("*.txt", "*.cmake"))

    def tearDown(self):
        if getattr(self, "tree", None):
            shutil.rmtree(self.tree, ignore_errors=True)
            self.tree = None

    def plant(self, rel, line):
        path = os.path.join(self.tree, rel)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(line + "\n" + text)

    def test_the_tree_as_it_is_passes(self):
        code, out = run_check(self.tree)
        self.assertEqual(code, 0, out)

    def test_planted_includes_fail_naming_file_and_line(self):
        cases = [
            # (file, planted line, what the report must say)
            ("client/gfx/palette.cpp", '#include "field/weather.h"', "client/gfx/palette.cpp:1: gfx/ includes"),
            ("client/base/action.cpp", '#include "core/game_mode.h"', "client/base/action.cpp:1: base/ includes"),
            ("client/model/game_model.cpp", '#include "ui/chat_line.h"', "client/model/game_model.cpp:1: model/"),
            ("client/sound/bgm.cpp", '#include "gfx/palette.h"', "client/sound/bgm.cpp:1: sound/ includes"),
            ("platform/plat_core.h", '#include "base/action.h"', "platform/plat_core.h:1: platform/"),
            ("launcher/form1.h", '#include "core/main_window.h"', "launcher/form1.h:1: the launcher"),
            ("launcher/form1.h", '#include "client/core/main_window.h"', "launcher/form1.h:1: the launcher"),
        ]
        for rel, line, expected in cases:
            with self.subTest(rel=rel, line=line):
                self.setUp()
                self.plant(rel, line)
                code, out = run_check(self.tree)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.tearDown()

    def test_downward_and_same_floor_includes_pass(self):
        self.plant("client/core/main_loop.cpp", '#include "base/action.h"')
        self.plant("client/login/server_select.cpp", '#include "ui/frame_box.h"')
        self.plant("client/gfx/palette.cpp", '#include "gfx/sprmgr.h"')
        code, out = run_check(self.tree)
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
