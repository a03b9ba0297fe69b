#!/usr/bin/env python3
"""Fails when an include breaks the layering: the core's areas, and the libraries over the core.

Every quoted include is resolved the way the compiler finds it (the including file's folder, then
the library the file belongs to, then the other source roots), so a header is judged by where it
lives, not by how its path is spelt. `make test` runs this before it builds anything.
    scripts/check-includes.py [source root, default: this checkout]
"""

import re
import subprocess
import sys
from pathlib import Path

# The core's areas, lowest first. A file of an area includes its own area and areas of earlier rows
# only; the areas of one row never include each other. A new area gets a place here.
CORE_LAYERS = [
    ["Base"],
    ["Text"],
    ["Records"],
    ["Strings"],
    ["Platform"],
    ["Storage", "StoreAccess", "Countries"],
    ["Imaging", "Keywords", "Consoles"],
    ["DeveloperCatalogue", "Keeping", "Competitors"],
    ["History", "Measurement", "Niches"],
    ["BackupService", "ReadModels"],
    ["AlertDelivery", "ListingRules"],
    ["Proposals"],
    ["NextSteps"],
    ["LocalWords"],
    ["FirstRun"],
    ["AI", "MCP"],
    ["Agent"],
]

# What a part of the tree never includes: files under the first folder never include a header found
# under the second ("Qt" stands for Qt's own headers), for the reason given. Either folder may lie
# deeper ("TalliskUI/Theme"), for a target that is one folder of a library.
FORBIDDEN = [
    ("TalliskCore", "Qt", "the core has no Qt, so that it builds and tests without a display"),
    ("TalliskCore", "TalliskModel", "the core knows nothing of the window's model"),
    ("TalliskCore", "TalliskUI", "the core knows nothing of the widgets"),
    ("TalliskCore", "TalliskApp", "the core knows nothing of the program's entry"),
    ("TalliskModel", "TalliskUI", "the window's model links no widgets"),
    ("TalliskModel", "TalliskApp", "the window's model knows nothing of the program's entry"),
    ("TalliskUI", "TalliskApp", "the widgets know nothing of the program's entry"),
    ("TalliskUI/Design", "TalliskModel", "the design system shows values and never the window's model"),
    ("TalliskUI/Design", "TalliskUI/Shell", "the design system sits under the shell"),
    ("TalliskUI/Design", "TalliskUI/Screens", "the design system sits under the pages"),
    ("TalliskUI/Screens", "TalliskUI/Shell", "the shell builds the screens from the module list"),
]

# The folders whose headers are included by their path from the folder (a target's include root).
# The window's widgets have one root per target: a UI header is found under one of them.
INCLUDE_ROOTS = ["TalliskCore", "TalliskModel", "TalliskUI", "TalliskUI/Design", "TalliskUI/Parts",
                 "TalliskUI/Screens", "TalliskUI/Shell", "TalliskUI/Gallery", "TalliskApp", "Tools",
                 "tests"]

# Folders whose files belong to the core area of the same name for the Detail rule: an area's
# tests may reach into its Detail/.
AREA_MIRRORS = ["TalliskCore", "tests"]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^(Qt?[A-Z]\w*|qcoro|q[a-z0-9_]+\.h)(/|$)")

LAYER_OF = {area: row for row, areas in enumerate(CORE_LAYERS) for area in areas}


def source_files(root):
    listed = subprocess.run(
        ["git", "-C", str(root), "ls-files", "-z", "--cached", "--others", "--exclude-standard",
         "--", "*.cpp", "*.h"],
        check=True, capture_output=True, text=True).stdout
    return sorted({Path(name) for name in listed.split("\0") if name})


def resolve(root, including, name):
    """The header's path from the source root, or None for a header outside the tree."""
    own_root = including.parts[0]
    roots = [own_root] + [r for r in INCLUDE_ROOTS if r != own_root]
    for folder in [including.parent] + [Path(r) for r in roots]:
        candidate = folder / name
        if (root / candidate).is_file():
            return Path(*(p for p in candidate.parts if p != "."))
    return None


def core_area(path):
    """The core area a path lies in, or None."""
    return path.parts[1] if len(path.parts) > 2 and path.parts[0] == "TalliskCore" else None


def mirrored_area(path):
    return path.parts[1] if len(path.parts) > 2 and path.parts[0] in AREA_MIRRORS else None


def under(path, folder):
    return path is not None and path.parts[: len(Path(folder).parts)] == Path(folder).parts


def problems(root, path, kind, name):
    """Why including `name` (kind '<' or '"') from `path` breaks a rule; nothing when it does not."""
    qt = kind == "<" and QT_HEADER.match(name) is not None
    header = resolve(root, path, name) if kind == '"' else None
    for folder, forbidden, why in FORBIDDEN:
        if under(path, folder) and (qt if forbidden == "Qt" else under(header, forbidden)):
            yield f"{folder} never includes {forbidden}: {why}"
    if header is None:
        return

    area, included = mirrored_area(path), core_area(header)
    if included and "Detail" in header.parts[2:-1] and included != area:
        yield f"{included}/Detail/ is the inside of {included}: no other area includes it"

    area = core_area(path)
    if area and included and included != area:
        if area not in LAYER_OF:
            yield f"the area {area} has no row in CORE_LAYERS of scripts/check-includes.py"
        elif included not in LAYER_OF:
            yield f"the area {included} has no row in CORE_LAYERS of scripts/check-includes.py"
        elif LAYER_OF[included] >= LAYER_OF[area]:
            yield f"{area} includes only areas below it, and {included} is not"


def check(root):
    """Every broken rule of the tree under `root`, as "file:line: include: why" lines."""
    found = []
    for path in source_files(root):
        text = (root / path).read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            for why in problems(root, path, match.group(1), match.group(2)):
                found.append(f"{path}:{number}: {match.group(2)}: {why}")
    return found


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    found = check(root)
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
