#!/usr/bin/env python3
"""Fails on every #include "folder/..." in src/ that runs up the layer order or across one layer.

A folder may include its own files and those of any layer below it. Folders that share a layer
stand side by side and never include each other. The order and the reason for each layer are in
docs/ARCHITECTURE.md; a new folder of src/ must be placed in it here and there.

Until the last of them is gone, the includes that still run up are listed, one "file: fault" a
line, in the file given second. The list only shrinks: an include not on it fails, and so does a
line of it that no longer matches anything (take it out).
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


def main(src: pathlib.Path, still: pathlib.Path | None) -> int:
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
    listed = []
    if still and still.exists():
        listed = [l.strip() for l in still.read_text(encoding="utf-8").splitlines() if l.strip() and not l.startswith("#")]
    unlisted = list(faults)
    gone = []
    for entry in listed:
        match = next((f for f in unlisted if re.sub(r":\d+:", ":", f, count=1) == entry), None)
        if match:
            unlisted.remove(match)
        else:
            gone.append(entry)
    for fault in unlisted:
        print(fault)
    for entry in gone:
        print(f"{entry}: no longer found; take it out of {still.name}")
    if unlisted or gone:
        print(f"{len(unlisted)} includes break the layer order, {len(gone)} listed ones are gone")
        return 1
    print(f"every include runs down the layer order but the {len(listed)} still listed")
    return 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None))
