#!/usr/bin/env python3
"""Two headless games fight each other through quarvex-server on 127.0.0.1, each driven by an
--input script as a player would: the server list, the typed address and port, the fighter,
the lobby, a nick-name, a chat line, arena 0, a fight to 0 % and back to the lobby. A second pair
meets in arena 0 again and one of them is killed mid-fight: the other is paid for it.

The scripts are made here: each room's buttons come from a --dump (bbox and view) of a probe run,
taps go to their centres. Connected games keep 60 frames per second, so frames are real time.

usage: online_e2e_test.py --game PATH/quarvex --server PATH/quarvex-server --data DIR/data
                          [--shots DIR]
"""
import argparse
import configparser
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

DISPLAY = (1280, 720)  # px: the display of every run unless told
START_MONEY = 500
WIN_PAY, PARTNER_LEFT_PAY = 100, 30
PARTNER_LEFT = "The other player leaved the arena. Going back to lobby"


def expect(cond, what):
    if not cond:
        raise SystemExit("FAILED: " + what)


def sprite_number(data_dir, name):
    with open(os.path.join(data_dir, "sprites.tsv"), encoding="utf-8") as f:
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if len(cols) > 1 and cols[1] == name:
                return int(cols[0])
    raise SystemExit(f"no sprite {name} in sprites.tsv")


def find(state, obj, **vars_):
    hits = [i for i in state["instances"] if i["object"] == obj and i["visible"]
            and all(i[k] == v if k == "sprite" else i["vars"].get(k) == v
                    for k, v in vars_.items())]
    expect(len(hits) == 1, f"{state['room']}: {len(hits)} visible {obj} {vars_}, expected one")
    return hits[0]


def instance_vars(state, obj):
    return next((i["vars"] for i in state["instances"] if i["object"] == obj), None)


class Server:
    """quarvex-server on 127.0.0.1; port 0 picks a free port. `record` is the boss record it
    starts from, as the lines of its save file's Server section; `extra` more of its flags."""

    def __init__(self, binary, workdir, port=0, official=False, record=(), extra=()):
        save_dir = os.path.join(workdir, "server")
        self.save_path = os.path.join(save_dir, "quarvexgame.ini")
        if record:
            os.makedirs(save_dir, exist_ok=True)
            with open(self.save_path, "w", encoding="utf-8") as f:
                f.write("[Server]\n" + "".join(line + "\n" for line in record))
        self.proc = subprocess.Popen(
            [binary, "--port", str(port), "--bind", "127.0.0.1", "--official",
             "1" if official else "0", "--save-dir", save_dir, *extra],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        line = self.proc.stdout.readline()
        m = re.search(r"port (\d+)", line)
        if m is None:
            out = line + self.proc.communicate(timeout=20)[0]
            expect(port == 0, f"port {port} is taken (another server, or a test that binds it "
                              f"at the same time); the server said:\n{out}")
            expect(False, f"the server prints its port, not:\n{out}")
        self.port = int(m.group(1))

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        out, _ = self.proc.communicate(timeout=20)
        return out


class Script:
    """One game's --input script, built from probe runs' dumps."""

    def __init__(self, game, workdir, name, flags=(), display=DISPLAY):
        self.game, self.dir, self.name, self.display = game, workdir, name, display
        self.flags = list(flags)  # more of the game's flags, e.g. a --seed
        self.events = []
        self.frame = 1  # start-up leaves for the main menu in frame 1
        self.window_env = None  # set: the played run opens a window, with this environment

    def write(self):
        path = os.path.join(self.dir, self.name + ".input")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(self.events) + "\n")
        return path

    def command(self, frames, dump, shots=(), window=False):
        cmd = [self.game] + ([] if window else ["--headless"])
        cmd += ["--lang", "en", "--display", "{}x{}".format(*self.display),
                "--save-dir", os.path.join(self.dir, self.name + "_save"), "--input", self.write(),
                "--frames", str(frames), "--dump", dump] + self.flags
        for frame, path in shots:
            cmd += ["--shot", f"{frame}:{path}"]
        return cmd

    def probe(self, wait=2):
        """Plays the script so far and `wait` frames more, headless; returns the dump."""
        dump = os.path.join(self.dir, self.name + "_probe.json")
        r = subprocess.run(self.command(self.frame + wait, dump), capture_output=True, text=True,
                           timeout=120)
        expect(r.returncode == 0, f"probe exited {r.returncode}:\n{r.stdout}{r.stderr}")
        with open(dump, encoding="utf-8") as f:
            state = json.load(f)
        self.frame = state["frame"] + 1
        return state

    def tap(self, state, inst):
        """Taps the centre of the instance's box: down in one frame, up in the next."""
        x1, y1, x2, y2 = inst["bbox"]
        v = state["view"]
        x = ((x1 + x2) / 2 - v["x"]) * self.display[0] / v["w"]
        y = ((y1 + y2) / 2 - v["y"]) * self.display[1] / v["h"]
        self.events.append(f"{self.frame} tap {x:.1f} {y:.1f}")
        self.frame += 2

    def answer(self, text):
        """Answers the prompt that the last tap opens (on its release)."""
        self.events.append(f"{self.frame - 1} answer {text}")

    def key(self, name, down_frame, frames):
        self.events.append(f"{down_frame} key down {name}")
        self.events.append(f"{down_frame + frames} key up {name}")


def walk_to_lobby(game, data_dir, workdir, port, name="walk", face="s_arvel_face", flags=(),
                  display=DISPLAY):
    """Builds the common start of every game's script: menu, server list, the server (typed
    address and `port`, or the official server's button when `port` is None), the fighter
    whose face sprite is `face`, lobby. Returns the script and the lobby's dump."""
    face_sprite = sprite_number(data_dir, face)
    s = Script(game, workdir, name, flags, display)
    st = s.probe()
    expect(st["room"] == "rm_menu", f"start-up ends in rm_menu, not {st['room']}")
    s.tap(st, find(st, "o_button_servers"))
    st = s.probe()
    expect(st["room"] == "rm_server_list", f"Servers opens rm_server_list, not {st['room']}")
    s.server_list_frame = st["frame"]
    if port is None:
        s.tap(st, find(st, "o_button_server_official"))
    else:
        s.tap(st, find(st, "o_button_server_custom"))
        s.answer("127.0.0.1")
        s.answer(str(port))
    st = s.probe()
    expect(st["room"] == "rm_char_sel", f"the server's button opens rm_char_sel, not {st['room']}")
    expect(st["globals"]["clientsocket"] > 0, "connected")
    s.tap(st, find(st, "o_boton_personaje", sprite=face_sprite))
    s.tap(st, find(st, "o_button_go"))
    st = s.probe(wait=90)  # the lobby asks for its arenas at once, then every 3 s
    expect(st["room"] == "rm_client", f"the fighter's Done opens rm_client, not {st['room']}")
    return s, st


def copy_script(base, name):
    s = Script(base.game, base.dir, name, base.flags, base.display)
    s.events, s.frame = list(base.events), base.frame
    s.server_list_frame = base.server_list_frame
    return s


def run_pair(scripts, frames, shots, kill=None):
    """Runs the games at once; `kill` = (index, seconds) kills that game after so long.
    Returns each game's dump (None for a killed one) and output."""
    procs, dumps = [], []
    for k, s in enumerate(scripts):
        dump = os.path.join(s.dir, s.name + ".json")
        dumps.append(dump)
        window = s.window_env is not None
        procs.append(subprocess.Popen(s.command(frames[k], dump, shots.get(s.name, ()), window),
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                      env=s.window_env))
    if kill:
        time.sleep(kill[1])
        procs[kill[0]].kill()
    results = []
    for k, p in enumerate(procs):
        out, _ = p.communicate(timeout=frames[k] / 60 + 60)
        with open(os.path.join(scripts[k].dir, scripts[k].name + ".log"), "w") as f:
            f.write(out)
        if kill and k == kill[0]:
            results.append((None, out))
            continue
        expect(p.returncode == 0, f"{scripts[k].name} exited {p.returncode}:\n{out}")
        with open(dumps[k], encoding="utf-8") as f:
            results.append((json.load(f), out))
    return results


def saved(script):
    """The game's save file, read as the game wrote it."""
    ini = configparser.ConfigParser()
    path = os.path.join(script.dir, script.name + "_save", "quarvexgame.ini")
    expect(ini.read(path) == [path], f"{path} is readable")
    return ini


def saved_money(script):
    """The save file's money; a game that never earned any has written none: the default."""
    ini = saved(script)
    expect(ini.get("Stats", "Name", fallback="") == script.name.capitalize(),
           f"{script.name}'s nick-name is saved")
    return float(ini.get("Stats", "Money", fallback=str(START_MONEY)).strip('"'))


def take_nick(s, lobby, nick):
    """Taps the lobby's name button and types `nick`."""
    s.tap(lobby, find(lobby, "o_button_name"))
    s.answer(nick)


def fight_scripts(base, lobby, names):
    """Both take a nick-name; then the first joins arena 0 and the second 2 s later. Returns the scripts and the frame where the fight's banner is over."""
    scripts = []
    for k, nick in enumerate(names):
        s = copy_script(base, nick.lower())
        take_nick(s, lobby, nick)
        scripts.append(s)
    join = max(s.frame for s in scripts) + 60
    for k, s in enumerate(scripts):
        s.frame = join + 120 * k
        s.tap(lobby, find(lobby, "o_client_arena", arenaid=0))
    return scripts, join + 120 + 240


def energy_attack(s, start, rounds):
    """Charges 110 frames and casts the skill, `rounds` times: each cast costs 100 energy."""
    f = start
    for _ in range(rounds):
        s.key("x", f, 110)
        s.key("s", f + 112, 1)
        f += 170
    return f


CHAT = "good game Bob"


def fight_and_chat(base, lobby, shots_dir=None):
    """Alice beats Bob with her skill; Bob stands. Both come back to the lobby, where Alice's
    chat line reaches both (the lobby's chat starts empty in every visit). Returns the two
    scripts, their frames and their shots (the server list, the lobby, the chat, the fight)."""
    (alice, bob), fight = fight_scripts(base, lobby, ["Alice", "Bob"])
    alice.frame = energy_attack(alice, fight, 10) + 300
    alice.tap(lobby, find(lobby, "o_online_chat_boton"))
    alice.answer(CHAT)
    frames = alice.frame + 180
    shots = {}
    if shots_dir:
        os.makedirs(shots_dir, exist_ok=True)
        shots["alice"] = [(base.server_list_frame, os.path.join(shots_dir, "server_list.png")),
                          (base.frame - 2, os.path.join(shots_dir, "lobby.png")),
                          (frames - 1, os.path.join(shots_dir, "chat.png")),
                          (fight + 300, os.path.join(shots_dir, "fight.png")),
                          (fight + 700, os.path.join(shots_dir, "fight_later.png"))]
        shots["bob"] = [(fight + 300, os.path.join(shots_dir, "fight_bob.png")),
                        (fight + 700, os.path.join(shots_dir, "fight_bob_later.png")),
                        (frames - 1, os.path.join(shots_dir, "chat_bob.png"))]
    return (alice, bob), frames, shots


def check_fight_and_chat(alice, bob, results):
    (a, _), (b, _) = results
    for st, who in ((a, "Alice"), (b, "Bob")):
        expect(st["room"] == "rm_client", f"{who} ends in the lobby, not {st['room']}")
        line = instance_vars(st, "o_online_chat_draw") or {}
        expect(f"Alice: {CHAT}" in line.values(), f"{who}'s lobby shows the chat line")
    expect(a["globals"]["money"] == START_MONEY + WIN_PAY,
           f"Alice won {WIN_PAY}: {a['globals']['money']}")
    expect(b["globals"]["money"] == START_MONEY, f"Bob won nothing: {b['globals']['money']}")
    expect(saved_money(alice) == START_MONEY + WIN_PAY, "Alice's save holds her money")
    expect(saved_money(bob) == START_MONEY, "Bob's save holds his money")
    expect(b["globals"]["p1hp"] == 0, "Bob's life reached 0")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--server", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--shots", help="folder for the screenshots of the first pair's run")
    args = ap.parse_args()
    keep = os.environ.get("QV_E2E_KEEP")  # a folder to keep the runs' files in
    with tempfile.TemporaryDirectory(prefix="qv_online_e2e_") as tmp:
        d = keep or tmp
        os.makedirs(d, exist_ok=True)
        server = Server(args.server, d)
        try:
            base, lobby = walk_to_lobby(args.game, args.data, d, server.port)
            expect(instance_vars(lobby, "o_client")["playersonline"] >= 1, "the lobby counts us")

            (alice, bob), frames, shots = fight_and_chat(base, lobby, args.shots)
            check_fight_and_chat(alice, bob, run_pair([alice, bob], [frames, frames], shots))

            # Carol and Dave meet; Dave's game is killed mid-fight: Carol is paid and told.
            (carol, dave), fight = fight_scripts(base, lobby, ["Carol", "Dave"])
            frames = fight + 600
            kill_after = (fight + 120) / 60  # seconds: at most, the walk to the server ran unpaced
            (c, c_out), _ = run_pair([carol, dave], [frames, frames], {}, kill=(1, kill_after))
            expect(c["room"] == "rm_client", f"Carol ends in the lobby, not {c['room']}")
            expect(PARTNER_LEFT in c_out, "Carol is told that her partner left")
            expect(c["globals"]["money"] == START_MONEY + PARTNER_LEFT_PAY,
                   f"Carol is paid {PARTNER_LEFT_PAY}: {c['globals']['money']}")
            expect(saved_money(carol) == START_MONEY + PARTNER_LEFT_PAY, "Carol's save")
        finally:
            out = server.stop()
            print(out)
    print("online end to end: a fight won, a chat line, a partner who vanished")


if __name__ == "__main__":
    sys.exit(main())
