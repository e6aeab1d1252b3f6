#!/usr/bin/env python3
"""Checks the include plan of the source tree (run by ctest as include_layout):

- no circle between units: a header and the source file of the same name in the same folder are
  one unit, and no unit includes, through any chain, a unit that includes it back;
- nothing in search/colonia/ includes a search;
- no search includes another.

The searches are the folders named by the gorv_search(...) lines of search/CMakeLists.txt, so a
new search is checked as soon as it is listed there. Also, no flag named modo_* (a variant chosen
inside shared code) appears under search/ outside the searches' own folders; modo_lambda, the
lambda mode the user picks, is a run value and not such a flag.

    scripts/check_includes.py [SOURCE_ROOT]
"""

import os
import re
import sys
from pathlib import Path

LAYERS = ["model", "search", "instancias", "study", "cli", "plots", "hexview", "editor", "ui", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
FLAG = re.compile(r"\bmodo_(?!lambda\b)\w+")


def sources(root):
    for layer in LAYERS:
        base = root / layer
        if not base.is_dir():
            continue
        for dirpath, _, names in os.walk(base):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    yield Path(dirpath) / name


def resolver(files):
    """The file an include names: beside the includer first, then the one header of that name."""
    by_name = {}
    for f in files:
        by_name.setdefault(f.name, []).append(f)

    def resolve(includer, text):
        beside = (includer.parent / text).resolve()
        if beside.exists():
            return beside
        candidates = [f for f in by_name.get(Path(text).name, []) if f.as_posix().endswith(text)]
        if not candidates:
            return None  # a system or generated header
        if len(candidates) > 1:
            raise SystemExit(f"{includer}: '{text}' names {len(candidates)} headers")
        return candidates[0].resolve()

    return resolve


def unit(path):
    return path.with_suffix("")


def cycles(edges):
    """The strongly connected components of more than one unit (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in edges.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(component)

    sys.setrecursionlimit(10000)
    for v in list(edges):
        if v not in index:
            visit(v)
    return found


def searches(root):
    text = (root / "search" / "CMakeLists.txt").read_text()
    return [root / "search" / name for name in re.findall(r"^\s*gorv_search\((\w+)", text, re.M)]


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent.parent).resolve()
    files = [f.resolve() for f in sources(root)]
    resolve = resolver(files)
    search_folders = searches(root)
    colonia = root / "search" / "colonia"

    def search_of(path):
        return next((s for s in search_folders if s in path.parents), None)

    problems = []
    edges = {}
    for f in files:
        text = f.read_text(errors="replace")
        for included in INCLUDE.findall(text):
            target = resolve(f, included)
            if target is None:
                continue
            if unit(target) != unit(f):
                edges.setdefault(unit(f), set()).add(unit(target))
            own, theirs = search_of(f), search_of(target)
            if colonia in f.parents and theirs is not None:
                problems.append(f"{f.relative_to(root)} (the colony core) includes the search "
                                f"header {target.relative_to(root)}")
            if own is not None and theirs is not None and own != theirs:
                problems.append(f"{f.relative_to(root)} includes {target.relative_to(root)} "
                                f"of another search")
        if (root / "search") in f.parents and search_of(f) is None:
            for line_number, line in enumerate(text.splitlines(), 1):
                if FLAG.search(line):
                    problems.append(f"{f.relative_to(root)}:{line_number}: a variant flag "
                                    f"'{FLAG.search(line).group(0)}' in shared code")
    for component in cycles(edges):
        names = sorted(str(u.relative_to(root)) for u in component)
        problems.append("units that include each other in a circle: " + ", ".join(names))

    for p in problems:
        print(p)
    if problems:
        return 1
    print(f"include plan kept: {len(files)} files, {len(search_folders)} searches")
    return 0


if __name__ == "__main__":
    sys.exit(main())
