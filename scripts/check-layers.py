#!/usr/bin/env python3
"""Checks that no source folder includes a folder above it.

Every '#include "..."' of the program's sources is read; the including file's
folder and the included header's folder are each mapped to a layer of the
table below, the most specific prefix winning. A layer may include itself
(any of its folders and their subfolders) and the layers listed before it,
never one listed after it: two layers are never at the same rank, so folders
that sit side by side (the feature folders, the two programs) are ordered
too, and the later one alone may include the earlier.

Usage: check-layers.py [ROOT]   (the repository's root; default: this script's
parent folder). Prints one line per upward include, "file:line: folder (layer)
includes folder (layer)", and exits 1 when there is one; a source folder that
no layer covers is an error too, so a new folder gets its place in the table.
"""

import os
import re
import sys

# The layers, lowest first: (layer, its folder prefixes).
LAYERS = [
    ("third_party", ["third_party"]),
    ("platform", ["platform"]),
    ("platform/gui", ["platform/gui"]),
    ("resources", ["resources"]),
    ("core", ["core"]),
    ("core/gui", ["core/gui"]),
    ("controls", ["controls"]),
    ("charts", ["charts"]),
    ("charts/gui", ["charts/gui"]),
    ("devices", ["devices"]),
    ("shell", ["shell"]),
    ("workouts", ["workouts"]),
    ("diet", ["diet"]),
    ("devices/gui", ["devices/gui"]),
    ("views", ["views"]),
    ("app", ["app"]),
    ("viewer", ["viewer"]),
    ("viewer/gui", ["viewer/gui"]),
    ("viewer/main", ["viewer/main"]),
    ("cleanup", ["cleanup"]),
    ("cleanup/main", ["cleanup/main"]),
]

# Top-level folders whose files are not the program's sources.
SKIPPED = {"tests", "bench", "data", "third_party", "build", "cmake", "docs", "scripts"}
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".cxx", ".inc", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

RANK = {}
for rank, (layer, prefixes) in enumerate(LAYERS):
    for prefix in prefixes:
        RANK[prefix] = (rank, layer)


def layer_of(folder):
    """(rank, layer) of a folder by its longest listed prefix, or None."""
    parts = folder.split("/")
    for n in range(len(parts), 0, -1):
        found = RANK.get("/".join(parts[:n]))
        if found:
            return found
    return None


def sources(root):
    for top in sorted(os.listdir(root)):
        path = os.path.join(root, top)
        if top.startswith(".") or top in SKIPPED or not os.path.isdir(path):
            continue
        for folder, dirs, files in os.walk(path):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def resolve(root, source, header):
    """The header's path from the root: beside the including file, else from
    the root (the include path the build gives); None when it is not ours."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), header))
    for candidate in (beside, os.path.normpath(header)):
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    return None


def check(root):
    problems = []
    unplaced = set()
    for source in sources(root):
        folder = os.path.dirname(source)
        own = layer_of(folder)
        if own is None:
            unplaced.add(folder)
            continue
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = resolve(root, source, match.group(1))
                if header is None:
                    continue
                target_folder = os.path.dirname(header)
                target = layer_of(target_folder)
                if target is None:
                    unplaced.add(target_folder)
                elif target[0] > own[0]:
                    problems.append("%s:%d: %s (layer %s) includes %s (layer %s, above it)"
                                    % (source, number, folder, own[1], target_folder, target[1]))
    for folder in sorted(unplaced):
        problems.append("%s: the folder has no layer in scripts/check-layers.py" % folder)
    return problems


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems = check(root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
