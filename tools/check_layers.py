#!/usr/bin/env python3
"""Checks every source's #include against the layer table (tools/layers.txt).

Prints one line per include that breaks the table, as FILE:LINE: what is wrong, and exits 1;
exits 0 when every include is allowed. Sources are the files of a git checkout that are
tracked or not ignored, or every file under --root when it is no checkout (its own test).
An include of a file of the tree counts whichever quotes it uses. Where the tree has a
top-level CMakeLists.txt, its qv_layer(...) rows must state the table's layers and edges:
each folder in its layer, no link the table does not allow, and every allowed edge linked.
An allowed edge that no include uses is reported too (--allow-unused: not).
"""
import argparse
import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".cpp", ".h", ".def")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class Table:
    def __init__(self, path):
        self.folders = []  # (prefix, layer), longest prefix first
        self.allowed = {}  # layer -> set of layers, or None for any
        self.systems = []  # (prefix, layer)
        self.generated = {}  # header -> layer
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                words = line.split("#", 1)[0].split()
                if not words:
                    continue
                kind, args = words[0], words[1:]
                if kind == "layer" and len(args) >= 2:
                    self.folders += [(prefix, args[0]) for prefix in args[1:]]
                elif kind == "allow" and len(args) >= 2:
                    rest = set(args[1:]) - {"-"}
                    self.allowed[args[0]] = None if "*" in rest else rest
                elif kind == "system" and len(args) == 2:
                    self.systems.append((args[1], args[0]))
                elif kind == "generated" and len(args) == 2:
                    self.generated[args[0]] = args[1]
                else:
                    raise SystemExit(f"{path}:{number}: cannot read this line")
        self.folders.sort(key=lambda entry: len(entry[0]), reverse=True)
        layers = {layer for _, layer in self.folders} | {layer for _, layer in self.systems}
        for layer in self.allowed:
            if layer not in layers:
                raise SystemExit(f"{path}: allow names unknown layer {layer}")
        for layer, others in self.allowed.items():
            for other in others or ():
                if other not in layers:
                    raise SystemExit(f"{path}: {layer} may include unknown layer {other}")

    def layer_of(self, path):
        for prefix, layer in self.folders:
            if path == prefix or (prefix.endswith("/") and path.startswith(prefix)):
                return layer
        return None

    def may_include(self, layer, other):
        if layer == other:
            return True
        allowed = self.allowed.get(layer, set())
        return allowed is None or other in allowed


def source_files(root):
    if os.path.exists(os.path.join(root, ".git")):
        out = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"], cwd=root, check=True,
                             capture_output=True).stdout
        files = [f for f in out.decode().split("\0") if f]
    else:
        files = [os.path.relpath(os.path.join(d, name), root).replace(os.sep, "/")
                 for d, _, names in os.walk(root) for name in names]
    return sorted(f for f in files if f.endswith(SOURCE_SUFFIXES))


def check(root, table, used):
    files = source_files(root)
    tracked = set(files)
    problems = []
    for path in files:
        layer = table.layer_of(path)
        if layer is None:
            problems.append(f"{path}:1: belongs to no layer of the table")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, header = match.groups()
            if header in tracked:
                target = table.layer_of(header)
            elif quote == "<":
                target = next((lay for prefix, lay in table.systems if header.startswith(prefix)),
                              None)
                if target is None:
                    continue  # the standard library and the packages every layer may use
            elif os.path.dirname(path) and f"{os.path.dirname(path)}/{header}" in tracked:
                target = layer  # beside the including file
            elif header in table.generated:
                target = table.generated[header]
            else:
                problems.append(f"{path}:{number}: includes \"{header}\", which is no source of "
                                "the tree nor a generated header of the table")
                continue
            if target is None:
                problems.append(f"{path}:{number}: includes \"{header}\", which belongs to no layer")
            elif not table.may_include(layer, target):
                problems.append(f"{path}:{number}: {layer} may not include {target} "
                                f"(\"{header}\")")
            elif target != layer:
                used.add((layer, target))
    return problems


def unused_edges(table, used):
    """The allowed edges (not "*") that no include of the tree takes."""
    return [f"tools/layers.txt: {layer} may include {other}, but nothing of it does"
            for layer, others in sorted(table.allowed.items()) if others is not None
            for other in sorted(others) if (layer, other) not in used]


CMAKE_ROW = re.compile(r"\bqv_layer\(([^)]*)\)")


def cmake_rows(path):
    """The qv_layer(...) rows of a CMakeLists.txt: (line, name, folders, deps)."""
    with open(path, encoding="utf-8") as f:
        text = "".join(line.rstrip("\n").split("#", 1)[0] + "\n" for line in f)
    rows = []
    for match in CMAKE_ROW.finditer(text):
        words = match.group(1).split()
        line = text.count("\n", 0, match.start()) + 1
        lists, key = {"FOLDERS": [], "EXCLUDE": [], "DEPS": []}, None
        for word in words[1:]:
            if word in lists:
                key = word
            elif key:
                lists[key].append(word)
        rows.append((line, words[0], lists["FOLDERS"], lists["DEPS"]))
    return rows


def check_cmake(table, path):
    """Where the qv_layer rows of `path` and the table disagree."""
    name = os.path.basename(path)
    rows = cmake_rows(path)
    systems = dict((prefix, layer) for prefix, layer in table.systems)
    links = {}
    problems = []
    for line, layer, folders, deps in rows:
        if layer not in table.allowed:
            problems.append(f"{name}:{line}: qv_layer({layer}) is no layer of tools/layers.txt")
            continue
        for folder in folders:
            if table.layer_of(folder.rstrip("/") + "/") != layer:
                problems.append(f"{name}:{line}: {folder} is not a folder of {layer} in "
                                "tools/layers.txt")
        linked = set()
        for dep in deps:
            if dep.startswith("qv_"):
                linked.add(dep[3:])
            elif dep.startswith("PkgConfig::"):
                linked |= {lay for prefix, lay in systems.items()
                           if dep[len("PkgConfig::"):].startswith(prefix)}
        for other in sorted(linked):
            if not table.may_include(layer, other):
                problems.append(f"{name}:{line}: {layer} links {other}, which tools/layers.txt "
                                "does not allow")
        links[layer] = (line, linked)
    for layer, others in sorted(table.allowed.items()):
        if others is None:
            continue
        if layer not in links:
            problems.append(f"{name}: no qv_layer row for {layer} of tools/layers.txt")
            continue
        line, _ = links[layer]
        reach, todo = set(), list(links[layer][1])
        while todo:
            other = todo.pop()
            if other not in reach:
                reach.add(other)
                todo += links.get(other, (0, set()))[1]
        for other in sorted(others - reach):
            problems.append(f"{name}:{line}: {layer} may include {other} (tools/layers.txt) "
                            "but does not link it")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here), help="the tree to check")
    parser.add_argument("--table", help="the layer table (default: ROOT/tools/layers.txt)")
    parser.add_argument("--allow-unused", action="store_true",
                        help="do not report allowed edges that no include uses")
    args = parser.parse_args()
    table = Table(args.table or os.path.join(args.root, "tools", "layers.txt"))
    used = set()
    problems = check(args.root, table, used)
    if not args.allow_unused:
        problems += unused_edges(table, used)
    cmake = os.path.join(args.root, "CMakeLists.txt")
    if os.path.exists(cmake):
        problems += check_cmake(table, cmake)
    for problem in problems:
        print(problem)
    if problems:
        print(f"layers: {len(problems)} problem(s) with tools/layers.txt", file=sys.stderr)
        return 1
    print("layers: every include is allowed, every allowed edge used and linked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
