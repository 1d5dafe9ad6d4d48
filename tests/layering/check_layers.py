#!/usr/bin/env python3
"""Fails on every #include "folder/..." in src/ that runs up the layer order or across one layer.

A folder may include its own files and those of any layer below it. Folders that share a layer
stand side by side and never include each other. The order and the reason for each layer are in
docs/ARCHITECTURE.md; a new folder of src/ must be placed in it here and there. There are no
exceptions: with every include running down, the folders have no cycle.
"""
import pathlib
import re
import sys

LAYERS = [
    ["engine"],
    ["core"],
    ["fx", "text", "services"],
    ["battle"],
    ["skills", "artifacts"],
    ["run"],
    ["save"],
    ["scene"],
    ["bot"],
    ["app"],
]
RANK = {folder: rank for rank, layer in enumerate(LAYERS) for folder in layer}
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"/]+)/')


def main(src: pathlib.Path) -> int:
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(src)
        here = rel.parts[0]
        if here not in RANK:
            faults.append(f"src/{rel}: folder {here} has no place in the layer order")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) == here:
                continue
            there = match.group(1)
            if there not in RANK:
                faults.append(f"src/{rel}:{number}: {here} includes {there}, a folder with no place in the order")
            elif RANK[there] > RANK[here]:
                faults.append(f"src/{rel}:{number}: {here} includes {there}, a layer above it")
            elif RANK[there] == RANK[here]:
                faults.append(f"src/{rel}:{number}: {here} includes {there}, beside it on one layer")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} includes break the layer order")
        return 1
    print("every include runs down the layer order")
    return 0

if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))
