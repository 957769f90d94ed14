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


# ---- status bars -----------------------------------------------------------------------------


def gradient(r, g, b):
    """A text colour that holds for most of its life and fades out at the end."""
    return {"colorKeys": [{"color": {"r": r, "g": g, "b": b, "a": 1}, "time": 0}],
            "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 1, "time": 0.7}, {"alpha": 0, "time": 1}]}


# The floating numbers over a unit, in screen pixels like the resource texts: damage in red,
# healing in green, the experience a kill gives in gold; they rise and fade in 1.2 s.
STATUS_TEXTS = {
    "textDamageColor": gradient(1.0, 0.32, 0.22), "textHealColor": gradient(0.45, 0.95, 0.4),
    "textExpColor": gradient(1.0, 0.85, 0.25),
    "textStartFontSize": 58, "textFinishFontSize": 40, "textLifetime": 1.2,
    "textStartVelocity": {"x": 0, "y": 1.6, "z": 0}, "textFinishVelocity": {"x": 0, "y": 0.6, "z": 0},
}


def status_bar(height, width, fill_colour, id_back, id_fill, with_component=True):
    """A health bar `height` metres above a unit's feet: a dark back and a fill of `fill_colour`
    on a world-space canvas that the health bar component (images `id_back` and `id_fill` of the
    template) turns to face the camera; without the component, only its look."""
    h = 0.13 if width < 1.5 else 0.2
    comps = [{"type": "RectTransform", "fields": {"sizeDelta": {"x": width, "y": h}}},
             {"type": "Canvas", "fields": {"renderMode": 2, "worldPixelsPerUnit": 96}}]
    if with_component:
        comps.append({"type": "GameHealthbar", "fields": {"imageBackground": {"ref": id_back},
                                                          "imageHealth": {"ref": id_fill}}})
    inset = 0.03
    back = {"name": "Background", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                             "sizeDelta": {"x": 0, "y": 0}}},
        {"type": "Image", "id": id_back, "fields": {"color": col(0.08, 0.08, 0.12, 0.8), "cornerRadius": h / 2,
                                                    "raycastTarget": False}}]}
    if not with_component:
        del back["components"][1]["id"]
    fill = {"name": "Health", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                             "sizeDelta": {"x": -2 * inset, "y": -2 * inset}}},
        {"type": "Image", "id": id_fill, "fields": {"color": fill_colour, "cornerRadius": h / 2 - inset, "type": 1,
                                                    "fillMethod": 0, "fillAmount": 1, "raycastTarget": False}}]}
    if not with_component:
        del fill["components"][1]["id"]
    return {"name": "HealthBar", "position": v3(0, height, 0), "euler": v3(50, 0, 0), "components": comps,
            "children": [back, fill]}
