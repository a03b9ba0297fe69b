#!/usr/bin/env python3
"""Fails when an include breaks the layering: the core's areas, and the libraries over the core.

Every include is resolved the way the compiler finds it (for a quoted one the including file's
folder first, then the library the file belongs to, the other include roots and the source root,
which the batched builds put on the path), so a header is judged by where it lives, not by how its
path is spelt: angle brackets, a `../` path or a path from the source root reach the same rules.
Every C and C++ file is read, whatever its extension, and so is any other file of the tree that
one of them includes (a `.tcc`, a `.def` list, a header with no ending); a byte-order mark at the
start of a file is skipped, as the compiler skips it. An include of a header the build writes is
judged as the includes of every file it lists (GENERATED). `make test` runs this before it builds
anything.
    scripts/check-includes.py [source root, default: this checkout]
"""

import fnmatch
import functools
import os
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

# The window's model, lowest floor first: the page context and the outcomes every page shares, then
# what navigating pages needs, then one folder per page, then the window model's state and forwards
# with the page table, then the composition of the live program. A file includes headers of its own
# floor and the floors below only. A new folder of the model gets a place here.
MODEL_FLOORS = ["Work", "Navigation", "Pages", "AppModel", "StartUp"]
# The floor whose folders are rooms: a page's folder never includes another page's.
MODEL_ROOMS = "Pages"

# The window's floors, beside the rules above: the design system sits under the parts several
# screens share, and they under the screens and the shell. (Whether a screen may include the shell
# is the screen table's rule.)
UI_FLOORS = [
    ("TalliskUI/Design", "TalliskUI/Parts", "the design system sits under the parts screens share"),
    ("TalliskUI/Design", "TalliskUI/Gallery", "the design system sits under its gallery"),
    ("TalliskUI/Parts", "TalliskUI/Screens", "a shared part sits under the screens that use it"),
    ("TalliskUI/Parts", "TalliskUI/Shell", "a shared part sits under the shell"),
    ("TalliskUI/Parts", "TalliskUI/Gallery", "a shared part sits under the gallery"),
]

# The design system's folders, lowest first, read like CORE_LAYERS: a folder includes its own
# headers and those of folders in earlier rows only. The theme holds the tokens every widget
# draws with, so it includes no other folder. A new folder gets a place here.
DESIGN_LAYERS = [
    ["Theme", "Layouts", "Links"],
    ["Icons", "Mark", "Motion", "Snapshot"],
    ["Figures", "Glyphs"],
    ["Working"],
    ["Instruments", "Rows", "Switches"],
    ["Controls", "Seals"],
    ["KeywordCells", "PanelRows", "Tags"],
    ["Attention", "Grid", "Trends"],
    ["Charts", "Popularity"],
]
DESIGN = "TalliskUI/Design"

# One folder per page or sheet: a screen includes its own folder, never another screen's; what
# several screens show goes to TalliskUI/Parts.
SCREENS = "TalliskUI/Screens"

# The core's services the window reaches only through its model, so that no widget opens the
# database, a store, a transport (StoreAccess/Transport), a network client, the agent's runtime or
# the keyring. The gallery's sample pages are exempt: like the tests, they build worlds of their own
# (an in-memory database, a keyring stand-in).
UI_SERVICES = [
    "TalliskCore/Storage",
    "TalliskCore/StoreAccess",
    "TalliskCore/Agent/Runtime.h",
    # the keyring: its interface, the Secret Service behind it and the keys' names in it
    "TalliskCore/Platform/SecretStore.h",
    "TalliskCore/Platform/SecretServiceStore.h",
    "TalliskCore/Platform/Keychain.h",
    # the mail address's confirmation, a flow over the relay's client
    "TalliskCore/AlertDelivery/AlertEmailSetup.h",
]
# Besides those, every core header that takes a network transport is a client of a service, found
# by rule rather than listed: one that declares the transport (TRANSPORT) or includes its header.
TRANSPORT = re.compile(r"\b(?:class|struct)\s+HTTPTransport\b")
TRANSPORT_HEADER = "TalliskCore/StoreAccess/Transport/HTTPTransport.h"
# Plain values of those areas that the window may hold: where the data folder lies.
UI_SERVICE_VALUES = ["TalliskCore/Storage/DataPaths.h"]

# SQL lives in Storage/ (its queries under Storage/Queries/): no other part of the program prepares
# a statement. The tests and the benchmarks' generator seed and read rows, and may.
SQL_HEADER = "TalliskCore/Storage/Statement.h"
SQL_HOME = "TalliskCore/Storage"
SQL_GUESTS = ["tests", "bench"]

# The folders whose headers are included by their path from the folder (a target's include root).
INCLUDE_ROOTS = ["TalliskCore", "TalliskModel", "TalliskUI/Design", "TalliskUI/Parts",
                 "TalliskUI/Screens", "TalliskUI/Shell", "TalliskUI/Gallery", "TalliskApp", "Tools",
                 "tests"]

# Folders whose rules are between their folders (areas, floors, rooms, libraries): a file directly in
# one lies in none of them, so it would escape every rule, and holds no include of the tree.
FOLDERS_ONLY = ["TalliskCore", "TalliskModel", f"TalliskModel/{MODEL_ROOMS}", "TalliskUI", DESIGN,
                SCREENS]

# What the compiler reads as C or C++, headers and sources alike. A file of another ending is read
# when a file of the tree includes it.
SOURCE_SUFFIXES = [".c", ".cc", ".cpp", ".cxx", ".c++", ".h", ".hh", ".hpp", ".hxx", ".h++",
                   ".inc", ".inl", ".ipp", ".tpp", ".tcc", ".txx", ".ixx"]
# The endings of files compiled on their own, which no file includes.
UNIT_SUFFIXES = [".c", ".cc", ".cpp", ".cxx", ".c++"]

# The headers the build writes that include files of the tree, by name: the folder whose
# CMakeLists.txt writes it, and the pattern (from that folder) of the files it includes. Including
# one is judged as including each file it lists. The check fails when that CMakeLists.txt no longer
# writes the header from the pattern, or when a CMakeLists.txt writes a header with no row here.
GENERATED = {
    "PageRowFiles.h": ("TalliskModel", "Pages/*/*Row.h"),
    "ScreenModuleFiles.h": ("TalliskUI", "Screens/*/*Module.h"),
}
WRITTEN = re.compile(r'file\s*\(\s*CONFIGURE\s+OUTPUT\s+"[^"]*/([\w.+-]+)"')

# Folders whose files belong to the core area of the same name for the Detail rule: an area's
# tests may reach into its Detail/.
AREA_MIRRORS = ["TalliskCore", "tests"]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^(Qt?[A-Z]\w*|qcoro|q[a-z0-9_]+\.h)(/|$)")

LAYER_OF = {area: row for row, areas in enumerate(CORE_LAYERS) for area in areas}
DESIGN_LAYER_OF = {folder: row for row, folders in enumerate(DESIGN_LAYERS) for folder in folders}


def tree_files(root):
    """Every file of the tree, committed or not (but not ignored), as paths from its root."""
    listed = subprocess.run(
        ["git", "-C", str(root), "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
        check=True, capture_output=True, text=True).stdout
    return {name for name in listed.split("\0") if name}


@functools.lru_cache(maxsize=None)
def search_order(own_root):
    """The include roots in the order the compiler tries them for a file of `own_root`."""
    return [own_root] + [r for r in INCLUDE_ROOTS if r != own_root] + ["."]


def resolve(files, including, kind, name):
    """The header's path from the source root, or None for a header outside the tree (`files`).
    Angle brackets skip the including file's folder, as the compiler does."""
    own_root = next((r for r in INCLUDE_ROOTS if under(including, r)), including.parts[0])
    folders = ([including.parent.as_posix()] if kind == '"' else []) + search_order(own_root)
    for folder in folders:
        # "a/../b" names b: normpath folds the steps back, so the header is judged where it lies.
        candidate = os.path.normpath(os.path.join(folder, name))
        if candidate in files:
            return Path(candidate)
    return None


def core_area(path):
    """The core area a path lies in, or None."""
    return path.parts[1] if len(path.parts) > 2 and path.parts[0] == "TalliskCore" else None


def mirrored_area(path):
    return path.parts[1] if len(path.parts) > 2 and path.parts[0] in AREA_MIRRORS else None


@functools.lru_cache(maxsize=None)
def parts_of(folder):
    return Path(folder).parts


def under(path, folder):
    parts = parts_of(folder)
    return path is not None and path.parts[: len(parts)] == parts


def folder_in(path, root):
    """The first folder below `root` that a path lies in, or None."""
    depth = len(parts_of(root))
    return path.parts[depth] if under(path, root) and len(path.parts) > depth + 1 else None


def gallery_page(path):
    return under(path, "TalliskUI/Gallery") or (under(path, SCREENS) and
                                                path.name.endswith("Gallery.cpp"))


def window_problems(tree, path, header):
    """The window's rules: its floors, the design system's layers, screens, services, SQL."""
    for folder, forbidden, why in UI_FLOORS:
        if under(path, folder) and under(header, forbidden):
            yield f"{folder} never includes {forbidden}: {why}"

    own, included = folder_in(path, DESIGN), folder_in(header, DESIGN)
    if own and included and own != included:
        if own not in DESIGN_LAYER_OF:
            yield f"the design folder {own} has no row in DESIGN_LAYERS of scripts/check-includes.py"
        elif included not in DESIGN_LAYER_OF:
            yield (f"the design folder {included} has no row in DESIGN_LAYERS of "
                   "scripts/check-includes.py")
        elif DESIGN_LAYER_OF[included] >= DESIGN_LAYER_OF[own]:
            yield f"the design folder {own} includes only folders below it, and {included} is not"

    own, included = folder_in(path, SCREENS), folder_in(header, SCREENS)
    if own and included and own != included:
        yield (f"a screen never includes another screen's folder ({included}): what screens "
               "share goes to TalliskUI/Parts")

    if (under(path, "TalliskUI") and not gallery_page(path)
            and not any(under(header, value) for value in UI_SERVICE_VALUES)):
        if any(under(header, service) for service in UI_SERVICES):
            yield (f"the window never includes {header.as_posix()}: it reaches the core's "
                   "services through its model")
        elif header in tree.transport:
            yield (f"the window never includes {header.as_posix()}: it takes a network "
                   "transport, and the window reaches the core's services through its model")

    if (header.as_posix() == SQL_HEADER and not under(path, SQL_HOME)
            and not any(under(path, guest) for guest in SQL_GUESTS)):
        yield "only Storage/ prepares statements: a feature's SQL goes under Storage/Queries/"


def problems(tree, path, name, header):
    """Why including `name` from `path` breaks a rule; nothing when it does not. `header` is the
    tree's file the include resolves to, None for one outside the tree."""
    if header is not None:
        yield from header_problems(tree, path, header)
        return
    listed = tree.generated.get(Path(name).name)
    if listed is not None:
        for each in listed:
            for why in header_problems(tree, path, each):
                yield f"through {each.as_posix()}: {why}"
        return
    # Quotes fall back to the system's paths, so a quoted Qt header builds as well.
    if QT_HEADER.match(name) is not None:
        for folder, forbidden, why in FORBIDDEN:
            if forbidden == "Qt" and under(path, folder):
                yield f"{folder} never includes Qt: {why}"


def header_problems(tree, path, header):
    """Why `path` must not include the tree's file `header` (both paths from the source root)."""
    for folder, forbidden, why in FORBIDDEN:
        if forbidden != "Qt" and under(path, folder) and under(header, forbidden):
            yield f"{folder} never includes {forbidden}: {why}"

    if path.parent.as_posix() in FOLDERS_ONLY:
        yield (f"{path.name} lies at the root of {path.parent.as_posix()}, outside all its folders: "
               "it belongs in one")

    yield from window_problems(tree, path, header)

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

    yield from model_problems(path, header)


def model_folder(path):
    """The folder of the window's model a path lies in, or None."""
    return path.parts[1] if len(path.parts) > 2 and path.parts[0] == "TalliskModel" else None


def model_problems(path, header):
    """Why the model file `path` must not include `header` (both paths from the source root)."""
    floor, included = model_folder(path), model_folder(header)
    if floor is None or included is None:
        return
    if floor == included:
        if floor == MODEL_ROOMS and len(path.parts) > 3 and len(header.parts) > 3 \
                and path.parts[2] != header.parts[2]:
            yield (f"a page's folder never includes another page's: "
                   f"{MODEL_ROOMS}/{path.parts[2]} includes {MODEL_ROOMS}/{header.parts[2]}")
        return
    for folder in (floor, included):
        if folder not in MODEL_FLOORS:
            yield (f"the model's folder {folder} has no place in MODEL_FLOORS of "
                   f"scripts/check-includes.py")
            return
    if MODEL_FLOORS.index(included) > MODEL_FLOORS.index(floor):
        yield (f"the model's {floor} includes only its own floor and the floors below, "
               f"and {included} is above it")


def read(root, path):
    # utf-8-sig: a byte-order mark is no part of the first line, as for the compiler.
    return (root / path).read_text(encoding="utf-8-sig", errors="replace")


def matches(path, folder, pattern):
    """Whether a path lies under `folder` where the glob `pattern` (from that folder) finds it."""
    if not under(path, folder):
        return False
    rest = path.parts[len(parts_of(folder)):]
    steps = Path(pattern).parts
    return len(rest) == len(steps) and all(map(fnmatch.fnmatchcase, rest, steps))


class Tree:
    """The files of the tree under `root`, every include read from them and resolved, and what the
    rules learn from the whole: the headers that take a transport, the generated lists."""

    def __init__(self, root):
        self.files = tree_files(root)
        self.includes = {}
        declares = set()
        waiting = [Path(name) for name in self.files if Path(name).suffix in SOURCE_SUFFIXES]
        while waiting:
            path = waiting.pop()
            if path in self.includes:
                continue
            text = read(root, path)
            if under(path, "TalliskCore") and TRANSPORT.search(text):
                declares.add(path)
            found = []
            for number, line in enumerate(text.splitlines(), start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, name = match.group(1), match.group(2)
                header = resolve(self.files, path, kind, name)
                found.append((number, name, header))
                # An included file is read whatever its ending: the compiler reads it.
                if header is not None and header not in self.includes:
                    waiting.append(header)
            self.includes[path] = found
        self.transport = {path for path in declares | self.including(TRANSPORT_HEADER)
                          if path.suffix not in UNIT_SUFFIXES}
        self.generated = {
            name: sorted(Path(each) for each in self.files if matches(Path(each), folder, pattern))
            for name, (folder, pattern) in GENERATED.items()}

    def including(self, header):
        """The core files that include `header` (a path from the source root)."""
        return {path for path, found in self.includes.items() if under(path, "TalliskCore")
                and any(included == Path(header) for _, _, included in found)}


def generated_problems(root, files):
    """Where the build writes a header this check does not know, or no longer as GENERATED says."""
    for name in sorted(files):
        path = Path(name)
        if path.name != "CMakeLists.txt" and path.suffix != ".cmake":
            continue
        text = read(root, path)
        for number, line in enumerate(text.splitlines(), start=1):
            written = WRITTEN.search(line)
            if written and Path(written.group(1)).suffix not in UNIT_SUFFIXES \
                    and written.group(1) not in GENERATED:
                yield (f"{path}:{number}: {written.group(1)}: the build writes this header, which "
                       "has no row in GENERATED of scripts/check-includes.py")
    for name, (folder, pattern) in GENERATED.items():
        lists = f"{folder}/CMakeLists.txt"
        if lists not in files:
            continue
        text = read(root, Path(lists))
        if f"/{name}\"" not in text or "${CMAKE_CURRENT_SOURCE_DIR}/" + pattern not in text:
            yield (f"{lists}: {name}: GENERATED of scripts/check-includes.py says it is written "
                   f"here from {pattern}, and it is not")


def check(root):
    """Every broken rule of the tree under `root`, as "file:line: include: why" lines."""
    tree = Tree(root)
    found = list(generated_problems(root, tree.files))
    for path in sorted(tree.includes):
        for number, name, header in tree.includes[path]:
            for why in problems(tree, path, name, header):
                found.append(f"{path}:{number}: {name}: {why}")
    return found


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    found = check(root)
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
