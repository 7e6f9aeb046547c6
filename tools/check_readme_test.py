#!/usr/bin/env python3
"""The README checker against small fixture READMEs, run on a fake build whose game and server
are shell scripts."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_readme.py")
FAKE_GAME = "#!/bin/sh\nexit 0\n"
# Serves until SIGTERM, which it answers with exit 0, as the real server does.
FAKE_SERVER = "#!/bin/bash\ntrap 'exit 0' TERM\necho listening\nwhile :; do sleep 0.1; done\n"


def check(readme, game=True):
    """Checks `readme` in a fresh tree with a fake build: (exit code, output)."""
    with tempfile.TemporaryDirectory() as root:
        build = os.path.join(root, "build", "checked")  # not build/release: the check must say it
        os.makedirs(build)
        for name, text in (("quarvex", FAKE_GAME), ("quarvex-server", FAKE_SERVER)) if game else ():
            path = os.path.join(build, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            os.chmod(path, 0o755)
        with open(os.path.join(root, "README.md"), "w", encoding="utf-8") as f:
            f.write(readme)
        done = subprocess.run([sys.executable, CHECKER, "--root", root, "--build", build],
                              capture_output=True, text=True, timeout=120)
        return done.returncode, done.stdout


class CheckReadme(unittest.TestCase):
    def test_blocks_by_their_exit_and_markers(self):
        cases = [
            # README, exit code of the check, what its output says
            ("Run:\n\n    true\n\n```sh\ntrue\n```\n", 0, "2 blocks run, 0 failed"),
            ("Run:\n\n    true\n    false\n", 1, "README.md:3: exit 1"),
            ("A file:\n\n```ini\nnot a command\n```\n\n    true\n", 0, "1 blocks run"),
            ("<!-- not run by the README check: needs root -->\n    false\n\nThen:\n\n    true\n", 0,
             "README.md:2: skipped (not run by the README check: needs root)"),
            ("<!-- the README check stops this with SIGTERM once it prints a line -->\n"
             "    build/release/quarvex-server --save-dir /tmp/s\n", 0, "exit 0"),
            ("Play:\n\n    build/release/quarvex --headless\n", 1,
             "README.md:3: the game runs without --save-dir"),
            ("Leave a file:\n\n    touch left_behind\n", 1, "left in the source tree: left_behind"),
            ("The build, named bare:\n\n    test -d build/release/ && test -d build/release\n", 0,
             "1 blocks run, 0 failed"),
        ]
        for readme, code, says in cases:
            with self.subTest(readme=readme):
                got, out = check(readme)
                self.assertEqual(got, code, out)
                self.assertIn(says, out)

    def test_tmp_is_a_folder_of_the_check_and_home_moves_into_it(self):
        mark = f"/tmp/qv_readme_test_{os.getpid()}"
        code, out = check(f"Write:\n\n    mkdir -p {mark} && touch {mark}/f && "
                          "case $HOME in /tmp/*) ;; *) false ;; esac\n")
        self.assertEqual(code, 0, out)
        self.assertFalse(os.path.exists(mark), "the block wrote into the real /tmp")

    def test_a_build_without_the_game_is_skipped(self):
        self.assertEqual(check("    true\n", game=False)[0], 77)


if __name__ == "__main__":
    unittest.main()
