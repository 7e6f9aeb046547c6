#!/usr/bin/env python3
"""The Debian packages that cpack made (scripts/test runs it on the release build): each holds
exactly its files, the game's depends on SDL and the server's does not (its maintainer scripts
tell systemd of its unit), and both programs run from the packages unpacked (dpkg-deb -x) into a
temporary folder. Skipped (77) while no package newer than the game binary is there, unless
QV_REQUIRE_PACKAGE=1 (scripts/test), which fails instead.

usage: package_test.py --packages DIR --game PATH --version X.Y.Z --source DIR
"""
import argparse
import glob
import os
import struct
import subprocess
import sys
import tempfile

from installed_tree import DATA, TABLES, expect, expect_game_runs, expect_server_listens, fail

MAN = "usr/share/man/man6"
FILES = {
    "quarvex": ["usr/games/quarvex"] + [f"usr/{DATA}/{t}" for t in TABLES] + [
        "usr/share/applications/quarvex.desktop",
        "usr/share/icons/hicolor/128x128/apps/quarvex.png",
        f"{MAN}/quarvex.6.gz",
        "usr/share/doc/quarvex/copyright",
    ],
    "quarvex-server": [
        "usr/games/quarvex-server",
        f"{MAN}/quarvex-server.6.gz",
        "usr/lib/systemd/system/quarvex-server.service",
        "usr/share/doc/quarvex-server/copyright",
    ],
}


def skip(why):
    if os.environ.get("QV_REQUIRE_PACKAGE") == "1":
        fail(why)
    print(f"SKIP: {why}")
    sys.exit(77)


def field(deb, name):
    return subprocess.run(["dpkg-deb", "-f", deb, name], capture_output=True, text=True,
                          check=True).stdout.strip()


def files_of(root):
    return sorted(os.path.relpath(os.path.join(d, f), root)
                  for d, _, names in os.walk(root) for f in names)


def read(root, path):
    with open(os.path.join(root, path), "rb") as f:
        return f.read()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--packages", required=True)
    ap.add_argument("--game", required=True)
    ap.add_argument("--version", required=True)
    ap.add_argument("--source", required=True)
    a = ap.parse_args()
    debs = {}
    for name in FILES:
        found = glob.glob(os.path.join(a.packages, f"{name}_{a.version}_*.deb"))
        if not found:
            skip(f"no {name}_{a.version}_*.deb in {a.packages} (cpack -G DEB makes it)")
        debs[name] = found[0]
        if os.path.getmtime(found[0]) < os.path.getmtime(a.game):
            skip(f"{found[0]} is older than {a.game}: run cpack again")

    with tempfile.TemporaryDirectory(prefix="qv-package-") as tmp:
        root = os.path.join(tmp, "root")
        for name, deb in debs.items():
            expect(field(deb, "Package") == name and field(deb, "Version") == a.version,
                   f"{deb}: {field(deb, 'Package')} {field(deb, 'Version')}")
            expect(field(deb, "Section") == "games", f"{deb}: section {field(deb, 'Section')}")
            alone = os.path.join(tmp, name)
            subprocess.run(["dpkg-deb", "-x", deb, alone], check=True)
            got = files_of(alone)
            expect(got == sorted(FILES[name]),
                   f"{name}: files {got}, expected {sorted(FILES[name])}")
            subprocess.run(["dpkg-deb", "-x", deb, root], check=True)

        game_deps, server_deps = field(debs["quarvex"], "Depends"), field(debs["quarvex-server"],
                                                                          "Depends")
        for dep in ("libsdl2-2.0-0", "libsdl2-mixer", "fonts-dejavu-core", "libc6"):
            expect(dep in game_deps, f"the game's package does not depend on {dep}: {game_deps}")
        expect("libc6" in server_deps and "sdl" not in server_deps.lower(),
               f"the server's package depends on {server_deps}")

        desktop = read(root, "usr/share/applications/quarvex.desktop").decode()
        for line in ("Type=Application", "Exec=quarvex", "Icon=quarvex", "Categories=Game;"):
            expect(any(l.startswith(line) for l in desktop.splitlines()),
                   f"the desktop entry has no {line}")
        png = read(root, "usr/share/icons/hicolor/128x128/apps/quarvex.png")
        expect(png[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", png[16:24]) == (128, 128),
               "the icon is not a 128x128 PNG")
        unit = read(root, "usr/lib/systemd/system/quarvex-server.service").decode().splitlines()
        for line in ("ExecStart=/usr/games/quarvex-server --save-dir /var/lib/quarvex",
                     "DynamicUser=yes", "StateDirectory=quarvex"):
            expect(line in unit, f"the unit file has no line {line}")

        control = os.path.join(tmp, "control")
        subprocess.run(["dpkg-deb", "-e", debs["quarvex-server"], control], check=True)
        for script in ("postinst", "prerm", "postrm"):
            path = os.path.join(control, script)
            expect(os.access(path, os.X_OK), f"the server's package has no {script} script")

        prefix = os.path.join(root, "usr")
        expect_game_runs(prefix, tmp, forbidden=[os.path.dirname(os.path.realpath(a.game)),
                                                 os.path.realpath(a.source)])
        expect_server_listens(prefix, tmp)
    print("package_deb: both packages hold their files and run unpacked")


if __name__ == "__main__":
    main()
