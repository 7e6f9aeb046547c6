#!/usr/bin/env python3
"""The online fight of online_e2e_test.py played in two real windows: an Xvfb display with two
screens, quarvex-server on 127.0.0.1, Alice's game in a window on one screen and Bob's on the
other, each driven by its --input script (made from headless probe runs). Alice beats Bob, both
return to the lobby with the right money, her chat line reaches both; the windows' screenshots
show the server list, the lobby, the chat and the fight.

Exits 77 (skipped) when Xvfb is not installed.

usage: online_windows_test.py --game PATH/quarvex --server PATH/quarvex-server --data DIR/data
                              [--shots DIR]
"""
import argparse
import contextlib
import os
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

import online_e2e_test as e2e

SKIPPED = 77
# px: each window, and its screen; small enough that SDL's software renderer keeps 60 frames
# per second in a sanitizer build on a loaded machine
WINDOW = (640, 360)
# Bob plays on this long after Alice's last frame, so that her chat line finds him in the lobby
# even when his window's frames run ahead of hers.
BOB_SLACK = 120  # frames


class Xvfb:
    """An X server with one screen per window, so that no window covers another."""

    def __init__(self, screens, size, log_path):
        binary = shutil.which("Xvfb")
        if binary is None:
            print("Xvfb is not installed: skipped")
            sys.exit(SKIPPED)
        ready_r, ready_w = os.pipe()
        cmd = [binary, "-displayfd", str(ready_w), "-nolisten", "tcp", "-noreset"]
        for k in range(screens):
            cmd += ["-screen", str(k), "{}x{}x24".format(*size)]
        self.log = open(log_path, "w")
        self.proc = subprocess.Popen(cmd, pass_fds=(ready_w,), stdout=self.log,
                                     stderr=subprocess.STDOUT)
        os.close(ready_w)
        # Xvfb writes its display number to the pipe once it takes clients.
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            if select.select([ready_r], [], [], deadline - time.monotonic())[0]:
                chunk = os.read(ready_r, 16)
                if not chunk:
                    break
                number += chunk
        os.close(ready_r)
        if not number.strip().isdigit():
            self.stop()
            e2e.expect(False, f"Xvfb is ready within 20 s (see {log_path})")
        self.display = ":" + number.decode().strip()

    def window_env(self, screen):
        # Mesa's GL under Xvfb keeps several cores busy per window; SDL's own software renderer
        # keeps both windows at 60 frames per second on a loaded machine.
        env = dict(os.environ, DISPLAY=f"{self.display}.{screen}", SDL_VIDEODRIVER="x11",
                   SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER="software")
        # Under Xvfb SDL loads Mesa's software GL driver and libdbus; what they still hold at
        # exit (the driver unloaded by then) is reported as leaked. The headless end-to-end run
        # checks the same game code for leaks.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        return env

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.log.close()


def png_look(path):
    """(width, height, distinct byte values of the pixel rows) of an 8-bit PNG."""
    with open(path, "rb") as f:
        data = f.read()
    e2e.expect(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is a PNG")
    pos, width, height, pixels = 8, 0, 0, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            pixels += body
        pos += 12 + length
    return width, height, len(set(zlib.decompress(pixels)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--server", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--shots", help="folder for the windows' screenshots (default: temporary)")
    args = ap.parse_args()
    started = time.monotonic()
    keep = os.environ.get("QV_E2E_KEEP")  # a folder to keep the runs' files in
    with tempfile.TemporaryDirectory(prefix="qv_online_windows_") as tmp:
        d = keep or tmp
        os.makedirs(d, exist_ok=True)
        shots_dir = args.shots or os.path.join(d, "shots")
        with contextlib.ExitStack() as stops:  # the server first, then the X server
            xvfb = Xvfb(2, WINDOW, os.path.join(d, "xvfb.log"))
            stops.callback(xvfb.stop)
            server = e2e.Server(args.server, d)
            stops.callback(server.stop)
            base, lobby = e2e.walk_to_lobby(args.game, args.data, d, server.port, display=WINDOW)
            (alice, bob), frames, shots = e2e.fight_and_chat(base, lobby, shots_dir)
            alice.window_env, bob.window_env = xvfb.window_env(0), xvfb.window_env(1)
            played = time.monotonic()
            results = e2e.run_pair([alice, bob], [frames, frames + BOB_SLACK], shots)
            played = time.monotonic() - played
            e2e.check_fight_and_chat(alice, bob, results)
            for who in shots:
                for _, path in shots[who]:
                    w, h, values = png_look(path)
                    e2e.expect((w, h) == WINDOW, f"{path} is the window's size, not {w}x{h}")
                    e2e.expect(values > 16, f"{path} shows a picture ({values} byte values)")
    print(f"online in two windows: {frames} frames played in {played:.1f} s, "
          f"{time.monotonic() - started:.1f} s in all"
          + (f"; screenshots in {shots_dir}" if args.shots else ""))


if __name__ == "__main__":
    sys.exit(main())
