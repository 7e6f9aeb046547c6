#!/usr/bin/env python3
"""Installs the build into a temporary DESTDIR, moves the installed tree to another path and runs
the moved programs: the game headless to the main menu and through a short fight, the server to
its listening line. The moved game reads the moved tree's data (its log line names the folder),
never the build tree's: with its data gone it stops, exit 2, naming where it looked.

usage: relocated_install_test.py --build DIR --source DIR
"""
import argparse
import os
import shutil
import subprocess
import tempfile

from installed_tree import DATA, TABLES, expect, expect_game_runs, expect_server_listens, run_game


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--source", required=True)
    a = ap.parse_args()
    build, source = os.path.realpath(a.build), os.path.realpath(a.source)
    with tempfile.TemporaryDirectory(prefix="qv-install-") as tmp:
        stage = os.path.join(tmp, "stage")
        r = subprocess.run(["cmake", "--install", build, "--prefix", "/usr"],
                           env=dict(os.environ, DESTDIR=stage), capture_output=True, text=True)
        expect(r.returncode == 0, f"cmake --install failed:\n{r.stdout}{r.stderr}")
        moved = os.path.join(tmp, "elsewhere", "quarvex")
        os.makedirs(os.path.dirname(moved))
        shutil.move(os.path.join(stage, "usr"), moved)
        for table in TABLES:
            expect(os.path.isfile(os.path.join(moved, DATA, table)), f"{table} not installed")

        expect_game_runs(moved, tmp, forbidden=[build, source])
        expect_server_listens(moved, tmp)

        # Without its data the moved game has nowhere else to look: no build tree behind it.
        shutil.rmtree(os.path.join(moved, DATA))
        code, err, _ = run_game(moved, tmp, "nodata", ["--frames", "1"])
        expect(code == 2, f"without its data the moved game exited {code}:\n{err}")
        expect(os.path.join(moved, DATA) in err,
               f"the failure does not name the folder beside the program:\n{err}")
        expect(build not in err and source not in err, f"the failure names the build tree:\n{err}")
    print("install_relocated: the moved install runs from its own data")


if __name__ == "__main__":
    main()
