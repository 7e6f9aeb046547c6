#!/usr/bin/env python3
"""Whole-game measures of the drawing that a benchmark library cannot take from inside.

shots:  a headless level-3 fight at 1280x720 run to frame 220 with 20 shots (frames 201-220)
        and without them; the difference over 20 is the cost of a shot, PNG included. Also the
        peak resident memory of the run with shots.
window: the same fight in a window for 1,200 frames at the game's 60 frames per second (run
        it under xvfb-run for a virtual X server); CPU time over wall time is the share of a
        core (start-up included); resident memory is read as the run ends, and at its peak.

Each measure runs --runs times and prints min / median / max with the load average.
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def resident_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return None


def run(cmd, env=None):
    """Wall time, CPU time, peak resident MB and the last resident MB seen before the end."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    last = 0.0
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            break
        last = resident_mb(proc.pid) or last
        time.sleep(0.05)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"failed ({status}): {' '.join(cmd)}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0, last


def spread(name, values, unit):
    values = sorted(values)
    print(f"{name}: min {values[0]:.2f} / median {statistics.median(values):.2f} / "
          f"max {values[-1]:.2f} {unit} ({len(values)} runs)")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("measure", choices=["shots", "window"])
    p.add_argument("--bin", default="build/release/quarvex")
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--fight", default="1:1:rm_map_3:3")
    args = p.parse_args()
    print(f"load average before: {os.getloadavg()}")
    with tempfile.TemporaryDirectory() as tmp:
        base = [args.bin, "--save-dir", tmp, "--seed", "1", "--display", "1280x720",
                "--fight", args.fight]
        if args.measure == "shots":
            head = base + ["--headless", "--frames", "220"]
            shots = []
            for f in range(201, 221):
                shots += ["--shot", f"{f}:{tmp}/shot_{f}.png"]
            per_shot, rss = [], []
            for _ in range(args.runs):
                plain, _, _, _ = run(head)
                shot, _, peak, _ = run(head + shots)
                per_shot.append((shot - plain) / 20 * 1000)
                rss.append(peak)
            spread("a shot, PNG included", per_shot, "ms")
            spread("peak resident memory with 20 shots", rss, "MB")
        else:
            env = dict(os.environ, SDL_AUDIODRIVER="dummy")
            cores, peaks, ends = [], [], []
            for _ in range(args.runs):
                wall, cpu, peak, end = run(base + ["--mute", "--frames", "1200"], env)
                cores.append(cpu / wall)
                peaks.append(peak)
                ends.append(end)
            spread("share of a core at 60 fps", cores, "cores")
            spread("resident memory at the end of 1,200 frames", ends, "MB")
            spread("peak resident memory", peaks, "MB")
    print(f"load average after: {os.getloadavg()}")


if __name__ == "__main__":
    main()
