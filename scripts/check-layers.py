#!/usr/bin/env python3
"""Checks every folder's includes against its row of the Layout table.

The rule is not kept here: it is the table under "## Layout" in
docs/ARCHITECTURE.md, read each run. A row names a folder, what it holds and
what it may include. In that last column:

- a name is a folder of the table (which brings the folders of its library,
  the "(library `x`)" or "(`x`)" its second column names), a library's name
  (its folders), or a folder below a row (that folder alone);
- what a named folder may include comes with it;
- "any folder" leaves the row's files unchecked; "-", "nothing of ours" and
  "system libraries only" allow no other folder of ours.

Every file of a folder includes its own row's folder, the folders of its own
library and what its rule allows; the row of a folder is its most specific
one (core/gui/ over core/). Every '#include "..."' of every checked row's
sources is read.

Usage: check-layers.py [ROOT]   (the repository's root; default: this script's
parent folder). Prints one line per include the rule does not allow, "file:line:
folder (row) includes folder (row), not in its rule", and exits 1 when there is
one; a source folder that no row covers and a name that no row, library or
folder answers are errors too.
"""

import os
import re
import sys

TABLE_FILE = "docs/ARCHITECTURE.md"
TABLE_HEADING = "## Layout"
UNCHECKED = "any folder"
NOTHING = {"-", "nothing of ours", "system libraries only"}
LIBRARY = re.compile(r"\((?:library )?`([^`]+)`\)")
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".cxx", ".inc", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# Build output: generated, and in no row.
IGNORED_TOPS = {"build"}


class Row:
    def __init__(self, folder, library, names, line):
        self.folder = folder
        self.library = library
        self.names = names  # None: unchecked
        self.line = line


def read_table(root):
    """The Layout table's rows; raises ValueError when there is none."""
    path = os.path.join(root, TABLE_FILE)
    rows = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    try:
        start = lines.index(TABLE_HEADING)
    except ValueError:
        raise ValueError("%s: no '%s' section" % (TABLE_FILE, TABLE_HEADING))
    in_table = False
    for number in range(start + 1, len(lines)):
        line = lines[number].strip()
        if line.startswith("## "):
            break
        if not line.startswith("|"):
            if in_table:
                break
            continue
        in_table = True
        cells = [cell.strip() for cell in line.strip("|").split("|")]
        if len(cells) != 3 or cells[0] == "folder" or set(cells[0]) <= set("-: "):
            continue
        folder = cells[0].strip("`").rstrip("/")
        library = LIBRARY.search(cells[1])
        rule = cells[2]
        if rule == UNCHECKED:
            names = None
        elif rule in NOTHING:
            names = []
        else:
            names = [name.strip().strip("`").rstrip("/") for name in rule.split(",")]
        rows.append(Row(folder, library.group(1) if library else None, names, number + 1))
    if not rows:
        raise ValueError("%s: no table under '%s'" % (TABLE_FILE, TABLE_HEADING))
    return rows


class Rules:
    def __init__(self, root, rows):
        self.rows = {row.folder: row for row in rows}
        self.problems = []
        self.allowed = {}
        for row in rows:
            self.allowed[row.folder] = self._closure(root, row, set())

    def row_of(self, folder):
        """The most specific row covering a folder, or None."""
        parts = folder.split("/")
        for n in range(len(parts), 0, -1):
            row = self.rows.get("/".join(parts[:n]))
            if row:
                return row
        return None

    def _named(self, root, row, name):
        """(rows, folders) a name of a rule stands for."""
        named = self.rows.get(name)
        if named:
            if named.library is None:
                return [named], []
            return [r for r in self.rows.values() if r.library == named.library], []
        library = [r for r in self.rows.values() if r.library == name]
        if library:
            return library, []
        if self.row_of(name) and os.path.isdir(os.path.join(root, name)):
            return [], [name]
        self.problems.append("%s:%d: the row of %s names '%s': no folder, library or row of the table"
                             % (TABLE_FILE, row.line, row.folder, name))
        return [], []

    def _closure(self, root, row, seen):
        """Every row folder and plain folder a row's rule allows, with what
        those allow in turn."""
        allowed = set()
        if row.folder in seen or not row.names:
            return allowed
        seen.add(row.folder)
        for name in row.names:
            rows, folders = self._named(root, row, name)
            allowed.update("/" + folder for folder in folders)
            for named in rows:
                allowed.add(named.folder)
                allowed |= self._closure(root, named, seen)
        return allowed

    def may_include(self, own, target_folder):
        target = self.row_of(target_folder)
        if target is own or (own.library and target.library == own.library):
            return True
        allowed = self.allowed[own.folder]
        if target.folder in allowed:
            return True
        return any(target_folder == f[1:] or target_folder.startswith(f[1:] + "/")
                   for f in allowed if f.startswith("/"))


def sources(root):
    for top in sorted(os.listdir(root)):
        path = os.path.join(root, top)
        if top in IGNORED_TOPS or not os.path.isdir(path) or top == ".git":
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
    try:
        rules = Rules(root, read_table(root))
    except (OSError, ValueError) as error:
        return [str(error)]
    problems = list(dict.fromkeys(rules.problems))
    unplaced = set()
    for source in sources(root):
        folder = os.path.dirname(source)
        own = rules.row_of(folder)
        if own is None:
            unplaced.add(folder)
            continue
        if own.names is None:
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
                target = rules.row_of(target_folder)
                if target is None:
                    unplaced.add(target_folder)
                elif not rules.may_include(own, target_folder):
                    problems.append("%s:%d: %s (row %s) includes %s (row %s), not in its rule"
                                    % (source, number, folder, own.folder, target_folder,
                                       target.folder))
    for folder in sorted(unplaced):
        problems.append("%s: the folder has no row in the Layout table of %s" % (folder, TABLE_FILE))
    return problems


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems = check(root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
