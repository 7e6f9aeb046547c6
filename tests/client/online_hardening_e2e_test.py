#!/usr/bin/env python3
"""Online play under hostile peers, with the quarvex-server binary and headless game binaries on
127.0.0.1 (and 127.0.0.2), driven by --input scripts as in online_e2e_test.py:

1. A game waits in the lobby while two hostile clients each send 2,500 chat lines a second for
   4 s: the game stays connected in rm_client, a line sent by a third client after the flood
   reaches its chat, and the server's memory stays bounded.
2. While 127.0.0.1 floods the server with connections, 20 of 20 honest clients from 127.0.0.2
   connect and get their lobby info.
3. The server is killed while games stand in the lobby, in a fight and in the boss event's room:
   each shows the time-out box, reaches rm_menu and never writes to the closed socket.
4. A headless LAN host runs 600 frames in about 10 s, and serves a second headless game that
   joins it and reaches its arena's map room.

usage: online_hardening_e2e_test.py --game PATH/quarvex --server PATH/quarvex-server
                                    --data DIR/data [--only N]
"""
import argparse
import json
import os
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

from online_e2e_test import (Server, expect, fight_scripts, find, instance_vars, run_pair,
                             take_nick, walk_to_lobby)

TIMED_OUT = "Lost connection to server. (Timeout)"
CLOSED_WRITE = "not connected"  # what the game logs for a send on a closed socket
OFFICIAL_PORT = 8303
FLOOD_RATE, FLOOD_SECONDS = 2500, 4
RSS_LIMIT_MB = 16
LAN_HOST_FRAMES = 600


def frame(message):
    return struct.pack("<H", len(message)) + message


def chat(line):
    return frame(b"\x0c" + line.encode() + b"\0")


class Peer:
    """A raw client of the protocol; `source` is the loopback address it connects from."""

    def __init__(self, port, source="127.0.0.1", timeout=10):
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.settimeout(timeout)
        self.sock.bind((source, 0))
        self.sock.connect(("127.0.0.1", port))
        self.data = b""

    def first_message_id(self):
        """The id of the first message the server sends, None when it closes first."""
        while len(self.data) < 3:
            chunk = self.sock.recv(4096)
            if not chunk:
                return None
            self.data += chunk
        return self.data[2]

    def close(self):
        self.sock.close()


def rss_mb(pid):
    with open(f"/proc/{pid}/status", encoding="utf-8") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def flood_chat(port, name, stop_at):
    """2,500 chat lines a second until `stop_at`, in batches of 25 every 10 ms; never reads."""
    p = Peer(port)
    batch = chat(f"{name}: spam") * (FLOOD_RATE // 100)
    sent = 0
    while time.monotonic() < stop_at:
        p.sock.sendall(batch)
        sent += FLOOD_RATE // 100
        time.sleep(0.01)
    return p, sent


def game_log_ok(out, who):
    expect(CLOSED_WRITE not in out, f"{who} never writes to a closed socket:\n{out[-3000:]}")


def chat_flood(args, d):
    server = Server(args.server, d)
    try:
        s, lobby = walk_to_lobby(args.game, args.data, d, server.port, name="eve")
        lobby_at = s.frame
        frames = lobby_at + 60 * (FLOOD_SECONDS + 6)
        dump = os.path.join(d, "eve.json")
        began = time.monotonic()
        game = subprocess.Popen(s.command(frames, dump), stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
        # Connected games keep 60 frames a second; the walk before the connection runs faster.
        time.sleep(lobby_at / 60 + 1)
        idle = rss_mb(server.proc.pid)
        peak = idle
        stop_at = time.monotonic() + FLOOD_SECONDS
        results = []
        threads = [threading.Thread(target=lambda n=n: results.append(flood_chat(
            server.port, n, stop_at))) for n in ("Mallory", "Trudy")]
        for t in threads:
            t.start()
        while time.monotonic() < stop_at:
            peak = max(peak, rss_mb(server.proc.pid))
            time.sleep(0.1)
        for t in threads:
            t.join()
        peak = max(peak, rss_mb(server.proc.pid))
        sent = sum(n for _, n in results)
        expect(sent >= 2 * FLOOD_RATE * FLOOD_SECONDS * 0.8, f"the flood went out: {sent} lines")
        third = Peer(server.port)
        expect(third.first_message_id() == 101, "a third client is taken in after the flood")
        third.sock.sendall(chat("Carol: after the storm"))
        out, _ = game.communicate(timeout=frames / 60 + 60)
        for p, _ in results:
            p.close()
        third.close()
        expect(game.returncode == 0, f"the game exited {game.returncode}:\n{out[-3000:]}")
        with open(dump, encoding="utf-8") as f:
            st = json.load(f)
        expect(st["room"] == "rm_client", f"the game stays in the lobby, not {st['room']}")
        expect(st["globals"]["clientsocket"] > 0, "the game stays connected")
        lines = (instance_vars(st, "o_online_chat_draw") or {}).values()
        expect("Carol: after the storm" in lines, f"the third client's line is shown: {lines}")
        expect(sum("Mallory: spam" in str(x) or "Trudy: spam" in str(x) for x in lines) <= 10,
               "the chat shows ten lines at most")
        game_log_ok(out, "the game")
        # A sanitized server carries shadow memory and keeps what it frees in quarantine, so
        # the limit is checked on a plain build only (one idles far below it).
        if idle < RSS_LIMIT_MB:
            expect(peak < RSS_LIMIT_MB, f"the server's memory stays under {RSS_LIMIT_MB} MB: "
                                        f"{peak:.1f} MB")
        else:
            print(f"a sanitized server ({idle:.1f} MB idle): its memory is not judged")
        print(f"chat flood: {sent} lines in {FLOOD_SECONDS} s, {time.monotonic() - began:.1f} s "
              f"run, server {idle:.1f} MB idle, {peak:.1f} MB at most")
    finally:
        log = server.stop()
    expect("past its budget" in log, "the server drops the lines past a sender's budget")
    expect(log.count("chat lines past its budget") <= 2 * FLOOD_SECONDS + 4,
           "one log line a second for the dropped lines")


def connection_flood(args, d):
    server = Server(args.server, d, extra=["--players", "100", "--per-address", "20"])
    stop = threading.Event()
    opened = [0]

    def flood():
        held = []
        while not stop.is_set():
            try:
                c = socket.create_connection(("127.0.0.1", server.port), timeout=1)
                held.append(c)
                opened[0] += 1
            except OSError:
                time.sleep(0.001)
            if len(held) > 400:  # keep within the test's own file descriptors
                held.pop(0).close()
        for c in held:
            c.close()

    try:
        flooders = [threading.Thread(target=flood) for _ in range(4)]
        for t in flooders:
            t.start()
        time.sleep(0.5)
        honest, ok = [], 0
        for _ in range(20):
            p = Peer(server.port, source="127.0.0.2")
            honest.append(p)
            ok += p.first_message_id() == 101
        stop.set()
        for t in flooders:
            t.join()
        for p in honest:
            p.close()
        expect(opened[0] > 200, f"the flood opened connections: {opened[0]}")
        expect(ok == 20, f"{ok} of 20 honest clients from 127.0.0.2 got their lobby info")
        print(f"connection flood: {opened[0]} connections from 127.0.0.1, 20 of 20 honest in")
    finally:
        log = server.stop()
    expect("budget of new connections from 127.0.0.1" in log, "the flood is turned away")


def start_server(args, d, port):
    """A server on `port`; the official port may be held a while by another run's test on a
    shared machine, so that one is tried for up to a minute."""
    for attempt in range(30):
        try:
            return Server(args.server, d, port=port, official=port == OFFICIAL_PORT)
        except SystemExit:
            if port == 0 or attempt == 29:
                raise
            time.sleep(2)


def killed_server(args, d, where):
    """Kills the server while the games stand `where`; each must time out into the menu."""
    port = OFFICIAL_PORT if where == "rm_event" else 0
    server = start_server(args, d, port)
    try:
        if where == "fight":
            base, lobby = walk_to_lobby(args.game, args.data, d, server.port, name="fbase")
            scripts, fight = fight_scripts(base, lobby, ["Finn", "Gail"])
            at = fight + 60
        else:
            s, lobby = walk_to_lobby(args.game, args.data, d, None if port else server.port,
                                     name="k" + where[3:])
            if where == "rm_event":
                s.tap(lobby, find(lobby, "o_button_event"))
                st = s.probe(wait=30)
                expect(st["room"] == "rm_event", f"the event button opens rm_event, not "
                                                 f"{st['room']}")
            scripts, at = [s], s.frame + 60
        frames = at + 400
        results = []
        t = threading.Thread(target=lambda: results.extend(
            run_pair(scripts, [frames] * len(scripts), {})))
        t.start()
        time.sleep(at / 60)  # frames are real time once connected: the games are there
        server.proc.kill()
        server.proc.wait()
        t.join()
    finally:
        if server.proc.poll() is None:
            server.stop()
    for k, (st, out) in enumerate(results):
        who = f"{scripts[k].name} ({where})"
        expect(TIMED_OUT in out, f"{who} shows the time-out box:\n{out[-3000:]}")
        expect(st["room"] == "rm_menu", f"{who} ends in rm_menu, not {st['room']}")
        expect(st["globals"]["clientsocket"] == 0, f"{who} closed its socket")
        expect(instance_vars(st, "o_client") is None, f"{who} has no client left")
        game_log_ok(out, who)
    print(f"server killed in {where}: {len(results)} game(s) timed out into the menu")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def host_script(args, d, name, port):
    """A game's script that hosts a LAN server on `port` from the server list."""
    from online_e2e_test import Script
    s = Script(args.game, d, name)
    st = s.probe()
    s.tap(st, find(st, "o_button_servers"))
    st = s.probe()
    s.tap(st, find(st, "o_button_create_private_server"))
    for answer in (str(port), "10", "5"):
        s.answer(answer)
    return s


def lan_host(args, d):
    port = free_port()
    host = host_script(args, d, "host", port)
    dump = os.path.join(d, "host.json")
    began = time.monotonic()
    r = subprocess.run(host.command(LAN_HOST_FRAMES, dump), capture_output=True, text=True,
                       timeout=120)
    took = time.monotonic() - began
    expect(r.returncode == 0, f"the host exited {r.returncode}:\n{r.stdout}{r.stderr}")
    with open(dump, encoding="utf-8") as f:
        expect(json.load(f)["room"] == "rm_server", "the host shows its status room")
    expect(8.5 <= took <= 14, f"{LAN_HOST_FRAMES} hosting frames take about 10 s: {took:.1f} s")

    # The host serves for a minute while a second game walks in, joins arena 0 and is taken
    # to its map room (arena 0 fights in rm_map_1).
    serving = subprocess.Popen(host.command(3600, os.path.join(d, "host_long.json")),
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                break
            except OSError:
                time.sleep(0.1)
        s, lobby = walk_to_lobby(args.game, args.data, d, port, name="guest")
        s.tap(lobby, find(lobby, "o_client_arena", arenaid=0))
        ((st, out),) = run_pair([s], [s.frame + 90], {})
        expect(st["room"] == "rm_map_1", f"the guest reaches arena 0's room, not {st['room']}")
        game_log_ok(out, "the guest")
    finally:
        serving.terminate()
        host_out, _ = serving.communicate(timeout=30)
    expect("joined arena 0" in host_out, "the host paired the guest")
    print(f"LAN host: {LAN_HOST_FRAMES} frames in {took:.1f} s; a guest joined arena 0")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--server", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--only", type=int, help="run only this part (1 to 4)")
    args = ap.parse_args()
    keep = os.environ.get("QV_E2E_KEEP")
    parts = {1: lambda d: chat_flood(args, d),
             2: lambda d: connection_flood(args, d),
             3: lambda d: [killed_server(args, d, w) for w in ("rm_client", "fight", "rm_event")],
             4: lambda d: lan_host(args, d)}
    with tempfile.TemporaryDirectory(prefix="qv_online_hardening_") as tmp:
        d = keep or tmp
        os.makedirs(d, exist_ok=True)
        for n, part in parts.items():
            if args.only in (None, n):
                part(d)
    print("online hardening end to end: floods withstood, lost servers left, a LAN host served")


if __name__ == "__main__":
    sys.exit(main())
