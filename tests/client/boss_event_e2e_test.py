#!/usr/bin/env python3
"""The boss event played by a headless game binary against the quarvex-server binary on the
official port of 127.0.0.1, driven by an --input script as a player would: the server list's
official server, fighter 43, the lobby, a nick-name, the event room and its record, Play, the
boss fight in rm_map_3 won, and back to the lobby. Then the server's record (asked over the wire,
read from its save file and its log), the money paid and saved, and the difficulty restored.

The boss starts at level 0 (2450 life). The player's save file holds one seed of strength
(+50 % damage for 15 s): with it fighter 43's punches win every trade against the boss's, so
pressing Z every few frames beats the boss well inside the frame budget. The run's random numbers
start from a fixed --seed, so the fight goes the same way each time.

usage: boss_event_e2e_test.py --game PATH/quarvex --server PATH/quarvex-server --data DIR/data
                              [--shots DIR]
"""
import argparse
import configparser
import os
import socket
import struct
import sys
import tempfile
import time

from online_e2e_test import (START_MONEY, Server, expect, find, instance_vars, run_pair, saved,
                             saved_money, take_nick, walk_to_lobby)

OFFICIAL_PORT = 8303  # the official server's port, fixed in the game
RANDOM_SEED = 4
RECORD = ["bossdeaths = 0", "lastkillname = Old", "lastkillname2 = Older",
          "lastkillname3 = Oldest"]
REWARD_AT_LEVEL_0 = 30
SETTING = 1  # the difficulty the settings hold; the event plays at 3
STRENGTH_SEED = 7
FIGHT_BUDGET = 1400  # frames from the fight room's start to the last press; won by about 1060
BANNER = 176  # frames the start banner holds both fighters
END_BANNER = 180  # frames from the knock-out to the way back


def player_save(path):
    """Fighters 1 and 43 owned, 500 money, one seed of strength equipped, Easy in the settings."""
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, "quarvexgame.ini"), "w", encoding="utf-8") as f:
        f.write(f"[Chars]\n1 = 1\n43 = 1\n[Stats]\nMoney = {START_MONEY}\n"
                f"Currentitem = {STRENGTH_SEED}\n[Objitems]\n{STRENGTH_SEED} = 1\n"
                f"[Settings]\ndifficulty = {SETTING}\n")


def boss_record(port):
    """Asks the server for the boss record as the event room does: (level, three names). Each
    frame on the wire is a little-endian u16 length, then the message id and its fields."""
    with socket.create_connection(("127.0.0.1", port), timeout=5) as c:
        c.sendall(struct.pack("<HB", 1, 9))  # msg_boss_info_request
        data = b""
        try:
            while True:
                chunk = c.recv(4096)
                expect(chunk, "the server answers the record request before it closes")
                data += chunk
                while len(data) >= 2 and len(data) >= 2 + struct.unpack_from("<H", data)[0]:
                    n = struct.unpack_from("<H", data)[0]
                    body, data = data[2:2 + n], data[2 + n:]
                    if body[0] == 111:  # msg_boss_info: level (u16), three zero-ended names
                        (level,) = struct.unpack_from("<H", body, 1)
                        names = body[3:].split(b"\0")[:3]
                        return level, [x.decode("utf-8") for x in names]
        except TimeoutError:
            expect(False, "msg_boss_info within 5 s")


def saved_record(path):
    """The Server section of the server's save file, as written (saved one frame after a win)."""
    ini = configparser.ConfigParser()
    expect(ini.read(path) == [path], f"{path} is readable")
    return {k: v.strip('"') for k, v in ini["Server"].items()}


def fight(s, start, budget):
    """The strength seed as soon as the banner lets go, then a punch every 4 frames: the chain
    goes on while the punches land."""
    for f in range(start + BANNER - 20, start + BANNER + 40, 4):
        s.key("e", f, 1)  # E acts once the fighter may move, and only once per fight
    for f in range(start + BANNER, start + budget, 4):
        s.key("z", f, 1)
    return start + budget


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--server", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--shots", help="folder for pictures of the event room and the fight")
    args = ap.parse_args()
    keep = os.environ.get("QV_E2E_KEEP")  # a folder to keep the run's files in
    began = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="qv_boss_e2e_") as tmp:
        d = keep or tmp
        os.makedirs(d, exist_ok=True)
        player_save(os.path.join(d, "ana_save"))
        server = Server(args.server, d, port=OFFICIAL_PORT, official=True, record=RECORD)
        try:
            s, lobby = walk_to_lobby(args.game, args.data, d, None, name="ana",
                                     face="s_quorvan_face", flags=["--seed", str(RANDOM_SEED)])
            expect(lobby["globals"]["servoficial"] == 1, "the official server's button")
            take_nick(s, lobby, "Ana")
            s.tap(lobby, find(lobby, "o_button_event"))
            st = s.probe(wait=45)
            expect(st["room"] == "rm_event", f"the event button opens rm_event, not {st['room']}")
            event = instance_vars(st, "o_event")
            expect(event is not None, "the event's controller stands in rm_event")
            expect((event["bossdeaths"], event["lastkill"], event["lastkill2"],
                    event["lastkill3"]) == (0, "Old", "Older", "Oldest"),
                   f"the event shows the server's record: {event}")
            expect(event["playerpcdifficult"] == SETTING, "the setting is kept aside")
            expect(st["globals"]["pcdifficulty"] == 3, "the event plays at difficulty 3")
            event_frame = st["frame"]
            s.tap(st, find(st, "o_button_play_event"))
            room_start = s.frame + 1  # fighter 40 loaded, raised and the room entered
            end = fight(s, room_start, FIGHT_BUDGET) + END_BANNER + 30
            shots = {}
            if args.shots:
                os.makedirs(args.shots, exist_ok=True)
                shots["ana"] = [(event_frame, os.path.join(args.shots, "event_room.png")),
                                (room_start + BANNER + 200, os.path.join(args.shots, "fight.png"))]
            ((st, out),) = run_pair([s], [end], shots)

            expect("the boss at level 0: 2450 life" in out, "the boss is fighter 40 at level 0")
            expect(f"boss level 0 beaten: {REWARD_AT_LEVEL_0} money" in out,
                   f"the boss is beaten, not left with {st['globals']['pchp']} life in "
                   f"{st['room']} (a change in the fight may need another RANDOM_SEED)")
            expect(st["room"] == "rm_client", f"back in the lobby, not {st['room']}")
            expect(instance_vars(st, "o_event") is None, "the event ends in the lobby")
            g = st["globals"]
            expect(g["clientsocket"] > 0 and g["servoficial"] == 1, "still on the official server")
            find(st, "o_button_event")  # the event is offered again
            expect(g["pcdifficulty"] == SETTING, f"the setting is back: {g['pcdifficulty']}")
            expect(g["money"] == START_MONEY + REWARD_AT_LEVEL_0, f"paid: {g['money']}")
            expect(saved_money(s) == START_MONEY + REWARD_AT_LEVEL_0, "the save holds the money")
            expect(saved(s).getint("Settings", "difficulty") == SETTING,
                   "the save keeps the setting: the event's difficulty is never written")

            asked = boss_record(server.port)
            expect(asked == (1, ["Ana", "Old", "Older"]), f"the server's record: {asked}")
            record = saved_record(server.save_path)
            expect(record == {"bossdeaths": "1", "lastkillname": "Ana", "lastkillname2": "Old",
                              "lastkillname3": "Older"}, f"the server's save file: {record}")
        finally:
            log = server.stop()
            print(log)
    expect('boss level 1, last beaten by "Ana"' in log, "the server logs the win")
    print(f"boss event end to end: won at level 0, record raised ({time.monotonic() - began:.1f} s)")


if __name__ == "__main__":
    sys.exit(main())
