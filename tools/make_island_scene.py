#!/usr/bin/env python3
"""Writes data/scenes/Island.json: a small demo island (terrain, water, trees, rocks, a house,
clouds, the sun, a stand-in for the player with the camera rig following it, and a HUD) for
looking at the renderer and the UI. Deterministic; run again
after changing it:  tools/make_island_scene.py > data/scenes/Island.json
"""
import json
import re
import math
import random

COLS = ROWS = 41
SPACING = 1.5
ORIGIN = (-30.0, 0.0, -30.0)
rng = random.Random(7)


def height(x, z):
    # An island: a rounded plateau falling into the sea, a ridge of hills to the north.
    r = math.hypot(x * 1.0, z * 1.15)
    base = 2.2 * (1 - smooth(17, 27, r)) - 2.5 * smooth(24, 32, r)
    hills = 3.5 * math.exp(-((x + 6) ** 2 + (z - 10) ** 2) / 40) + 2.5 * math.exp(-((x - 9) ** 2 + (z - 13) ** 2) / 30)
    bumps = 0.15 * math.sin(x * 0.7) * math.cos(z * 0.6) + 0.2 * math.sin(x * 1.7 + z * 1.3)
    return round(base + hills * (1 - smooth(18, 26, r)) + bumps * (1 - smooth(20, 28, r)), 3)


def smooth(a, b, v):
    t = min(max((v - a) / (b - a), 0), 1)
    return t * t * (3 - 2 * t)


def colour(h, x, z):
    sand = (0.96, 0.88, 0.64)
    wet = (0.80, 0.74, 0.55)
    grass = (0.47, 0.76, 0.34)
    meadow = (0.54, 0.80, 0.37)
    high = (0.40, 0.70, 0.30)
    rock = (0.62, 0.60, 0.56)
    if h < -0.3:
        c = wet
    elif h < 0.55:
        c = sand
    elif h < 2.8:
        c = meadow if (math.sin(x * 0.5) + math.cos(z * 0.4)) > 0.3 else grass
    elif h < 4.2:
        c = high
    else:
        c = rock
    j = rng.uniform(-0.015, 0.015)
    return {"r": round(c[0] + j, 3), "g": round(c[1] + j, 3), "b": round(c[2] + j, 3), "a": 1}


def col(r, g, b, a=1):
    return {"r": r, "g": g, "b": b, "a": a}


def v3(x, y, z):
    return {"x": round(x, 3), "y": round(y, 3), "z": round(z, 3)}


heights, colours = [], []
for r in range(ROWS):
    for c in range(COLS):
        x, z = ORIGIN[0] + c * SPACING, ORIGIN[2] + r * SPACING
        h = height(x, z)
        heights.append(h)
        colours.append(colour(h, x, z))


def ground(x, z):
    fx, fz = (x - ORIGIN[0]) / SPACING, (z - ORIGIN[2]) / SPACING
    c, r = int(fx), int(fz)
    u, v = fx - c, fz - r
    h = lambda cc, rr: heights[rr * COLS + cc]
    if v >= u:
        return h(c, r) + (h(c + 1, r + 1) - h(c, r + 1)) * u + (h(c, r + 1) - h(c, r)) * v
    return h(c, r) + (h(c + 1, r) - h(c, r)) * u + (h(c + 1, r + 1) - h(c + 1, r)) * v


next_id = [100]


def oid():
    next_id[0] += 1
    return next_id[0]


def part(name, kind, fields, pos=(0, 0, 0), euler=None, scale=None):
    o = {"id": oid(), "name": name, "position": v3(*pos), "components": [{"type": kind, "fields": fields}]}
    if euler:
        o["euler"] = v3(*euler)
    if scale:
        o["scale"] = v3(*scale)
    return o


def tree(i, x, z, kind):
    y = ground(x, z)
    s = rng.uniform(0.85, 1.25)
    trunk = part("Trunk", "CylinderShape", {"radius": 0.16, "height": 1.2, "segments": 7,
                                             "color": col(0.55, 0.36, 0.22)}, (0, 0.6, 0))
    if kind == "pine":
        crown = [part("Crown", "ConeShape", {"radius": 0.95, "height": 1.7, "segments": 8,
                                             "color": col(0.18, 0.55, 0.30), "topColor": col(0.30, 0.70, 0.38)},
                      (0, 1.75, 0)),
                 part("Crown Top", "ConeShape", {"radius": 0.7, "height": 1.3, "segments": 8,
                                                 "color": col(0.22, 0.60, 0.32), "topColor": col(0.36, 0.76, 0.42)},
                      (0, 2.6, 0))]
    else:
        crown = [part("Crown", "SphereShape", {"radius": 0.95, "segments": 10,
                                               "color": col(0.30, 0.66, 0.24), "topColor": col(0.50, 0.82, 0.32)},
                      (0, 1.85, 0), scale=(1, 0.9, 1)),
                 part("Crown Side", "SphereShape", {"radius": 0.6, "segments": 8,
                                                    "color": col(0.32, 0.68, 0.25), "topColor": col(0.52, 0.84, 0.34)},
                      (0.55, 1.5, 0.2))]
    return {"id": oid(), "name": f"Tree {i}", "tag": "ResourceObject", "position": v3(x, y, z),
            "euler": v3(0, rng.uniform(0, 360), 0), "scale": v3(s, s, s), "children": [trunk] + crown}


def rock(i, x, z):
    y = ground(x, z)
    s = rng.uniform(0.6, 1.1)
    return {"id": oid(), "name": f"Rock {i}", "position": v3(x, y + 0.15, z), "euler": v3(0, rng.uniform(0, 360), 0),
            "children": [
                part("Stone", "SphereShape", {"radius": 0.7 * s, "segments": 6, "color": col(0.62, 0.63, 0.66),
                                              "topColor": col(0.78, 0.79, 0.82)}, (0, 0.2, 0), scale=(1.2, 0.8, 1)),
                part("Stone Small", "SphereShape", {"radius": 0.4 * s, "segments": 6, "color": col(0.58, 0.59, 0.62),
                                                    "topColor": col(0.74, 0.75, 0.78)}, (0.7 * s, 0.05, 0.3 * s))]}


def house(x, z):
    y = ground(x, z)
    wall, roof, wood = col(0.98, 0.92, 0.80), col(0.86, 0.36, 0.28), col(0.58, 0.38, 0.24)
    return {"id": oid(), "name": "House", "position": v3(x, y, z), "euler": v3(0, 20, 0), "children": [
        part("Base", "BoxShape", {"size": v3(3.4, 0.3, 3.0), "color": col(0.70, 0.66, 0.60)}, (0, 0.1, 0)),
        part("Walls", "BoxShape", {"size": v3(3.0, 1.9, 2.6), "color": wall}, (0, 1.2, 0)),
        part("Roof", "ConeShape", {"radius": 2.6, "height": 1.6, "segments": 4, "color": roof,
                                   "topColor": col(0.95, 0.48, 0.36)}, (0, 2.95, 0), euler=(0, 45, 0),
             scale=(1.0, 1, 0.9)),
        part("Door", "BoxShape", {"size": v3(0.7, 1.2, 0.1), "color": wood}, (0.5, 0.85, -1.31)),
        part("Window", "BoxShape", {"size": v3(0.6, 0.5, 0.1), "color": col(0.55, 0.80, 0.95)}, (-0.7, 1.35, -1.31)),
        part("Chimney", "BoxShape", {"size": v3(0.4, 1.0, 0.4), "color": col(0.75, 0.55, 0.45)}, (0.8, 3.1, 0.5)),
    ]}


def cloud(i, x, y, z, sx, sz, puffs):
    return {"id": oid(), "name": f"Cloud {i}", "position": v3(x, y, z), "components": [
        {"type": "CloudShape", "fields": {"size": v3(sx, 5.0, sz), "puffs": puffs, "seed": i, "softness": 0.55}}]}


objects = [
    {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": v3(0, 34, -30), "euler": v3(50, 0, 0),
     "components": [{"type": "Camera", "fields": {"fieldOfView": 40, "nearClipPlane": 0.3, "farClipPlane": 500}}]},
    {"id": 2, "name": "Sun", "euler": v3(55, -35, 0),
     "components": [{"type": "Light", "fields": {"color": col(1.0, 0.96, 0.88), "intensity": 0.7,
                                                  "shadows": True, "shadowStrength": 0.55}}]},
    {"id": 3, "name": "Render Settings", "components": [{"type": "RenderSettings", "fields": {
        "ambientColor": col(0.46, 0.50, 0.58), "groundAmbientColor": col(0.36, 0.34, 0.30),
        "fog": True, "fogColor": col(0.80, 0.90, 0.98), "fogStart": 45, "fogEnd": 150,
        "skyTopColor": col(0.33, 0.60, 0.95), "skyHorizonColor": col(0.80, 0.90, 0.98)}}]},
    {"id": 4, "name": "Terrain", "components": [{"type": "TerrainShape", "fields": {
        "origin": v3(*ORIGIN), "spacing": SPACING, "columns": COLS, "rows": ROWS,
        "heights": heights, "colors": colours}}]},
    {"id": 5, "name": "Sea", "position": v3(0, 0, 0), "components": [{"type": "WaterShape", "fields": {
        "size": {"x": 400, "y": 400}, "color": col(0.20, 0.62, 0.86, 0.78), "crestColor": col(0.70, 0.92, 1.0),
        "waveHeight": 0.12, "waveLength": 7, "waveSpeed": 0.8}}]},
    house(3.5, -4.0),
]
spots = [(-8, -6, "round"), (-10, -2, "pine"), (-6, 2, "round"), (9, -8, "pine"), (11, -3, "round"),
         (7, 3, "pine"), (-3, -11, "round"), (-13, 4, "pine"), (13, 2, "pine"), (0, 6, "round"),
         (-4, 8, "pine"), (4, 9, "pine"), (15, -6, "round"), (-15, -5, "round"), (-9, -14, "pine"),
         (-6, -17, "round"), (8, -16, "round"), (12, -13, "pine"), (1, -18, "pine"), (-14, -12, "round")]
for i, (x, z, k) in enumerate(spots):
    objects.append(tree(i + 1, x + rng.uniform(-0.5, 0.5), z + rng.uniform(-0.5, 0.5), k))
for i, (x, z) in enumerate([(-2, -5), (6, -11), (-11, -9), (10, 6), (-1, 3), (4, -19), (-17, -1)]):
    objects.append(rock(i + 1, x, z))
for i, (x, y, z, sx, sz, n) in enumerate([(-7, 6, 15, 14, 9, 12), (7, 6.5, 17, 13, 9, 11), (0, 7, 22, 16, 8, 12),
                                          (-16, 5.5, 11, 10, 8, 9), (16, 5.5, 11, 10, 8, 9)]):
    objects.append(cloud(i + 1, x, y, z, sx, sz, n))


# ---- the player stand-in, the camera rig and the HUD --------------------------------------

PLAYER = (0.0, -6.0)


def rect(anchor_min, anchor_max, pivot, pos, size, rid=None):
    r = {"type": "RectTransform", "fields": {"anchorMin": {"x": anchor_min[0], "y": anchor_min[1]},
                                             "anchorMax": {"x": anchor_max[0], "y": anchor_max[1]},
                                             "pivot": {"x": pivot[0], "y": pivot[1]},
                                             "anchoredPosition": {"x": pos[0], "y": pos[1]},
                                             "sizeDelta": {"x": size[0], "y": size[1]}}}
    if rid:
        r["id"] = rid
    return r


def centred(pos, size, rid=None):
    return rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), pos, size, rid)


def ui(name, rect_component, *components, children=None):
    o = {"id": oid(), "name": name, "components": [rect_component] + list(components)}
    if children:
        o["children"] = children
    return o


def image(color, radius=0, **extra):
    fields = {"color": color, "cornerRadius": radius, "raycastTarget": False}
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value, size, color=None, bold=True, alignment=4):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "fontStyle": 1 if bold else 0,
                                       "alignment": alignment, "wrap": False, "raycastTarget": False,
                                       "color": color or col(1, 1, 1)}}


def label(name, value, size, pos, box, color=None, alignment=4):
    # A label with a soft drop shadow under it, as casual games draw their numbers.
    return [ui(name + " Shadow", centred((pos[0] + 2, pos[1] - 3), box), text(value, size, col(0.05, 0.1, 0.2, 0.35),
                                                                            alignment=alignment)),
            ui(name, centred(pos, box), text(value, size, color, alignment=alignment))]


def counter(name, emoji, amount, x):
    # A pill at the top-left: an emoji icon and a number on a dark translucent rounded panel.
    w, h = 168, 68
    return ui(name, rect((0, 1), (0, 1), (0, 1), (x, -28), (w, h)), image(col(0.08, 0.16, 0.3, 0.55), h / 2),
              children=[ui("Icon", centred((-w / 2 + 36, 2), (56, 56)),
                           image(col(1, 1, 1), emoji=emoji, preserveAspect=True))]
              + label("Amount", amount, 30, (44, 0), (104, 60), alignment=3))


def level_badge():
    return ui("Level", rect((1, 1), (1, 1), (1, 1), (-26, -22), (112, 112)), image(col(0.08, 0.16, 0.3, 0.55), 56),
              children=[ui("Experience", centred((0, 0), (100, 100)),
                           image(col(1.0, 0.80, 0.25), 50, type=1, fillMethod=2, fillOrigin=2, fillAmount=0.68)),
                        ui("Face", centred((0, 0), (80, 80)), image(col(0.27, 0.55, 0.95), 40))]
              + label("Number", "7", 40, (0, 1), (80, 60)))


def build_button():
    w, h = 210, 96
    return ui("Build Button", rect((1, 0), (1, 0), (1, 0), (-32, 60), (w, h)), children=[
        ui("Shadow", centred((0, -7), (w, h)), image(col(0.12, 0.45, 0.16), h / 2)),
        {**ui("Face", centred((0, 0), (w, h)), image(col(0.36, 0.80, 0.30), h / 2, raycastTarget=True),
              {"type": "Button", "fields": {}}),
         "children": [ui("Shine", centred((0, 22), (w - 36, 26)), image(col(1, 1, 1, 0.18), 13)),
                      ui("Icon", centred((-56, 0), (56, 56)), image(col(1, 1, 1), emoji="\U0001F528",
                                                                      preserveAspect=True))]
         + label("Label", "Build", 36, (26, 0), (120, 60))}])


def joystick():
    ring_id, knob_id = oid(), oid()
    return ui("Joystick", rect((0, 0), (1, 0.62), (0.5, 0.5), (0, 0), (0, 0)),
              {"type": "Joystick", "fields": {"handleRange": 90, "background": {"ref": ring_id},
                                              "handle": {"ref": knob_id}}},
              children=[ui("Ring", centred((0, 0), (220, 220), ring_id), image(col(1, 1, 1, 0.28), 110),
                           children=[ui("Knob", centred((0, 0), (104, 104), knob_id),
                                        image(col(1, 1, 1, 0.85), 52))])])


def hud():
    return {"id": oid(), "name": "HUD", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 0}},
        {"type": "CanvasScaler", "fields": {"referenceResolution": {"x": 720, "y": 1280}, "matchWidthOrHeight": 0}}],
        "children": [joystick(), counter("Wood", "\U0001FAB5", "125", 20), counter("Stone", "\U0001FAA8", "48", 200),
                     counter("Gold", "\U0001FA99", "1,250", 380),
                     level_badge(), build_button()]}


def player():
    x, z = PLAYER
    bar_w, bar_h = 150, 26
    health = {"id": oid(), "name": "Health Bar", "position": v3(0, 2.5, 0), "euler": v3(50, 0, 0),
              "scale": v3(0.01, 0.01, 0.01), "components": [
                  rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (bar_w, bar_h)),
                  {"type": "Canvas", "fields": {"renderMode": 2, "worldPixelsPerUnit": 1}}],
              "children": [ui("Back", centred((0, 0), (bar_w, bar_h)), image(col(0.1, 0.12, 0.18, 0.7), bar_h / 2)),
                           ui("Fill", centred((0, 0), (bar_w - 8, bar_h - 8)),
                              image(col(0.40, 0.88, 0.30), (bar_h - 8) / 2, type=1, fillMethod=0, fillAmount=0.75))]}
    return {"id": 50, "name": "Player", "tag": "Player", "position": v3(x, ground(x, z), z), "children": [
        part("Body", "CapsuleShape", {"radius": 0.45, "height": 1.8, "segments": 12,
                                      "color": col(0.98, 0.55, 0.22), "topColor": col(1.0, 0.70, 0.35)}, (0, 0.9, 0)),
        part("Eyes", "BoxShape", {"size": v3(0.5, 0.14, 0.1), "color": col(0.15, 0.15, 0.2)}, (0, 1.35, -0.42)),
        health]}


def camera_rig():
    x, z = PLAYER
    return {"id": 51, "name": "Virtual Camera", "position": v3(x, ground(x, z) + 30, z - 25), "euler": v3(50, 0, 0),
            "components": [
                {"type": "VirtualCamera", "fields": {"follow": {"ref": 50}, "priority": 10}},
                {"type": "CameraTransposer", "fields": {"followOffset": v3(0, 30, -25)}},
                {"type": "CameraNoise", "fields": {"amplitudeGain": 0, "frequencyGain": 1}},
                {"type": "CameraShake"},
                {"type": "CameraController"}]}


objects += [player(), camera_rig(), hud()]


def compact(text):
    # Small flat objects ({"x": .., "y": ..}) and number lists on one line each, for reading.
    text = re.sub(r"\{\s*([^{}\[\]]*?)\s*\}", lambda m: "{" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "}", text)
    text = re.sub(r"\[\s*([-0-9.,\s]+?)\s*\]", lambda m: "[" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "]", text)
    return text


if __name__ == "__main__":
    print(compact(json.dumps({"objects": objects}, indent=2)))
