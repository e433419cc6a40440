#!/usr/bin/env python3
"""Writes the design catalogue, the design files of every family that has a
template, and the style sheets:

    generate.py [RESOURCES_DIR]     (default: the source tree's resources/)

Output goes to RESOURCES_DIR/compose/: themes.txt, designs/*.pft and
stylesheets/5NN.rtfss. The files are kept in the source tree; a test runs
this script into a temporary folder and checks that nothing changes."""

import os
import sys

from families import CATALOGUE_NAMES, parse_design_name
from sections import Design
from stylesheets import style_sheet_files

ORIENTATIONS = [("a", "achievements"), ("n", "normal"), ("s", "skill_headings")]


def catalogue_text():
    lines = ["{"]
    for name in CATALOGUE_NAMES:
        lines.append(f"[ {name}")
        for letter, orientation in ORIENTATIONS:
            lines.append(f'  ( {letter} "{name}_{orientation}_cv.pft" "{name}_cover.pft" )')
        lines.append("]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def design_files():
    files = {}
    for name in CATALOGUE_NAMES:
        parsed = parse_design_name(name)
        if not parsed:
            continue
        design = Design(*parsed)
        for _, orientation in ORIENTATIONS:
            files[f"{name}_{orientation}_cv.pft"] = design.resume(orientation)
        files[f"{name}_cover.pft"] = design.cover()
    return files


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources")
    compose = os.path.join(root, "compose")
    write(os.path.join(compose, "themes.txt"), catalogue_text())
    for name, text in design_files().items():
        write(os.path.join(compose, "designs", name), text)
    for name, text in style_sheet_files().items():
        write(os.path.join(compose, "stylesheets", name), text)


if __name__ == "__main__":
    main()
