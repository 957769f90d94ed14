"""Pieces the model and animator scripts share (make_player_models.py, make_monsters.py): writing a
data file in the compact style, scene objects with one primitive shape each, and animation curves.

A model faces +z with +x to its right; its pivots are child objects posed by the animator's curves
(local rotation as Euler degrees, local position in metres), named by path from the animator's
object ("Body/ArmR").
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_island_scene as island  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
col, v3 = island.col, island.v3


def dump(doc):
    """The text of a data file: indented JSON with small objects and number lists on one line."""
    return island.compact(json.dumps(doc, indent=2)) + "\n"


def write(rel, doc, root=DATA):
    with open(os.path.join(root, rel), "w") as f:
        f.write(dump(doc))


def obj(name, components=(), children=(), pos=None, euler=None, scale=None, active=True, oid=None):
    o = {"name": name}
    if oid is not None:
        o["id"] = oid
    if not active:
        o["active"] = False
    if pos:
        o["position"] = v3(*pos)
    if euler:
        o["euler"] = v3(*euler)
    if scale:
        o["scale"] = v3(*scale)
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def shape(kind, colour, top=None, **size):
    fields = {"color": colour}
    if top:
        fields["topColor"] = top
    for k, v in size.items():
        fields[k] = v3(*v) if isinstance(v, tuple) else v
    return {"type": kind, "fields": fields}


def part(name, kind, colour, pos=(0, 0, 0), euler=None, top=None, children=(), **size):
    return obj(name, [shape(kind, colour, top, **size)], children, pos=pos, euler=euler)


# ---- animation curves ------------------------------------------------------------------------

def rot(path, *keys):
    """A rotation curve: keys (normalised time, (pitch, yaw, roll) degrees)."""
    return {"path": path, "property": 1, "keys": [{"time": t, "value": v3(*e)} for t, e in keys]}


def pos(path, *keys):
    """A position curve: keys (normalised time, (x, y, z) local metres)."""
    return {"path": path, "property": 0, "keys": [{"time": t, "value": v3(*p)} for t, p in keys]}


def scl(path, *keys):
    """A scale curve: keys (normalised time, (x, y, z) local scale)."""
    return {"path": path, "property": 2, "keys": [{"time": t, "value": v3(*s)} for t, s in keys]}
