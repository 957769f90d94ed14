#!/usr/bin/env python3
"""The whole island's economy guards: the shipped level passes, and each mistake a designer
could make is caught when the scene is built: a site asking for a kind that only a later
region or a later building gives (or that only it makes itself), a monster kind left out, a
far region with no trees or rocks of its own; and the layout guard catches a building whose
zone lies on the drop at the shore."""
import copy
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import make_map_1 as m  # noqa: E402
import guard_cases  # noqa: E402

m.enable_monster_region()  # builds and checks the whole level
shipped = {k: copy.deepcopy(getattr(m, k)) for k in ("CLOUDS", "BUILDINGS", "MONSTERS", "RESOURCES", "STALL_TRADES")}


def asking(name, required):
    """The level's clouds and buildings with `name` asking for `required` instead."""
    def swap(entries):
        return [tuple(e[:4]) + (required,) + tuple(e[5:]) if e[0] == name else e for e in entries]
    return {"CLOUDS": swap(shipped["CLOUDS"]), "BUILDINGS": swap(shipped["BUILDINGS"])}


NOTHING_BEFORE = "asks for a kind nothing before it gives"
CASES = [
    ("the cloud to the marsh asking for paper (the paper mill stands behind it)",
     asking("Cloud Wood", [(m.PAPER, 10)]), NOTHING_BEFORE),
    ("the paper mill asking for its own paper", asking("Paper Mill", [(m.PAPER, 10), (m.BOARD, 10)]), NOTHING_BEFORE),
    ("the frost storage asking for amethyst (only the crystal hollow behind it gives it)",
     asking("Frost Storage", [(m.AMETHYST, 5)]), NOTHING_BEFORE),
    ("the first cloud asking for boards (the sawmill stands behind it)", asking("Cloud North", [(m.BOARD, 5)]),
     NOTHING_BEFORE),
    ("the cloud to the crystal hollow asking for the amethyst behind it",
     dict(asking("Cloud Frost", [(m.PAPER, 5), (m.AMETHYST, 5)])), NOTHING_BEFORE),
    ("no golem anywhere", {"MONSTERS": [e for e in shipped["MONSTERS"] if e[1] != "Monster_Golem"]},
     "monster kinds never placed"),
    ("the frost ridge grown with the beach's pines",
     {"RESOURCES": dict(shipped["RESOURCES"], Frost=[(x, z, "Tree_Pine") for x, z, _ in shipped["RESOURCES"]["Frost"]])},
     "has no trees or rocks of its own kinds"),
]


def moved(name, facing):
    """The level's buildings with `name` turned to face `facing` (its zone moves with it)."""
    return {"BUILDINGS": [tuple(e[:3]) + (facing,) + tuple(e[4:]) if e[0] == name else e for e in shipped["BUILDINGS"]]}


# The layout guard: a building whose zone lies on the drop at the shore is never paid.
LAYOUT_CASES = [
    ("the marsh sawmill turned to face the shore", moved("Marsh Sawmill", "south"), "zone at the shore"),
]

economy = guard_cases.run(m, shipped, CASES, m.check_far_regions, "the shipped island")
layout = guard_cases.run(m, shipped, LAYOUT_CASES, m.check, "the shipped layout")
sys.exit(economy or layout)
