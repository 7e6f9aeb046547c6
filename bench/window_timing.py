#!/usr/bin/env python3
"""Start-up and frame times of the real window, measured from outside.

Runs the game under its own Xvfb (or the DISPLAY given) with SDL's dummy audio driver, the
present clock preloaded, and prints per run: the time from launch to the first frame shown,
to the second (the first room after the start-up room: the menu, or a --fight), and the
longest gap between two frames shown (with the frame it ended). Then min/median/max.

    bench/window_timing.py BUILD_DIR [--runs N] [--frames N] [-- GAME ARGS...]

e.g. the fight launched from start-up (a room change to a fight):
    bench/window_timing.py build/release --runs 7 --frames 150 -- --fight 1:1:rm_map_1
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(build, frames, game_args, env, tmp):
    log = os.path.join(tmp, "present.log")
    save = tempfile.mkdtemp(dir=tmp)
    env = dict(env, QV_PRESENT_LOG=log,
               LD_PRELOAD=os.path.join(build, "bench", "libqv_present_clock.so"))
    cmd = [os.path.join(build, "quarvex"), "--save-dir", save, "--frames", str(frames)] + game_args
    t0 = time.monotonic_ns()
    subprocess.run(cmd, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(log) as f:
        shown = [int(line) for line in f if line.strip()]
    if len(shown) < 2:
        sys.exit("fewer than two frames were shown")
    gaps = [(b - a, k + 2) for k, (a, b) in enumerate(zip(shown, shown[1:]))]
    longest, at = max(gaps)
    return (shown[0] - t0) / 1e6, (shown[1] - t0) / 1e6, longest / 1e6, at


def summary(name, values):
    return "%s min %.1f / median %.1f / max %.1f ms" % (
        name, min(values), statistics.median(values), max(values))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("--runs", type=int, default=7)
    p.add_argument("--frames", type=int, default=150)
    argv = sys.argv[1:]
    game_args = argv[argv.index("--") + 1:] if "--" in argv else []
    a = p.parse_args(argv[:argv.index("--")] if "--" in argv else argv)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    xvfb = None
    if "DISPLAY" not in os.environ:
        display = ":%d" % (200 + os.getpid() % 500)
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        env["DISPLAY"] = display
    try:
        firsts, seconds, longest = [], [], []
        with tempfile.TemporaryDirectory() as tmp:
            for n in range(a.runs):
                first, second, gap, at = run_once(a.build, a.frames, game_args, env, tmp)
                firsts.append(first)
                seconds.append(second)
                longest.append(gap)
                print("run %d: first frame %.1f ms, second %.1f ms, longest frame %.1f ms"
                      " (ending frame %d)" % (n + 1, first, second, gap, at))
        print(summary("first frame", firsts))
        print(summary("second frame (the first room after start-up)", seconds))
        print(summary("longest frame", longest))
        print("load average: %.2f %.2f %.2f" % os.getloadavg())
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    main()
