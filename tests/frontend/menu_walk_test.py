#!/usr/bin/env python3
"""Walks the game binary's menus as an outside script would: each room's buttons are read from a
--dump (their bbox and the view), turned into display taps, and the taps replayed from frame 1.

Quick match -> fighter 1 -> Done -> fighter 1 -> Done -> three rights -> Done must end in
rm_map_4 with both sides' records of fighter 1 loaded.

usage: menu_walk_test.py --game PATH/quarvex --data DIR/data
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

DISPLAY_W, DISPLAY_H = 2400, 1080  # a phone's wide display: the view is stretched over it


def sprite_number(data_dir, name):
    with open(os.path.join(data_dir, "sprites.tsv"), encoding="utf-8") as f:
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if len(cols) > 1 and cols[1] == name:
                return int(cols[0])
    raise SystemExit(f"no sprite {name} in sprites.tsv")


class Walk:
    def __init__(self, game, workdir):
        self.game, self.dir = game, workdir
        self.events = []  # "F tap X Y" lines, replayed from the start on every run
        self.frame = 1    # start-up leaves for the main menu in frame 1

    def run(self):
        """Plays every tap so far, a few frames past the last; returns the dump."""
        script = os.path.join(self.dir, "walk.input")
        dump = os.path.join(self.dir, "state.json")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(self.events) + "\n")
        r = subprocess.run(
            [self.game, "--headless", "--lang", "en", "--display", f"{DISPLAY_W}x{DISPLAY_H}",
             "--save-dir", os.path.join(self.dir, "save"), "--input", script,
             "--frames", str(self.frame + 2), "--dump", dump],
            capture_output=True, text=True, timeout=120)
        if r.returncode != 0:
            raise SystemExit(f"quarvex exited {r.returncode}:\n{r.stdout}{r.stderr}")
        with open(dump, encoding="utf-8") as f:
            state = json.load(f)
        self.frame = state["frame"] + 1
        return state

    def tap(self, state, inst):
        """Taps the centre of the instance's box: down in one frame, up in the next."""
        x1, y1, x2, y2 = inst["bbox"]
        v = state["view"]
        x = ((x1 + x2) / 2 - v["x"]) * DISPLAY_W / v["w"]
        y = ((y1 + y2) / 2 - v["y"]) * DISPLAY_H / v["h"]
        self.events.append(f"{self.frame} tap {x:.1f} {y:.1f}")
        self.frame += 2


def find(state, obj, **vars_):
    hits = [i for i in state["instances"] if i["object"] == obj and i["visible"]
            and all(i[k] == v if k == "sprite" else i["vars"].get(k) == v
                    for k, v in vars_.items())]
    if len(hits) != 1:
        raise SystemExit(f"{state['room']}: {len(hits)} visible {obj} {vars_}, expected one")
    return hits[0]


def expect(cond, what):
    if not cond:
        raise SystemExit("FAILED: " + what)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--data", required=True)
    args = ap.parse_args()
    fighter1_face = sprite_number(args.data, "s_arvel_face")
    with tempfile.TemporaryDirectory(prefix="qv_menu_walk_") as d:
        walk = Walk(args.game, d)
        s = walk.run()
        expect(s["room"] == "rm_menu", f"start-up ends in rm_menu, not {s['room']}")
        walk.tap(s, find(s, "o_button_quickmatch"))

        s = walk.run()
        expect(s["room"] == "rm_char_sel", f"Quick match opens rm_char_sel, not {s['room']}")
        face, done = find(s, "o_boton_personaje", sprite=fighter1_face), find(s, "o_button_go")
        for _ in ("player", "computer"):  # the two turns share the room and its buttons
            walk.tap(s, face)
            walk.tap(s, done)

        s = walk.run()
        expect(s["room"] == "rm_map_sel", f"the second Done opens rm_map_sel, not {s['room']}")
        right = find(s, "o_map_sel_der")
        for _ in range(3):
            walk.tap(s, right)
        walk.tap(s, find(s, "o_button_map_sel_go"))

        s = walk.run()
        g = s["globals"]
        objects = {i["object"] for i in s["instances"]}
        expect(s["room"] == "rm_map_4", f"three rights and Done open rm_map_4, not {s['room']}")
        expect({"o_p1_arvel", "o_pc_arvel"} <= objects, "fighter 1 on both sides")
        expect(g["p1maxhp"] == g["pcmaxhp"] == 2300, "both records of fighter 1 loaded")
        expect(g["practice"] == 0, "a quick match is no practice")
        print(f"menu walk: rm_map_4 at frame {s['frame']} after {len(walk.events)} taps")


if __name__ == "__main__":
    sys.exit(main())
