#!/usr/bin/env python3
"""Runs every command block of a Markdown file as a newcomer would type it, from the repository's
root, and fails on a non-zero exit.

- A command block is an indented one (four spaces) or a fenced one whose info string is empty,
  sh, bash or shell; other fences (text, ini, ...) show files, not commands.
- <!-- not run by the README check: REASON --> as the last line before a block skips it (set-up,
  building, root, an install, a display).
- <!-- the README check stops this with SIGTERM once it prints a line --> runs a program that
  serves until stopped: the check waits for its first line of output, sends SIGTERM and expects
  exit 0.
- build/release/ is the build under test (--build), /tmp/ a fresh temporary folder; HOME and
  XDG_DATA_HOME point into that folder too, so nothing is written outside it. A game run
  without --save-dir fails: as written, it would write the reader's own save file. A file that a
  block leaves in the source tree fails too.

usage: check_readme.py --build DIR [--root DIR] [--readme FILE]
Exit 0 when every block passed, 1 otherwise, 77 when the build has no game to run or when
started by a block of a README check.
"""
import argparse
import os
import re
import selectors
import signal
import subprocess
import sys
import tempfile

SKIP = re.compile(r"^<!-- not run by the README check: .+ -->$")
STOP = "<!-- the README check stops this with SIGTERM once it prints a line -->"
SHELL_FENCES = {"", "sh", "bash", "shell"}
GAME = re.compile(r"(^|[\s/])quarvex(\s|$)")
TIMEOUT_S = 300


def command_blocks(text):
    """(line number, the last line before it, block text) for each command block, in order."""
    lines = text.split("\n")
    blocks, i, last = [], 0, ""
    while i < len(lines):
        line = lines[i]
        fence = re.match(r"^(```+|~~~+)\s*(\S*)", line)
        after_break = i == 0 or not lines[i - 1].strip() or lines[i - 1].startswith("<!--")
        if fence:
            end = next((j for j in range(i + 1, len(lines)) if lines[j].startswith(fence[1])),
                       len(lines))
            if fence[2] in SHELL_FENCES:
                blocks.append((i + 1, last, "\n".join(lines[i + 1:end])))
            i, last = end + 1, line
        elif line.startswith("    ") and line.strip() and after_break:
            start = i
            while i < len(lines) and (lines[i].startswith("    ") or not lines[i].strip()):
                i += 1
            blocks.append((start + 1, last, "\n".join(l[4:] for l in lines[start:i]).strip()))
            last = lines[i - 1]
        else:
            last = line.strip() or last
            i += 1
    return blocks


def run(command, env, cwd):
    """Runs `command` in a session of its own, killed whole on a time-out: (exit code, output)."""
    p = subprocess.Popen(["bash", "-e", "-o", "pipefail", "-c", command], cwd=cwd, env=env,
                         text=True, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         start_new_session=True)
    try:
        out, _ = p.communicate(timeout=TIMEOUT_S)
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        p.communicate()
        raise
    return p.returncode, out


def run_stopped(command, env, cwd):
    """Starts `command`, waits for its first line, sends SIGTERM: (exit code, output)."""
    p = subprocess.Popen(["bash", "-c", "exec " + command], cwd=cwd, env=env, text=True,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    sel = selectors.DefaultSelector()
    sel.register(p.stdout, selectors.EVENT_READ)
    first = p.stdout.readline() if sel.select(timeout=60) else ""
    p.send_signal(signal.SIGTERM)
    try:
        rest, _ = p.communicate(timeout=30)
    except subprocess.TimeoutExpired:
        p.kill()
        rest, _ = p.communicate()
    return (p.returncode if first else -1), first + rest


def tree(root):
    seen = set()
    for top, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if top != root or d not in (".git", "build")]
        dirs[:] = [d for d in dirs if d != "__pycache__"]
        seen.update(os.path.relpath(os.path.join(top, f), root) for f in files)
    return seen


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True, help="the build folder that build/release/ names")
    ap.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    ap.add_argument("--readme", default="README.md")
    args = ap.parse_args()
    root, build = os.path.abspath(args.root), os.path.abspath(args.build)
    if os.environ.get("QV_README_CHECK"):
        print("check_readme: already inside a README check (a block runs the tests): skipped")
        return 77
    if not os.access(os.path.join(build, "quarvex"), os.X_OK):
        print(f"check_readme: no game in {build}: skipped")
        return 77
    with open(os.path.join(root, args.readme), encoding="utf-8") as f:
        blocks = command_blocks(f.read())
    failures, ran = [], 0
    files_before = tree(root)
    for number, marker, block in blocks:
        where = f"{args.readme}:{number}"
        if SKIP.match(marker):
            print(f"{where}: skipped ({marker[5:-4].strip()})")
            continue
        if any(GAME.search(l) for l in block.split("\n")) and "--save-dir" not in block:
            failures.append(f"{where}: the game runs without --save-dir")
            continue
        with tempfile.TemporaryDirectory(prefix="qv_readme_") as tmp:
            # "build/release" names the build under test with or without its slash.
            command = re.sub(r"\bbuild/release(?![\w.-])|/tmp/",
                             lambda m: build if m[0][0] == "b" else tmp + "/", block)
            env = dict(os.environ, HOME=os.path.join(tmp, "home"),
                       XDG_DATA_HOME=os.path.join(tmp, "xdg"), QV_README_CHECK="1")
            try:
                if marker == STOP:
                    code, out = run_stopped(command, env, root)
                else:
                    code, out = run(command, env, root)
            except subprocess.TimeoutExpired:
                code, out = "a time-out", ""
        ran += 1
        print(f"{where}: exit {code}")
        if code != 0:
            failures.append(f"{where}: exit {code}\n{block}\n{out[-3000:]}")
    written = sorted(tree(root) - files_before)
    if written:
        failures.append("left in the source tree: " + ", ".join(written[:20]))
    for failure in failures:
        print("FAILED " + failure)
    print(f"check_readme: {ran} blocks run, {len(failures)} failed")
    return 1 if failures or not ran else 0


if __name__ == "__main__":
    sys.exit(main())
