#!/usr/bin/env python3
"""Writes a header of named constants from a manifest's number and name columns.

usage: asset_ids.py MANIFEST.tsv OUTPUT.h NAMESPACE TYPE
Rows whose first cell is not a number (comments, the column header) are skipped, and so are
rows without a name. A name that is no C++ identifier or that two rows share is an error.
"""
import re
import sys


def main():
    manifest, output, namespace, type_name = sys.argv[1:5]
    seen = {}
    rows = []
    with open(manifest, encoding="utf-8") as f:
        for line_no, line in enumerate(f, 1):
            cells = line.rstrip("\n").split("\t")
            if len(cells) < 2 or not cells[0].isdigit() or not cells[1]:
                continue
            number, name = int(cells[0]), cells[1]
            if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", name):
                sys.exit(f"{manifest}:{line_no}: {name!r} is no identifier")
            if name in seen:
                sys.exit(f"{manifest}:{line_no}: {name} also on line {seen[name]}")
            seen[name] = line_no
            rows.append((number, name))
    width = max((len(name) for _, name in rows), default=0)
    text = [f"// Generated from {manifest.rsplit('/', 1)[-1]} at configure time; edit the manifest.",
            "#pragma once", "", '#include "engine/types.h"', "", f"namespace {namespace} {{"]
    text += [f"inline constexpr {type_name} {name.ljust(width)} = {number};" for number, name in rows]
    text += [f"}}  // namespace {namespace}", ""]
    content = "\n".join(text)
    try:
        with open(output, encoding="utf-8") as f:
            if f.read() == content:
                return  # unchanged: nothing that includes it rebuilds
    except FileNotFoundError:
        pass
    with open(output, "w", encoding="utf-8") as f:
        f.write(content)


if __name__ == "__main__":
    main()
