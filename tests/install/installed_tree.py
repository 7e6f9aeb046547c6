"""Runs the programs of an installed tree (a moved install, an unpacked package) from where they
lie, and checks that they run from that tree alone."""
import json
import os
import re
import signal
import subprocess
import sys

DATA = "share/games/quarvex"  # under the prefix, as the install lays it out
TABLES = ("sprites.tsv", "sounds.tsv", "texts.tsv", "figures.tsv")


def fail(what):
    print(f"FAIL: {what}", file=sys.stderr)
    sys.exit(1)


def expect(cond, what):
    if not cond:
        fail(what)


def run_game(prefix, workdir, name, args):
    """Runs prefix/games/quarvex headless; returns (exit code, stderr, the dump or None)."""
    dump = os.path.join(workdir, name + ".json")
    r = subprocess.run(
        [os.path.join(prefix, "games", "quarvex"), "--headless", "--lang", "en",
         "--save-dir", os.path.join(workdir, "save"), "--dump", dump] + args,
        capture_output=True, text=True, timeout=180)
    state = None
    if r.returncode == 0:
        with open(dump, encoding="utf-8") as f:
            state = json.load(f)
    return r.returncode, r.stderr, state


def expect_game_runs(prefix, workdir, forbidden):
    """The game reaches the main menu and plays a short fight, each run naming the tree's own
    data folder once and nothing under any `forbidden` path (the build and source trees)."""
    own = os.path.join(prefix, DATA)
    runs = [("menu", ["--frames", "5"], "rm_menu"),
            ("fight", ["--fight", "1:2:rm_map_1:1", "--frames", "120", "--shot",
                       f"100:{os.path.join(workdir, 'fight.png')}"], "rm_map_1")]
    for name, args, room in runs:
        code, err, state = run_game(prefix, workdir, name, args)
        expect(code == 0, f"{name}: quarvex exited {code}:\n{err}")
        expect(state["room"] == room, f"{name}: in {state['room']}, not {room}")
        lines = re.findall(r"^\[info data\] data folder (.*)$", err, re.M)
        expect(lines == [own], f"{name}: the data folder logged is {lines}, not [{own!r}]")
        for path in forbidden:
            expect(path not in err, f"{name}: the log names {path}:\n{err}")
    with open(os.path.join(workdir, "fight.png"), "rb") as f:
        expect(f.read(8) == b"\x89PNG\r\n\x1a\n", "the fight's screenshot is not a PNG")


def expect_server_listens(prefix, workdir):
    """prefix/games/quarvex-server prints its listening line and ends on SIGTERM with 0."""
    proc = subprocess.Popen(
        [os.path.join(prefix, "games", "quarvex-server"), "--port", "0", "--bind", "127.0.0.1",
         "--save-dir", os.path.join(workdir, "server")],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        line = proc.stdout.readline()
        expect(re.match(r"quarvex-server listening on 127\.0\.0\.1 port [1-9]\d*", line),
               f"the server said {line!r}")
    finally:
        proc.send_signal(signal.SIGTERM)
        _, err = proc.communicate(timeout=30)
    expect(proc.returncode == 0, f"the server exited {proc.returncode} on SIGTERM:\n{err}")
