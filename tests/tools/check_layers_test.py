#!/usr/bin/env python3
"""The layering check on small fixture trees: each fault it must find, and the includes it must let pass."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import check_layers  # noqa: E402


class CheckLayersTest(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp(prefix="zarvid-layers-")
        self.addCleanup(lambda: __import__("shutil").rmtree(root))
        os.makedirs(os.path.join(root, "engine"), exist_ok=True)
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return root

    def test_includes_by_layer(self):
        # (including file, included header, whether it is a fault)
        cases = [
            ("schedule/A.cpp", "store/B.h", True),      # schedule lies below store
            ("widgets/A.cpp", "screens/B.h", True),
            ("engine/scene/A.cpp", "app/B.h", True),
            ("app/A.cpp", "shell/B.h", True),           # the core includes nothing of the host
            ("shell/A.cpp", "app/B.h", True),           # the host sits on the engine only
            ("store/A.cpp", "schedule/B.h", False),
            ("screens/main/A.cpp", "widgets/B.h", False),
            ("text/A.cpp", "bridge/B.h", False),        # the same rank
            ("shell/desktop/A.cpp", "app/B.h", False),  # the program is on top of all
            ("shell/desktop/A.cpp", "shell/B.h", False),
            ("shell/A.cpp", "engine/B.h", False),
            ("app/A.cpp", "app/B.h", False),
        ]
        for including, included, fault in cases:
            with self.subTest(including=including, included=included):
                root = self.tree({including: f'#include "{included}"\n', included: "#pragma once\n"})
                faults = check_layers.check(root)
                self.assertEqual(len(faults), 1 if fault else 0, faults)
                if fault:
                    self.assertTrue(faults[0].startswith(including + ":1:"), faults[0])

    def test_include_beside_the_file_belongs_to_its_folder(self):
        root = self.tree({"widgets/A.cpp": '#include "B.h"\n#include "../screens/C.h"\n',
                          "widgets/B.h": "", "screens/C.h": ""})
        faults = check_layers.check(root)
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("widgets/A.cpp:2:", faults[0])

    def test_bare_name_from_an_extra_include_root_belongs_to_that_folder(self):
        # widgets/ is an include root of its own, so "Button.h" reaches widgets/Button.h.
        root = self.tree({"store/A.cpp": '#include "Button.h"\n', "screens/A.cpp": '#include "Button.h"\n',
                          "widgets/Button.h": ""})
        faults = check_layers.check(root)
        self.assertEqual(len(faults), 1, faults)
        self.assertTrue(faults[0].startswith("store/A.cpp:1:"), faults[0])

    def test_one_screen_includes_nothing_of_another(self):
        root = self.tree({"screens/main/A.cpp": '#include "screens/ringing/R.h"\n#include "screens/Shared.h"\n',
                          "screens/ringing/R.cpp": '#include "R.h"\n#include "../main/M.h"\n',
                          "screens/editor/E.cpp": '#include "screens/main/M.h"\n',
                          "app/S.cpp": '#include "screens/main/M.h"\n#include "screens/ringing/R.h"\n',
                          "screens/ringing/R.h": "", "screens/main/M.h": "", "screens/Shared.h": ""})
        self.assertEqual(check_layers.check(root), [
            'screens/main/A.cpp:1: includes "screens/ringing/R.h" of screens/ringing, another screen',
            'screens/ringing/R.cpp:2: includes "../main/M.h" of screens/main, another screen'])

    def test_links_by_layer(self):
        targets = {"engine": "engine", "bridge": "bridge", "schedule": "schedule", "store": "store",
                   "screens": "screens", "app": "app", "shell": "shell", "desktop": "shell/desktop"}
        # (linking target, what it links, whether it is a fault)
        cases = [
            ("schedule", "PUBLIC text engine store", True),      # store lies above schedule
            ("screens", "PRIVATE app", True),
            ("app", "shell", True),                               # the core links nothing of the host
            ("schedule", "PUBLIC bridge engine Boost::date_time SQLite::SQLite3", False),
            ("app", "PUBLIC engine screens store", False),
            ("desktop", "PRIVATE app shell", False),
            ("shell", "PUBLIC engine", False),
        ]
        for linking, linked, fault in cases:
            with self.subTest(linking=linking, linked=linked):
                files = {f"{folder}/CMakeLists.txt": f"add_library({name} STATIC a.cpp)\n"
                         for name, folder in targets.items() if name != linking}
                files["text/CMakeLists.txt"] = "add_library(text STATIC t.cpp)\n"
                files[f"{targets[linking]}/CMakeLists.txt"] = (
                    f"# {linking} on what it needs\nadd_library({linking} STATIC a.cpp)\n"
                    f"target_link_libraries({linking}\n  {linked})  # app in a comment is no link\n")
                faults = check_layers.check(self.tree(files))
                self.assertEqual(len(faults), 1 if fault else 0, faults)
                if fault:
                    self.assertTrue(faults[0].startswith(f"{targets[linking]}/CMakeLists.txt:3: {linking} links"),
                                    faults[0])

    def test_a_link_through_a_foreach_over_written_out_items(self):
        root = self.tree({
            "app/CMakeLists.txt": "add_library(app STATIC a.cpp)\nadd_library(zarvid SHARED z.cpp)\n"
                                  "target_link_libraries(zarvid PRIVATE ${parts})\n",
            "store/CMakeLists.txt": "add_library(store STATIC s.cpp)\n",
            "screens/CMakeLists.txt": "add_library(screens STATIC s.cpp)\n"
                                      "foreach(lib store app)\n  if(TARGET ${lib})\n"
                                      "    target_link_libraries(screens PUBLIC ${lib})\n  endif()\nendforeach()\n"
                                      "foreach(lib IN ITEMS app)\n  target_link_libraries(screens PRIVATE ${lib})\n"
                                      "endforeach()\n"})
        # A list the check cannot read (${parts}) links nothing it knows of.
        self.assertEqual(check_layers.check(root), [
            "screens/CMakeLists.txt:4: screens links app of app, a layer above screens",
            "screens/CMakeLists.txt:8: screens links app of app, a layer above screens"])

    def test_line_limit_spares_tests_and_build_trees(self):
        long_text = "//\n" * 1001
        root = self.tree({"store/Long.cpp": long_text, "store/Limit.cpp": "//\n" * 1000,
                          "bench/LongBench.cpp": long_text + '#include "screens/A.h"\n', "screens/A.h": "",
                          "tests/store/LongTest.cpp": long_text, "build-x/gen/Long.cpp": long_text})
        # A benchmark may include any layer, but is held to the limit like the sources.
        self.assertEqual(check_layers.check(root), [
            "bench/LongBench.cpp: 1002 lines, more than 1000: split it along its seams",
            "store/Long.cpp: 1001 lines, more than 1000: split it along its seams"])


if __name__ == "__main__":
    unittest.main()
