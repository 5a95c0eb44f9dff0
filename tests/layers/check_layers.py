"""Holds src/ to the layers the build declares.

Reads the targets CMake writes to <build>/layers.txt (cmake/layers.cmake:
each folder's library or program, its sources and the targets it links) and
every file under src/, and fails when
- a file's folder is built by no target;
- a file includes a header of src/ from a folder whose target its own target
  does not link directly;
- the folders' includes run in a circle;
- a target links, even through others, a library that belongs to a program
  other than its own (no program stands on another program's folder);
- with --doc, the drawing of the graph in that file differs from the build's,
  or a folder has no line there.

    check_layers.py LAYERS_TXT [--source-dir DIR] [--doc FILE] [--print-graph]

--source-dir checks another copy of the tree against the same targets (the
layers test plants faults in one). Exit status 0 when the tree keeps to its
layers, 1 with every fault said when not, 2 for a usage error.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
GRAPH_START = "```mermaid"
GRAPH_END = "```"
# What the drawing calls the libraries from outside the project.
EXTERNAL_NAMES = {"PkgConfig::ALLEGRO": "Allegro 4", "loadpng": "loadpng"}


class Target:
    def __init__(self, name, kind, folder, program):
        self.name = name
        self.kind = kind
        self.folder = folder
        self.program = program
        self.sources = []
        self.links = []

    @property
    def is_program(self):
        return self.kind == "EXECUTABLE"


def read_layers(path):
    """The targets by name, and the source tree they were configured from."""
    root = None
    targets = {}
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if not line:
                continue
            fields = line.split("\t")
            if fields[0] == "root":
                root = fields[1]
            elif fields[0] == "target":
                name, kind, folder, program = (fields + [""] * 5)[1:5]
                targets[name] = Target(name, kind, folder, program)
            elif fields[0] == "source":
                targets[fields[1]].sources.append(fields[2])
            elif fields[0] == "link":
                targets[fields[1]].links.append(fields[2])
    if root is None or not targets:
        raise SystemExit(f"check_layers: {path} names no source tree or no targets")
    return root, targets


def relative_source(root, source):
    """A target's source as a path below src/, or None for one outside it."""
    full = source if os.path.isabs(source) else os.path.join(root, source)
    rel = os.path.relpath(os.path.normpath(full), os.path.join(root, "src"))
    return None if rel.startswith("..") else rel.replace(os.sep, "/")


def strongly_connected(nodes, edges_of):
    """The strongly connected groups of a graph (Tarjan's), as sets."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for there in edges_of(node):
            if there not in index:
                visit(there)
                low[node] = min(low[node], low[there])
            elif there in on_stack:
                low[node] = min(low[node], index[there])
        if low[node] == index[node]:
            group = set()
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.add(member)
                if member == node:
                    break
            groups.append(group)

    for node in nodes:
        if node not in index:
            visit(node)
    return sorted(groups, key=min)


def folder_of(rel):
    return os.path.dirname(rel)


def shown_folder(folder):
    return "src/" + folder + "/" if folder else "src/"


class Checker:
    def __init__(self, root, targets, source_dir):
        self.targets = targets
        self.src = os.path.join(source_dir or root, "src")
        self.faults = []
        # Who compiles each source, and which library builds each folder.
        self.compiled_by = {}
        self.library_of = {}
        for t in targets.values():
            for source in t.sources:
                rel = relative_source(root, source)
                if rel is not None:
                    self.compiled_by[rel] = t.name
            if not t.is_program:
                if t.folder in self.library_of:
                    self.fault(f"{shown_folder(t.folder)} is built by both "
                               f"{self.library_of[t.folder]} and {t.name}")
                self.library_of[t.folder] = t.name
        self.folder_edges = {}  # folder -> {included folder: an include that shows it}

    def fault(self, message):
        self.faults.append(message)

    def project_links(self, name):
        return [link for link in self.targets[name].links if link in self.targets]

    def owner(self, rel):
        if rel in self.compiled_by:
            return self.compiled_by[rel]
        if rel.endswith(".h") and folder_of(rel) in self.library_of:
            return self.library_of[folder_of(rel)]
        what = "compiles" if rel.endswith(".cpp") else "builds the folder of"
        self.fault(f"src/{rel}: no target {what} it")
        return None

    def check_files(self):
        for directory, _, files in sorted(os.walk(self.src)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(directory, name)
                    self.check_file(os.path.relpath(path, self.src).replace(os.sep, "/"), path)

    def check_file(self, rel, path):
        owner = self.owner(rel)
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for included in INCLUDE.findall(text):
            if not os.path.isfile(os.path.join(self.src, included)):
                self.fault(f'src/{rel}: includes "{included}", which is no file under src/')
                continue
            there = folder_of(included)
            if there != folder_of(rel):
                self.folder_edges.setdefault(folder_of(rel), {}).setdefault(
                    there, f'src/{rel} includes "{included}"')
            target = self.library_of.get(there)
            if target is None:
                self.fault(f'src/{rel}: includes "{included}" from {shown_folder(there)}, '
                           "which no library builds")
            elif owner is not None and target != owner and target not in self.project_links(owner):
                self.fault(f'src/{rel} ({owner}) includes "{included}" of {target}, '
                           f"which {owner} does not link")

    def check_circles(self):
        """Each group of folders that include one another, said once, with
        the shortest circle through its first folder."""
        folders = sorted(set(self.folder_edges) | {b for e in self.folder_edges.values() for b in e})
        for group in strongly_connected(folders, lambda f: sorted(self.folder_edges.get(f, {}))):
            if len(group) < 2:
                continue
            start = min(group)
            came_from, todo = {start: None}, [start]
            for folder in todo:  # breadth first, within the group
                for there in sorted(self.folder_edges.get(folder, {})):
                    if there == start:
                        circle = [folder]
                        while came_from[circle[-1]] is not None:
                            circle.append(came_from[circle[-1]])
                        circle.reverse()
                        steps = [self.folder_edges[a][b]
                                 for a, b in zip(circle, circle[1:] + [start])]
                        self.fault("the folders include each other in a circle: "
                                   + " -> ".join(shown_folder(f) for f in circle + [start])
                                   + " (" + "; ".join(steps) + ")")
                        todo.clear()
                        break
                    if there in group and there not in came_from:
                        came_from[there] = folder
                        todo.append(there)

    def closure(self, name):
        reached, todo = set(), [name]
        while todo:
            for link in self.project_links(todo.pop()):
                if link not in reached:
                    reached.add(link)
                    todo.append(link)
        return reached

    def check_programs(self):
        for t in sorted(self.targets.values(), key=lambda t: t.name):
            for name in sorted(self.closure(t.name)):
                belongs = self.targets[name].program
                if belongs and belongs != t.program:
                    whose = f"program {t.program}" if t.program else "shared"
                    self.fault(f"{t.name} ({whose}) links {name}, which belongs to program "
                               f"{belongs}")

    def graph(self):
        """The targets and their direct links as a mermaid drawing."""
        def node_id(name):
            return re.sub(r"[^A-Za-z0-9_]", "_", name)

        lines = [GRAPH_START, "graph TD"]
        externals = set()
        for t in sorted(self.targets.values(), key=lambda t: t.name):
            kind = "program" if t.is_program else shown_folder(t.folder)
            lines.append(f'    {node_id(t.name)}["{t.name}<br>{kind}"]')
        for t in sorted(self.targets.values(), key=lambda t: t.name):
            for link in sorted(set(t.links)):
                if link in self.targets:
                    lines.append(f"    {node_id(t.name)} --> {node_id(link)}")
                elif link in EXTERNAL_NAMES:
                    externals.add(link)
                    lines.append(f"    {node_id(t.name)} --> {node_id(link)}")
        for link in sorted(externals):
            lines.append(f'    {node_id(link)}(["{EXTERNAL_NAMES[link]}"])')
        lines.append(GRAPH_END)
        return "\n".join(lines) + "\n"

    def check_doc(self, doc_path):
        with open(doc_path, encoding="utf-8") as f:
            doc = f.read()
        start = doc.find(GRAPH_START)
        end = doc.find("\n" + GRAPH_END, start + len(GRAPH_START))
        drawn = doc[start:end + len(GRAPH_END) + 2] if start >= 0 and end >= 0 else ""
        if drawn != self.graph():
            self.fault(f"{doc_path}: its drawing differs from the build's links; the build's "
                       "(check_layers.py --print-graph):\n" + self.graph())
        for t in self.targets.values():
            if t.is_program and not t.folder:
                names = [f"`src/{rel}`" for rel, owner in self.compiled_by.items()
                         if owner == t.name]
            elif t.is_program:
                continue
            else:
                names = [f"`{shown_folder(t.folder)}`"]
            for name in names:
                if name not in doc:
                    self.fault(f"{doc_path}: no line says what lives in {name}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("layers")
    parser.add_argument("--source-dir")
    parser.add_argument("--doc")
    parser.add_argument("--print-graph", action="store_true")
    args = parser.parse_args()
    root, targets = read_layers(args.layers)
    checker = Checker(root, targets, args.source_dir)
    if args.print_graph:
        sys.stdout.write(checker.graph())
        return 0
    checker.check_files()
    checker.check_circles()
    checker.check_programs()
    if args.doc:
        checker.check_doc(args.doc)
    for fault in checker.faults:
        print("layers: " + fault)
    if checker.faults:
        print(f"layers: {len(checker.faults)} faults")
        return 1
    print(f"layers: {len(checker.compiled_by)} sources of {len(targets)} targets keep to their "
          "layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
