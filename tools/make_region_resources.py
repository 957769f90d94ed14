"""Writes the resource objects of the new regions (data/templates/Tree_*.json, Rock_*.json): the
monster wood, the marsh, the frost ridge and the crystal hollow each get trees and rocks of their
own look.

Each template is a copy of a shipped one of its gather type (Tree_Oak.json for trees,
Rock_Stone.json for rocks): the same components, the same trigger and collider, and the model's
four stages in the same order. Only the resource numbers and the parts inside the stages change.

A look is given once, as its whole parts; the other stages follow from it the way the shipped
ones do:
  trees   Hit: the crown shrinks to 0.85 about its lowest part, the trunk stays.
          Broken: the trunk is cut to 1.4 m, the crown shrinks to 0.6 and loses its top parts.
          Stump: a short stump of the trunk's colour with a pale cut face.
  rocks   Hit: everything shrinks to 0.85 about the ground point; Broken: to 0.6, without the
          small accents. The fourth stage, rubble, is given per look.

Run from anywhere: python3 tools/make_region_resources.py
"""
import copy
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_parts as mp  # noqa: E402

TEMPLATES = os.path.join(mp.DATA, "templates")
HIT, BROKEN = 0.85, 0.6
SIZE_FIELDS = ("radius", "height")


def col(r, g, b):
    return mp.col(round(r, 3), round(g, 3), round(b, 3))


def shade(c, k):
    """`c` darkened (k < 1) or lightened (k > 1), kept within 0..1."""
    return col(*(min(1.0, c[ch] * k) for ch in "rgb"))


class Part:
    """One shape of a look. role: "trunk" (kept whole when hit), "crown" (shrinks), "top" (a crown
    part lost when broken), "accent" (a small detail lost when broken, kept when hit)."""

    def __init__(self, name, kind, colour, pos, role="crown", euler=None, scale=None, top=None,
                 children=(), **size):
        self.name, self.kind, self.colour, self.pos = name, kind, colour, pos
        self.role, self.euler, self.scale, self.top = role, euler, scale, top
        self.children, self.size = list(children), size

    def scaled(self, k, pivot=(0, 0, 0)):
        p = copy.copy(self)
        p.pos = tuple(pivot[i] + (self.pos[i] - pivot[i]) * k for i in range(3))
        p.size = {n: (tuple(x * k for x in v) if isinstance(v, tuple) else
                      (v * k if n in SIZE_FIELDS else v)) for n, v in self.size.items()}
        p.children = [c.scaled(k) for c in self.children]  # children are placed from their parent
        return p

    def to_json(self):
        fields = {n: (round(v, 4) if isinstance(v, float) else v) for n, v in self.size.items()}
        fields = {n: (tuple(round(x, 4) for x in v) if isinstance(v, tuple) else v) for n, v in fields.items()}
        o = mp.obj(self.name, [mp.shape(self.kind, self.colour, self.top, **fields)],
                   [c.to_json() for c in self.children], pos=self.pos, euler=self.euler, scale=self.scale)
        return o


def stage(name, parts, active=False):
    return {"name": name, "active": active, "children": [p.to_json() for p in parts]}


def tree_stages(parts):
    crown = [p for p in parts if p.role in ("crown", "top")]
    pivot = (0, min(p.pos[1] for p in crown), 0)
    trunk = next(p for p in parts if p.role == "trunk")
    hit = [p if p.role in ("trunk", "accent") else p.scaled(HIT, pivot) for p in parts]
    broken = []
    for p in parts:
        if p.role == "trunk":
            cut = copy.copy(p)
            cut.pos, cut.size = (p.pos[0], 0.7, p.pos[2]), dict(p.size, height=1.4)
            broken.append(cut)
        elif p.role == "crown":
            broken.append(p.scaled(BROKEN, pivot))
        elif p.role == "accent" and p.pos[1] < 1.3:
            broken.append(p)
    r = trunk.size["radius"]
    stump = [Part("Stump", "CylinderShape", trunk.colour, (0, 0.17, 0), radius=round(r + 0.04, 3), height=0.35, segments=8),
             Part("Cut", "CylinderShape", col(0.85, 0.72, 0.5), (0, 0.36, 0), radius=round(r - 0.02, 3), height=0.02, segments=8)]
    return [stage("Whole", parts, True), stage("Hit", hit), stage("Broken", broken), stage("Stump", stump)]


def rock_stages(parts, rubble):
    hit = [p.scaled(HIT) for p in parts]
    broken = [p.scaled(BROKEN) for p in parts if p.role != "accent"]
    return [stage("Whole", parts, True), stage("Hit", hit), stage("Broken", broken), stage("Rubble", rubble)]


def resource(name, base, kind, health, respawn, stages):
    doc = copy.deepcopy(base)
    o = doc["object"]
    o["name"] = name
    fields = o["components"][0]["fields"]
    fields.update(resourceType=kind, healthDefault=health, healthCurrent=health, respawnTime=respawn)
    model = next(c for c in o["children"][0]["children"] if c["name"] == "Model")
    model["children"] = stages
    return name, doc


# ---- looks ---------------------------------------------------------------------------------------

PINE, STONE, OAK, RESIN, IRON, AMETHYST = 2, 3, 0, 8, 10, 11


def dark_pine():
    bark = col(0.24, 0.17, 0.13)
    needles = col(0.09, 0.27, 0.25)
    parts = [Part("Trunk", "CylinderShape", bark, (0, 1.1, 0), "trunk", radius=0.22, height=2.2, segments=8)]
    for i, (r, y) in enumerate([(1.15, 1.6), (0.95, 2.3), (0.75, 3.0), (0.52, 3.65)]):
        parts.append(Part(f"Tier{i}", "ConeShape", shade(needles, 1.0 + 0.08 * (i % 2)), (0, y, 0),
                          "top" if i >= 2 else "crown", top=shade(needles, 1.35), radius=r, height=1.25, segments=7))
    return tree_stages(parts)


def snow_pine():
    bark = col(0.4, 0.28, 0.2)
    needles = col(0.17, 0.42, 0.27)
    snow = col(0.93, 0.96, 1.0)
    parts = [Part("Trunk", "CylinderShape", bark, (0, 1.0, 0), "trunk", radius=0.22, height=2.0, segments=8)]
    for i, (r, y) in enumerate([(1.1, 1.6), (0.85, 2.4), (0.6, 3.2)]):
        # The snow is the tier's own upper part, a little proud of it; the tier above hides the
        # middle of it, so what shows is a white band over a green rim.
        h, k = 1.2, 0.5 if i == 2 else 0.8
        role = "top" if i == 2 else "crown"
        parts.append(Part(f"Tier{i}", "ConeShape", needles, (0, y, 0), role, radius=r, height=h, segments=8))
        parts.append(Part(f"Snow{i}", "ConeShape", snow, (0, y + h / 2 + 0.03 - k * h / 2, 0), role,
                          radius=round(r * k * 1.06, 3), height=round(k * h, 3), segments=8))
    return tree_stages(parts)


def willow():
    bark = col(0.46, 0.41, 0.34)
    leaves = col(0.62, 0.66, 0.4)
    parts = [Part("Trunk", "CylinderShape", bark, (0, 1.0, 0), "trunk", radius=0.24, height=2.0, segments=8),
             Part("Crown", "SphereShape", leaves, (0, 2.45, 0), scale=(1, 0.6, 1), radius=1.3, segments=8),
             Part("Crown2", "SphereShape", shade(leaves, 0.92), (0.6, 2.15, 0.35), scale=(1, 0.65, 1), radius=0.85, segments=7)]
    for i in range(6):  # hanging fringes round the rim
        a = math.radians(30 + 60 * i)
        parts.append(Part(f"Droop{i}", "SphereShape", shade(leaves, 0.82 + 0.06 * (i % 3)),
                          (1.12 * math.sin(a), 1.75, 1.12 * math.cos(a)), "top" if i % 2 else "crown",
                          scale=(0.6, 1.7, 0.6), radius=0.4, segments=6))
    return tree_stages(parts)


def amber():
    bark = col(0.36, 0.16, 0.1)
    leaves = col(0.92, 0.62, 0.16)
    drop = col(1.0, 0.58, 0.05)
    parts = [Part("Trunk", "CylinderShape", bark, (0, 1.0, 0), "trunk", radius=0.24, height=2.0, segments=8),
             Part("Crown", "SphereShape", leaves, (0, 2.6, 0), radius=1.15, segments=8),
             Part("Crown2", "SphereShape", shade(leaves, 0.88), (-0.55, 2.2, 0.3), radius=0.75, segments=7)]
    for i, (x, y, z, r) in enumerate([(0.2, 0.85, 0.14, 0.09), (-0.15, 1.35, 0.2, 0.075), (0.1, 0.55, -0.23, 0.08)]):
        parts.append(Part(f"Amber{i}", "SphereShape", drop, (x, y, z), "accent", radius=r, segments=6))
    return tree_stages(parts)


def mossy():
    stone = col(0.52, 0.53, 0.51)
    moss = col(0.32, 0.5, 0.2)
    parts = [Part("Rock", "SphereShape", stone, (0, 0.55, 0), radius=0.8, segments=7),
             Part("Rock2", "SphereShape", shade(stone, 0.88), (0.6, 0.35, 0.2), radius=0.55, segments=6),
             Part("Moss", "SphereShape", moss, (0, 1.08, 0), scale=(1, 0.42, 1), radius=0.66, segments=7),
             Part("Moss2", "SphereShape", shade(moss, 1.1), (0.68, 0.7, 0.22), "accent", scale=(1, 0.5, 1), radius=0.36, segments=6)]
    rubble = [Part("Rubble", "SphereShape", stone, (0, 0.12, 0), radius=0.3, segments=5),
              Part("Rubble2", "SphereShape", moss, (0.35, 0.08, 0.1), radius=0.2, segments=5)]
    return rock_stages(parts, rubble)


def iron():
    stone = col(0.36, 0.22, 0.16)
    vein = col(0.86, 0.32, 0.1)
    parts = [Part("Rock", "SphereShape", stone, (0, 0.55, 0), radius=0.8, segments=7),
             Part("Rock2", "SphereShape", shade(stone, 0.85), (0.6, 0.35, 0.2), radius=0.55, segments=6)]
    # Thin bars laid along the surface, just under it: only their middle shows, as a vein.
    # (rock centre, distance from it, heading round it and height angle in degrees, tilt)
    for i, (centre, dist, heading, rise, tilt) in enumerate([
            ((0, 0.55, 0), 0.7, 10, 15, 24), ((0, 0.55, 0), 0.7, -70, 30, -30),
            ((0.6, 0.35, 0.2), 0.47, 60, 20, 15), ((0, 0.55, 0), 0.7, 150, 40, 10)]):
        h, e = math.radians(heading), math.radians(rise)
        pos = (centre[0] + dist * math.cos(e) * math.sin(h), centre[1] + dist * math.sin(e),
               centre[2] + dist * math.cos(e) * math.cos(h))
        parts.append(Part(f"Vein{i}", "BoxShape", vein, pos, "accent" if i >= 2 else "crown",
                          euler=(-rise, heading, tilt), size=(0.5 if i != 2 else 0.36, 0.08, 0.12)))
    rubble = [Part("Rubble", "SphereShape", stone, (0, 0.12, 0), radius=0.3, segments=5),
              Part("Rubble2", "SphereShape", vein, (0.35, 0.08, 0.1), radius=0.16, segments=5)]
    return rock_stages(parts, rubble)


def amethyst():
    base = col(0.25, 0.23, 0.27)
    violet = col(0.58, 0.32, 0.86)
    light = col(0.86, 0.72, 1.0)

    def crystal(name, pos, euler, r, h, role="crown"):
        tip = Part("Tip", "ConeShape", light, (0, h / 2 + r * 0.9, 0), radius=r, height=round(r * 1.8, 3), segments=6)
        return Part(name, "CylinderShape", violet, pos, role, euler=euler, top=light, children=[tip],
                    radius=r, height=h, segments=6)

    parts = [Part("Rock", "SphereShape", base, (0, 0.3, 0), scale=(1.2, 0.55, 1.1), radius=0.75, segments=7),
             Part("Rock2", "SphereShape", shade(base, 0.85), (0.55, 0.2, 0.35), scale=(1, 0.6, 1), radius=0.45, segments=6),
             crystal("Crystal0", (0, 0.95, 0), (0, 0, 6), 0.15, 1.2),
             crystal("Crystal1", (0.36, 0.75, 0.08), (0, 0, -24), 0.12, 0.95),
             crystal("Crystal2", (-0.34, 0.7, 0.16), (14, 0, 26), 0.11, 0.8),
             crystal("Crystal3", (0.05, 0.6, -0.36), (-28, 0, -6), 0.1, 0.7, "accent"),
             crystal("Crystal4", (0.62, 0.5, 0.4), (18, 0, -34), 0.08, 0.5, "accent")]
    rubble = [Part("Rubble", "SphereShape", base, (0, 0.12, 0), radius=0.3, segments=5),
              crystal("Rubble2", (0.3, 0.14, 0.1), (0, 0, -20), 0.07, 0.22)]
    return rock_stages(parts, rubble)


def basalt():
    rock = col(0.13, 0.13, 0.15)
    top = col(0.24, 0.24, 0.27)
    columns = [(0, 0, 0.3, 1.3), (0.47, 0.12, 0.26, 0.85), (-0.42, 0.2, 0.27, 1.0), (0.1, 0.48, 0.25, 0.6),
               (-0.12, -0.42, 0.28, 1.6), (0.42, -0.34, 0.24, 0.5)]
    parts = [Part(f"Column{i}", "CylinderShape", shade(rock, 1 + 0.06 * (i % 3)), (x, h / 2, z),
                  "accent" if i == 5 else "crown", euler=(0, 15 * i, 0), top=top, radius=r, height=h, segments=6)
             for i, (x, z, r, h) in enumerate(columns)]
    rubble = [Part("Rubble", "CylinderShape", rock, (0, 0.1, 0), top=top, radius=0.28, height=0.2, segments=6),
              Part("Rubble2", "CylinderShape", rock, (0.35, 0.07, 0.1), euler=(0, 20, 0), top=top, radius=0.18, height=0.14, segments=6)]
    return rock_stages(parts, rubble)


def main():
    with open(os.path.join(TEMPLATES, "Tree_Oak.json")) as f:
        tree = json.load(f)
    with open(os.path.join(TEMPLATES, "Rock_Stone.json")) as f:
        rock = json.load(f)
    docs = [
        resource("Tree_DarkPine", tree, PINE, 6, 30, dark_pine()),
        resource("Rock_Mossy", rock, STONE, 5, 30, mossy()),
        resource("Tree_Willow", tree, OAK, 5, 25, willow()),
        resource("Tree_Amber", tree, RESIN, 6, 35, amber()),
        resource("Tree_SnowPine", tree, PINE, 6, 30, snow_pine()),
        resource("Rock_Iron", rock, IRON, 8, 45, iron()),
        resource("Rock_Amethyst", rock, AMETHYST, 9, 50, amethyst()),
        resource("Rock_Basalt", rock, STONE, 6, 35, basalt()),
    ]
    for name, doc in docs:
        mp.write(os.path.join("templates", name + ".json"), doc)
        print("wrote data/templates/%s.json" % name)


if __name__ == "__main__":
    main()
