#!/usr/bin/env python3
"""The layer checker against small fixture trees checked with the project's own table."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "check_layers.py")
TABLE = os.path.join(HERE, "layers.txt")
with open(os.path.join(os.path.dirname(HERE), "CMakeLists.txt"), encoding="utf-8") as f:
    CMAKE = f.read()  # the project's own qv_layer rows


def run_on(files, *extra):
    """Writes `files` (path -> text) into a fresh tree and checks it; (exit code, output).
    Allowed edges the small tree leaves unused are not reported unless `extra` says so."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECKER, "--root", root, "--table", TABLE,
                               *(extra or ["--allow-unused"])], capture_output=True, text=True)
        return done.returncode, done.stdout


# A tree that keeps to the table: each layer includes only what it may.
CLEAN = {
    "engine/world.h": "#pragma once\n#include <vector>\n#include \"qv_build_settings.h\"\n",
    "engine/sdl/window.cpp": "#include <SDL2/SDL.h>\n#include \"engine/world.h\"\n",
    "core/match.h": "#pragma once\n#include \"engine/world.h\"\n",
    "core/match.cpp": "#include \"core/match.h\"\n#include \"match.h\"\n",
    "roster/roster.h": "#pragma once\n#include \"core/match.h\"\n",
    "protocol/messages.h": "#pragma once\n#include <cstdint>\n",
    "server/arena.cpp": "#include \"protocol/messages.h\"\n#include \"engine/world.h\"\n",
    "app/content.cpp": "#include \"roster/roster.h\"\n#include \"core/match.h\"\n",
}


class CheckLayers(unittest.TestCase):
    def test_a_tree_that_keeps_to_the_table_passes(self):
        code, out = run_on(CLEAN)
        self.assertEqual(code, 0, out)

    def test_each_wrong_include_is_named_by_file_and_line(self):
        cases = [
            # file, text, what the line must say
            ("core/content.cpp", "// area list\n\n#include \"roster/roster.h\"\n",
             "core/content.cpp:3: core may not include roster"),
            ("engine/log.cpp", "#include \"core/match.h\"\n", "engine/log.cpp:1: engine may not include core"),
            ("engine/audio.cpp", "#include <SDL2/SDL_mixer.h>\n", "engine/audio.cpp:1: engine may not include sdl"),
            ("protocol/reader.cpp", "#include \"engine/world.h\"\n",
             "protocol/reader.cpp:1: protocol may not include engine"),
            ("server/lobby.cpp", "#include \"core/match.h\"\n",
             "server/lobby.cpp:1: server may not include core"),
            ("rooms/map.cpp", "#include \"roster/roster.h\"\n", "rooms/map.cpp:1: rooms may not include roster"),
            ("core/ghost.cpp", "#include \"core/missing.h\"\n", "core/ghost.cpp:1: includes \"core/missing.h\""),
            ("misc/stray.cpp", "int x;\n", "misc/stray.cpp:1: belongs to no layer"),
            # a file of the tree in angle brackets is still ours
            ("core/menu.cpp", "#include <roster/roster.h>\n", "core/menu.cpp:1: core may not include roster"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                code, out = run_on({**CLEAN, path: text})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.assertEqual(len(out.strip().splitlines()), 1, out)

    def test_an_allowed_edge_that_no_include_takes_is_named(self):
        code, out = run_on(CLEAN, "--table", TABLE)
        self.assertEqual(code, 1, out)
        self.assertIn("tools/layers.txt: art may include engine, but nothing of it does", out)
        self.assertNotIn("core may include engine", out)

    def test_the_cmake_rows_must_state_the_tables_edges(self):
        code, out = run_on({**CLEAN, "CMakeLists.txt": CMAKE})
        self.assertEqual(code, 0, out)
        core_row = next(line for line in CMAKE.splitlines() if line.startswith("qv_layer(core "))
        line = CMAKE.splitlines().index(core_row) + 1
        cases = [
            # how the core row is changed, what the report must say
            ("DEPS qv_engine qv_protocol", "DEPS qv_engine qv_protocol qv_roster",
             f"CMakeLists.txt:{line}: core links roster, which tools/layers.txt does not allow"),
            ("DEPS qv_engine qv_protocol", "DEPS qv_engine",
             f"CMakeLists.txt:{line}: core may include protocol (tools/layers.txt) but does not link it"),
            ("FOLDERS core", "FOLDERS core frontend",
             f"CMakeLists.txt:{line}: frontend is not a folder of core in tools/layers.txt"),
            ("qv_layer(core ", "qv_layer(kernel ", "CMakeLists.txt: no qv_layer row for core"),
        ]
        for old, new, expected in cases:
            with self.subTest(new=new):
                self.assertIn(old, core_row)
                cmake = CMAKE.replace(core_row, core_row.replace(old, new))
                code, out = run_on({**CLEAN, "CMakeLists.txt": cmake})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
