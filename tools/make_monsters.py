#!/usr/bin/env python3
"""Writes the monsters' content:
  data/animators/Monster.json          the animator of the two-legged kinds (one bool per animation)
  data/animators/MonsterBeast.json     the same parameters and states for the four-legged wolf
  data/templates/MonsterModel_<Kind>.json   each kind's model: the animator and its posed parts
With --with-modules it also writes what needs the unit modules (the AI, movement, animation,
attack, drops, experience reward, status bar and health bar components):
  data/templates/Monster_<Kind>.json   the monsters: root with the unit modules, "UnitCore" with
                                       "Collider", "Model", "Trigger", "HealthBar",
                                       "TextSpawnPoint", "HitEffectPoint"
  data/templates/Missile_Firebolt.json the shaman's missile: root with a rigid body, "MissileCore"
                                       with its look and "Trigger"
(--out DIR writes those into DIR/templates instead, to look at them without replacing anything.)
Deterministic; run again after changing it:  tools/make_monsters.py [--with-modules] [--out DIR]

Every kind faces +z with +x to its right. The two-legged kinds share one skeleton so one
animator poses them all: in the model's own units "Body" stands at (0, 1, 0) with "Body/Head",
"Body/ArmR" and "Body/ArmL" under it, and "LegR", "LegL" hang from (+-0.16, 0.55, 0) to the
ground; a kind's size is the model's scale. The slime keeps those pivots with tiny arms and
no visible legs. The wolf has "Body" at (0, 0.55, 0) with "Body/Head", "Body/Tail" and the four
legs "Body/LegFR", "Body/LegFL", "Body/LegBR", "Body/LegBL" under it.
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from model_parts import DATA, STATUS_TEXTS, col, v3, write, obj, shape, rot, pos, status_bar  # noqa: E402

# The animation names of the units, in the order of their numbers; the unit animation module sets
# one bool of each name, true for the playing one, and the speed parameters below.
ANIMATIONS = ["Sleep", "Idle", "Walk", "Run", "AttackMelee", "AttackRange", "CastSpell", "GatherWood",
              "GatherStone", "GetHit", "Die", "Victory"]
SPEED_PARAMETERS = {"Walk": "WalkMultiplier", "Run": "RunMultiplier", "AttackMelee": "AttackMeleeMultiplier"}
LOOPING = {"Sleep", "Idle", "Walk", "Run", "AttackMelee", "GatherWood", "GatherStone", "Victory"}
# Seconds per pass at multiplier 1. The walk's multiplier is the walking speed (metres per second),
# so a pass covers `length` metres: one step of each foot per metre. The run's multiplier is a
# quarter of the running speed, so a pass covers 4 x `length` metres. The melee swing's
# multiplier is the attack speed: one swing per attack, the blow half-way, when the strike lands.
LENGTHS = {"Walk": 1.0, "Run": 0.4, "Die": 1.2}

SKELETON_BODY = 1.0     # height of "Body" in the two-legged skeleton
SKELETON_HIP = 0.55     # height of the leg pivots
SKELETON_LEG_X = 0.16   # their distance from the middle (the death moves them: the same for all)
BEAST_BODY = 0.55       # height of the wolf's "Body"


# ---- shapes --------------------------------------------------------------------------------


def piece(name, kind, colour, p=(0, 0, 0), euler=None, scale=None, top=None, children=(), shadows=True, **size):
    """One primitive part; `scale` squashes or stretches it (a round belly, a flat snout)."""
    s = shape(kind, colour, top, **size)
    if not shadows:
        s["fields"]["castShadows"] = False
    return obj(name, [s], children, pos=p, euler=euler, scale=scale)


def pivot(name, p, children):
    return obj(name, [], children, pos=p)


def eyes(colour, y, z, spread, r, pupil=None):
    out = []
    for side, s in ((1, "R"), (-1, "L")):
        kids = []
        if pupil:
            kids.append(piece(f"Pupil{s}", "SphereShape", pupil, (0, 0, r * 0.6), radius=r * 0.55, segments=6))
        out.append(piece(f"Eye{s}", "SphereShape", colour, (spread * side, y, z), radius=r, segments=8,
                         children=kids))
    return out


def arm(side, parts, x, y):
    return pivot(f"Arm{'R' if side > 0 else 'L'}", (x * side, y, 0), parts)


def legs(skin, foot, thigh_r, foot_size):
    out = []
    for side, s in ((1, "R"), (-1, "L")):
        out.append(pivot(f"Leg{s}", (SKELETON_LEG_X * side, SKELETON_HIP, 0), [
            piece(f"Leg{s}Thigh", "CapsuleShape", skin, (0, -0.25, 0), radius=thigh_r, height=0.5, segments=8),
            piece(f"Leg{s}Foot", "BoxShape", foot, (0, -0.5, 0.06), size=foot_size)]))
    return out


# ---- the kinds -----------------------------------------------------------------------------

def goblin():
    skin, skin_top = col(0.42, 0.72, 0.28), col(0.55, 0.84, 0.36)
    cloth, belt = col(0.52, 0.34, 0.20), col(0.30, 0.20, 0.12)
    ear = [piece(f"Ear{s}", "ConeShape", skin, (0.42 * side, 0.14, -0.02), euler=(0, 0, -70 * side), top=skin_top,
                 radius=0.12, height=0.5, segments=6) for side, s in ((1, "R"), (-1, "L"))]
    head = pivot("Head", (0, 0.5, 0), [
        piece("Skull", "SphereShape", skin, (0, 0.16, 0), top=skin_top, radius=0.34, segments=12),
        piece("Nose", "ConeShape", col(0.36, 0.64, 0.24), (0, 0.1, 0.36), euler=(90, 0, 0), radius=0.08, height=0.24,
              segments=6),
        piece("Mouth", "BoxShape", col(0.2, 0.1, 0.08), (0, -0.04, 0.3), size=(0.22, 0.04, 0.04)),
    ] + ear + eyes(col(1.0, 0.9, 0.2), 0.22, 0.28, 0.13, 0.07, col(0.1, 0.05, 0.02)))
    dagger = pivot("Weapon", (0, -0.5, 0.06), [
        piece("Hilt", "CylinderShape", belt, (0, 0, 0), euler=(90, 0, 0), radius=0.04, height=0.18, segments=6),
        piece("Blade", "BoxShape", col(0.75, 0.78, 0.82), (0, 0, 0.26), top=col(0.95, 0.96, 1.0),
              size=(0.05, 0.1, 0.36))])
    arms = [arm(side, [piece("Upper", "CapsuleShape", skin, (0, -0.22, 0), radius=0.08, height=0.46, segments=8),
                       piece("Hand", "SphereShape", skin, (0, -0.48, 0), radius=0.1, segments=8)]
                + ([dagger] if side > 0 else []), 0.33, 0.22) for side in (1, -1)]
    body = pivot("Body", (0, SKELETON_BODY, 0), [
        piece("Torso", "SphereShape", skin, (0, -0.05, 0), top=skin_top, scale=(1, 1.1, 0.9), radius=0.3,
              segments=12),
        piece("Tunic", "CylinderShape", cloth, (0, -0.28, 0), radius=0.3, height=0.3, segments=10),
        piece("Belt", "CylinderShape", belt, (0, -0.14, 0), radius=0.31, height=0.06, segments=10),
        head] + arms)
    return [body] + legs(skin, belt, 0.1, (0.16, 0.08, 0.26))


def shaman():
    skin, skin_top = col(0.46, 0.70, 0.36), col(0.58, 0.82, 0.44)
    robe, robe_top = col(0.45, 0.22, 0.62), col(0.60, 0.35, 0.78)
    trim = col(1.0, 0.80, 0.25)
    ear = [piece(f"Ear{s}", "ConeShape", skin, (0.34 * side, 0.06, -0.02), euler=(0, 0, -80 * side), top=skin_top,
                 radius=0.09, height=0.36, segments=6) for side, s in ((1, "R"), (-1, "L"))]
    head = pivot("Head", (0, 0.5, 0), [
        piece("Skull", "SphereShape", skin, (0, 0.14, 0), top=skin_top, radius=0.31, segments=12),
        piece("Hat", "ConeShape", robe, (0, 0.62, -0.06), euler=(-12, 0, 0), top=robe_top, radius=0.36, height=0.8,
              segments=10),
        piece("HatBrim", "CylinderShape", robe, (0, 0.32, 0), radius=0.46, height=0.05, segments=14),
        piece("Beard", "ConeShape", col(0.92, 0.92, 0.88), (0, -0.18, 0.2), euler=(180, 0, 0), radius=0.14,
              height=0.34, segments=6),
        piece("Nose", "ConeShape", col(0.38, 0.62, 0.30), (0, 0.08, 0.33), euler=(90, 0, 0), radius=0.07,
              height=0.2, segments=6),
    ] + ear + eyes(col(0.6, 1.0, 0.9), 0.18, 0.26, 0.12, 0.06, col(0.05, 0.1, 0.1)))
    staff = pivot("Weapon", (0, -0.48, 0.04), [
        piece("Staff", "CylinderShape", col(0.45, 0.30, 0.16), (0, 0.25, 0), radius=0.035, height=1.5, segments=6),
        piece("Orb", "SphereShape", col(0.35, 0.95, 1.0), (0, 1.06, 0), top=col(0.85, 1.0, 1.0), radius=0.13,
              segments=10, shadows=False)])
    arms = [arm(side, [piece("Sleeve", "CapsuleShape", robe, (0, -0.2, 0), radius=0.1, height=0.44, segments=8),
                       piece("Hand", "SphereShape", skin, (0, -0.46, 0), radius=0.09, segments=8)]
                + ([staff] if side > 0 else []), 0.31, 0.22) for side in (1, -1)]
    body = pivot("Body", (0, SKELETON_BODY, 0), [
        piece("Torso", "CapsuleShape", robe, (0, 0.0, 0), top=robe_top, radius=0.27, height=0.7, segments=10),
        piece("Robe", "ConeShape", robe, (0, -0.3, 0), top=robe_top, radius=0.38, height=0.7, segments=10),
        piece("Sash", "CylinderShape", trim, (0, -0.12, 0), radius=0.28, height=0.06, segments=10),
        head] + arms)
    return [body] + legs(robe, col(0.3, 0.2, 0.12), 0.09, (0.15, 0.08, 0.24))


def troll():
    skin, skin_top = col(0.45, 0.58, 0.62), col(0.58, 0.70, 0.72)
    hide, gold = col(0.55, 0.40, 0.25), col(1.0, 0.80, 0.20)
    head = pivot("Head", (0, 0.62, 0.08), [
        piece("Skull", "SphereShape", skin, (0, 0.1, 0), top=skin_top, scale=(1.05, 0.9, 1), radius=0.28,
              segments=12),
        piece("Jaw", "BoxShape", skin, (0, -0.08, 0.14), size=(0.42, 0.16, 0.26)),
        piece("TuskR", "ConeShape", col(0.97, 0.95, 0.86), (0.13, 0.04, 0.27), radius=0.04, height=0.16, segments=5),
        piece("TuskL", "ConeShape", col(0.97, 0.95, 0.86), (-0.13, 0.04, 0.27), radius=0.04, height=0.16, segments=5),
        piece("Nose", "SphereShape", col(0.40, 0.50, 0.55), (0, 0.1, 0.28), radius=0.08, segments=6),
        piece("Crown", "CylinderShape", gold, (0, 0.36, 0), top=col(1.0, 0.95, 0.55), radius=0.2, height=0.14,
              segments=8),
    ] + [piece(f"CrownTip{i}", "ConeShape", gold, (0.17 * dx, 0.5, 0.17 * dz), radius=0.05, height=0.14,
               segments=4) for i, (dx, dz) in enumerate([(1, 0), (-1, 0), (0, 1), (0, -1)])]
        + eyes(col(1.0, 0.35, 0.15), 0.16, 0.24, 0.11, 0.05))
    club = pivot("Weapon", (0, -0.62, 0.08), [
        piece("Handle", "CylinderShape", col(0.42, 0.28, 0.14), (0, 0, 0.25), euler=(90, 0, 0), radius=0.06,
              height=0.6, segments=6),
        piece("Head", "CapsuleShape", col(0.50, 0.34, 0.18), (0, 0, 0.7), euler=(90, 0, 0),
              top=col(0.62, 0.44, 0.24), radius=0.17, height=0.6, segments=8)])
    arms = [arm(side, [piece("Shoulder", "SphereShape", skin, (0, 0, 0), top=skin_top, radius=0.2, segments=10),
                       piece("Upper", "CapsuleShape", skin, (0, -0.3, 0), radius=0.14, height=0.6, segments=8),
                       piece("Fist", "SphereShape", skin, (0, -0.62, 0), radius=0.16, segments=8)]
                + ([club] if side > 0 else []), 0.45, 0.34) for side in (1, -1)]
    body = pivot("Body", (0, SKELETON_BODY, 0), [
        piece("Belly", "SphereShape", skin, (0, 0.05, 0.04), top=skin_top, scale=(1.1, 1.0, 1.0), radius=0.45,
              segments=14),
        piece("Chest", "SphereShape", skin, (0, 0.4, -0.02), top=skin_top, scale=(1.25, 0.7, 0.9), radius=0.38,
              segments=12),
        piece("Loincloth", "CylinderShape", hide, (0, -0.3, 0), radius=0.4, height=0.24, segments=10),
        head] + arms)
    return [body] + legs(skin, col(0.36, 0.46, 0.50), 0.15, (0.24, 0.1, 0.32))


def golem():
    stone, stone_top = col(0.55, 0.55, 0.58), col(0.70, 0.70, 0.72)
    moss, glow = col(0.36, 0.62, 0.30), col(0.35, 0.95, 1.0)
    head = pivot("Head", (0, 0.62, 0.02), [
        piece("Block", "BoxShape", stone, (0, 0.12, 0), top=stone_top, size=(0.42, 0.34, 0.38)),
        piece("Moss", "BoxShape", moss, (0, 0.31, 0), size=(0.44, 0.06, 0.4)),
    ] + eyes(glow, 0.14, 0.19, 0.1, 0.05))
    arms = [arm(side, [piece("Shoulder", "BoxShape", stone, (0, 0, 0), top=stone_top, size=(0.32, 0.3, 0.32)),
                       piece("Upper", "BoxShape", stone, (0, -0.3, 0), size=(0.22, 0.4, 0.22)),
                       piece("Fist", "BoxShape", stone, (0, -0.62, 0), top=stone_top, size=(0.32, 0.3, 0.32))],
                0.46, 0.32) for side in (1, -1)]
    body = pivot("Body", (0, SKELETON_BODY, 0), [
        piece("Chest", "BoxShape", stone, (0, 0.22, 0), top=stone_top, size=(0.72, 0.56, 0.48)),
        piece("Hips", "BoxShape", stone, (0, -0.2, 0), size=(0.5, 0.32, 0.38)),
        piece("Rune", "BoxShape", glow, (0, 0.24, 0.245), size=(0.16, 0.16, 0.02), shadows=False),
        piece("Moss", "BoxShape", moss, (0.12, 0.52, 0), size=(0.4, 0.06, 0.4)),
        head] + arms)
    out = []
    for side, s in ((1, "R"), (-1, "L")):
        out.append(pivot(f"Leg{s}", (SKELETON_LEG_X * side, SKELETON_HIP, 0), [
            piece(f"Leg{s}Thigh", "BoxShape", stone, (0, -0.22, 0), size=(0.24, 0.44, 0.26)),
            piece(f"Leg{s}Foot", "BoxShape", stone, (0, -0.49, 0.04), top=stone_top, size=(0.3, 0.12, 0.38))]))
    return [body] + out


def slime():
    goo, goo_top = col(0.30, 0.75, 0.95, 0.9), col(0.60, 0.92, 1.0, 0.9)
    head = pivot("Head", (0, -0.3, 0.3), eyes(col(1, 1, 1), 0.0, 0.12, 0.16, 0.1, col(0.05, 0.08, 0.15)) + [
        piece("Mouth", "BoxShape", col(0.1, 0.2, 0.35), (0, -0.14, 0.18), size=(0.16, 0.04, 0.04))])
    nubs = [arm(side, [piece("Nub", "SphereShape", goo, (0, -0.06, 0), radius=0.12, segments=8)], 0.56, -0.5)
            for side in (1, -1)]
    body = pivot("Body", (0, SKELETON_BODY, 0), [
        piece("Blob", "SphereShape", goo, (0, -0.62, 0), top=goo_top, scale=(1.1, 0.8, 1.1), radius=0.58,
              segments=14),
        piece("Crest", "SphereShape", goo_top, (0, -0.2, -0.05), radius=0.16, segments=8),
        piece("Shine", "SphereShape", col(1, 1, 1, 0.7), (-0.22, -0.3, 0.3), radius=0.07, segments=6,
              shadows=False),
        head] + nubs)
    # The legs are pivots without parts: the blob hops on its own.
    return [body, pivot("LegR", (SKELETON_LEG_X, SKELETON_HIP, 0), []),
            pivot("LegL", (-SKELETON_LEG_X, SKELETON_HIP, 0), [])]


def wolf():
    fur, fur_top = col(0.50, 0.50, 0.55), col(0.66, 0.66, 0.70)
    belly, dark = col(0.82, 0.80, 0.76), col(0.30, 0.30, 0.34)
    ears = [piece(f"Ear{s}", "ConeShape", fur, (0.1 * side, 0.2, -0.06), top=dark, radius=0.06, height=0.18,
                  segments=5) for side, s in ((1, "R"), (-1, "L"))]
    head = pivot("Head", (0, 0.14, 0.46), [
        piece("Skull", "SphereShape", fur, (0, 0.05, 0.02), top=fur_top, radius=0.18, segments=10),
        piece("Snout", "BoxShape", belly, (0, -0.02, 0.2), size=(0.14, 0.11, 0.2)),
        piece("Nose", "SphereShape", col(0.08, 0.08, 0.1), (0, 0.02, 0.3), radius=0.035, segments=6),
        piece("Fangs", "BoxShape", col(1, 1, 1), (0, -0.08, 0.22), size=(0.1, 0.03, 0.03)),
    ] + ears + eyes(col(1.0, 0.85, 0.2), 0.09, 0.14, 0.08, 0.035))
    tail = pivot("Tail", (0, 0.06, -0.42), [
        piece("Brush", "CapsuleShape", fur, (0, 0.05, -0.2), euler=(-60, 0, 0), top=col(0.85, 0.85, 0.85),
              radius=0.07, height=0.42, segments=8)])
    limbs = []
    for name, x, z in (("LegFR", 0.14, 0.28), ("LegFL", -0.14, 0.28), ("LegBR", 0.14, -0.28), ("LegBL", -0.14, -0.28)):
        limbs.append(pivot(name, (x, -0.05, z), [
            piece("Leg", "CapsuleShape", fur, (0, -0.22, 0), radius=0.055, height=0.46, segments=6),
            piece("Paw", "SphereShape", dark, (0, -0.46, 0.03), scale=(1, 0.6, 1.3), radius=0.06, segments=6)]))
    body = pivot("Body", (0, BEAST_BODY, 0), [
        piece("Torso", "CapsuleShape", fur, (0, 0, 0), euler=(90, 0, 0), top=fur_top, radius=0.2, height=0.85,
              segments=10),
        piece("Belly", "CapsuleShape", belly, (0, -0.06, 0.02), euler=(90, 0, 0), radius=0.16, height=0.6,
              segments=8),
        piece("Ruff", "SphereShape", fur_top, (0, 0.05, 0.3), radius=0.21, segments=10),
        head, tail] + limbs)
    return [body]


# name: (model parts, model scale, controller, health-bar height and width in metres, collider
# radius and height in metres, stats level, rarity, speed type, what it drops, experience factor)
# Rarity: 0 default, 1 rare, 2 boss. Speed: 0 default, 1 slow, 2 extra slow, 3 fast, 4 extra fast.
# Drops: (resource number, chance, packs min, packs max, amount per pack); Oak 0, Pine 2, Stone 3,
# Ore 4, Quartz 5, Resin 8, Granite 9, Iron 10, gold coins 1000.
# What a monster is called in play (its object's name, so the kill lines name it).
TITLES = {"GoblinShaman": "Goblin Shaman", "TrollBoss": "Troll"}

KINDS = {
    "Slime": dict(build=slime, scale=0.9, controller="Monster", bar=(1.15, 0.9), collider=(0.45, 0.9),
                  level=1, rarity=0, speed=3, drops=[(8, 0.6, 1, 2, 1), (1000, 1, 1, 1, 1)], exp=1.5),
    "Goblin": dict(build=goblin, scale=0.72, controller="Monster", bar=(1.65, 0.9), collider=(0.35, 1.3),
                   level=3, rarity=0, speed=0, drops=[(1000, 1, 1, 2, 2), (0, 0.5, 1, 1, 2)], exp=1.5),
    "GoblinShaman": dict(build=shaman, scale=0.75, controller="Monster", bar=(2.2, 0.9), collider=(0.35, 1.4),
                         level=3, rarity=0, speed=1, drops=[(1000, 1, 2, 3, 2), (5, 0.5, 1, 1, 1)], exp=1.5),
    "Wolf": dict(build=wolf, scale=1.0, controller="MonsterBeast", bar=(1.25, 0.9), collider=(0.35, 1.0),
                 level=2, rarity=0, speed=4, drops=[(1000, 1, 1, 2, 1), (2, 0.4, 1, 1, 2)], exp=1.5),
    "Golem": dict(build=golem, scale=1.25, controller="Monster", bar=(2.75, 1.4), collider=(0.6, 2.3),
                  level=5, rarity=1, speed=1, drops=[(3, 1, 2, 3, 2), (4, 1, 1, 2, 1), (9, 0.5, 1, 1, 1)], exp=2),
    # Level 0 of the boss row already has seven slimes' health: a boss the starting sword
    # can beat at player level 4 or 5, once the wood is cleared.
    "TrollBoss": dict(build=troll, scale=1.6, controller="Monster", bar=(3.55, 2.0), collider=(0.75, 3.0),
                      level=0, rarity=2, speed=2, drops=[(1000, 1, 5, 8, 5), (10, 1, 2, 3, 2), (5, 1, 2, 2, 2)],
                      exp=8),
}


def model(kind):
    k = KINDS[kind]
    s = k["scale"]
    return {"object": obj(f"MonsterModel_{kind}", [{"type": "Animator", "fields": {"controller": k["controller"]}}],
                          k["build"](), scale=(s, s, s))}


# ---- the animators -------------------------------------------------------------------------

def body_y(*keys):
    return pos("Body", *[(t, (0, y, 0)) for t, y in keys])


def still(*paths):
    return [rot(p, (0, (0, 0, 0))) for p in paths]


def biped_clips():
    """Each clip's curves by state name; negative pitch raises an arm forward."""
    b = SKELETON_BODY
    legs0 = still("LegR", "LegL")
    c = {}
    c["Idle"] = [body_y((0, b), (0.5, b + 0.03), (1, b)), rot("Body", (0, (3, 0, 0))),
                 rot("Body/Head", (0, (0, -8, 0)), (0.5, (4, 8, 0)), (1, (0, -8, 0))),
                 rot("Body/ArmR", (0, (-8, 0, 8)), (0.5, (-14, 0, 12)), (1, (-8, 0, 8))),
                 rot("Body/ArmL", (0, (-8, 0, -8)), (0.5, (-14, 0, -12)), (1, (-8, 0, -8)))] + legs0
    # Asleep on its feet: slumped forward, head hanging, arms dangling, breathing slowly.
    c["Sleep"] = [body_y((0, b - 0.12), (0.5, b - 0.09), (1, b - 0.12)), rot("Body", (0, (28, 0, 0))),
                  rot("Body/Head", (0, (38, 0, 12)), (0.5, (32, 0, 12)), (1, (38, 0, 12))),
                  rot("Body/ArmR", (0, (-22, 0, 4))), rot("Body/ArmL", (0, (-22, 0, -4))),
                  rot("LegR", (0, (-22, 0, 0))), rot("LegL", (0, (-22, 0, 0)))]
    for name, amp, bob, lean in (("Walk", 25, 0.04, 5), ("Run", 42, 0.09, 14)):
        c[name] = [body_y((0, b), (0.25, b + bob), (0.5, b), (0.75, b + bob), (1, b)),
                   rot("Body", (0, (lean, 4, 0)), (0.5, (lean, -4, 0)), (1, (lean, 4, 0))),
                   rot("Body/ArmR", (0, (-amp, 0, 8)), (0.5, (amp, 0, 8)), (1, (-amp, 0, 8))),
                   rot("Body/ArmL", (0, (amp, 0, -8)), (0.5, (-amp, 0, -8)), (1, (amp, 0, -8))),
                   rot("Body/Head", (0, (-lean / 2, 0, 0))),
                   rot("LegR", (0, (amp, 0, 0)), (0.5, (-amp, 0, 0)), (1, (amp, 0, 0))),
                   rot("LegL", (0, (-amp, 0, 0)), (0.5, (amp, 0, 0)), (1, (-amp, 0, 0)))]
    # Wind up over the shoulder, the blow lands half-way, recover.
    c["AttackMelee"] = [body_y((0, b), (0.35, b + 0.04), (0.5, b - 0.06), (1, b)),
                        rot("Body", (0, (0, 0, 0)), (0.35, (-10, 30, 0)), (0.5, (18, -25, 0)), (0.7, (12, -15, 0)),
                            (1, (0, 0, 0))),
                        rot("Body/ArmR", (0, (-20, 0, 10)), (0.35, (-165, 0, 25)), (0.5, (-50, 0, 0)),
                            (0.7, (-40, 0, 5)), (1, (-20, 0, 10))),
                        rot("Body/ArmL", (0, (-20, 0, -10)), (0.35, (-60, 0, -35)), (0.5, (-10, 0, -20)),
                            (1, (-20, 0, -10))),
                        rot("Body/Head", (0, (0, 0, 0)), (0.5, (12, 0, 0)), (1, (0, 0, 0))),
                        rot("LegR", (0, (0, 0, 0)), (0.5, (-20, 0, 0)), (1, (0, 0, 0))),
                        rot("LegL", (0, (0, 0, 0)), (0.5, (15, 0, 0)), (1, (0, 0, 0)))]
    # Point and throw: the right arm draws back, then thrusts forward at the half.
    c["AttackRange"] = [body_y((0, b)),
                        rot("Body", (0, (0, 0, 0)), (0.35, (-8, 20, 0)), (0.5, (10, -10, 0)), (1, (0, 0, 0))),
                        rot("Body/ArmR", (0, (-30, 0, 10)), (0.35, (-150, 0, 30)), (0.5, (-95, 0, 0)),
                            (1, (-30, 0, 10))),
                        rot("Body/ArmL", (0, (-20, 0, -10)), (0.5, (-70, 0, -10)), (1, (-20, 0, -10))),
                        rot("Body/Head", (0, (0, 0, 0)))] + legs0
    c["CastSpell"] = [body_y((0, b), (0.5, b + 0.08), (1, b)), rot("Body", (0, (0, 0, 0)), (0.5, (-12, 0, 0)),
                                                                   (1, (0, 0, 0))),
                      rot("Body/ArmR", (0, (-20, 0, 10)), (0.5, (-170, 0, 25)), (1, (-20, 0, 10))),
                      rot("Body/ArmL", (0, (-20, 0, -10)), (0.5, (-170, 0, -25)), (1, (-20, 0, -10))),
                      rot("Body/Head", (0, (0, 0, 0)), (0.5, (-20, 0, 0)), (1, (0, 0, 0)))] + legs0

    def chop(low, lean):
        return [body_y((0, b), (0.3, b + 0.03), (0.42, b - 0.06), (1, b)),
                rot("Body", (0, (0, 0, 0)), (0.3, (-lean / 2, 20, 0)), (0.42, (lean, -10, 0)), (1, (0, 0, 0))),
                rot("Body/ArmR", (0, (-20, 0, 5)), (0.3, (-160, 0, 10)), (0.42, (-low, 0, 0)), (1, (-20, 0, 5))),
                rot("Body/ArmL", (0, (-20, 0, -5)), (0.3, (-140, 0, -20)), (0.42, (-low, 0, -20)),
                    (1, (-20, 0, -5))),
                rot("Body/Head", (0, (0, 0, 0)), (0.42, (10, 0, 0)), (1, (0, 0, 0)))] + legs0

    c["GatherWood"] = chop(60, 12)
    c["GatherStone"] = chop(25, 25)
    c["GetHit"] = [body_y((0, b), (0.25, b - 0.05), (1, b)),
                   rot("Body", (0, (0, 0, 0)), (0.25, (-22, 0, 6)), (1, (0, 0, 0))),
                   rot("Body/Head", (0, (0, 0, 0)), (0.25, (-25, 0, 0)), (1, (0, 0, 0))),
                   rot("Body/ArmR", (0, (-10, 0, 10)), (0.25, (-40, 0, 45)), (1, (-10, 0, 10))),
                   rot("Body/ArmL", (0, (-10, 0, -10)), (0.25, (-40, 0, -45)), (1, (-10, 0, -10)))] + legs0
    c["Victory"] = [body_y((0, b), (0.25, b + 0.18), (0.5, b), (0.75, b + 0.18), (1, b)), rot("Body", (0, (0, 0, 0))),
                    rot("Body/ArmR", (0, (-170, 0, 25)), (0.5, (-170, 0, 45)), (1, (-170, 0, 25))),
                    rot("Body/ArmL", (0, (-170, 0, -25)), (0.5, (-170, 0, -45)), (1, (-170, 0, -25))),
                    rot("Body/Head", (0, (-15, 0, 0)))] + legs0
    # Knocked backwards: the body falls on its back and stays, the legs lie along the ground.
    hip = SKELETON_HIP
    c["Die"] = [body_y((0, b), (0.2, b - 0.1), (0.45, 0.4), (0.55, 0.45), (0.65, 0.38), (1, 0.38)),
                rot("Body", (0, (0, 0, 0)), (0.2, (15, 0, 0)), (0.45, (-88, 0, 0)), (1, (-88, 0, 0))),
                rot("Body/ArmR", (0, (0, 0, 0)), (0.45, (-120, 0, 60)), (1, (-140, 0, 70))),
                rot("Body/ArmL", (0, (0, 0, 0)), (0.45, (-120, 0, -60)), (1, (-140, 0, -70))),
                rot("Body/Head", (0, (0, 0, 0)), (0.45, (-25, 0, 0)), (1, (-15, 30, 0))),
                rot("LegR", (0, (0, 0, 0)), (0.45, (-80, 0, 10)), (1, (-84, 0, 12))),
                rot("LegL", (0, (0, 0, 0)), (0.45, (-80, 0, -10)), (1, (-84, 0, -12))),
                pos("LegR", (0, (SKELETON_LEG_X, hip, 0)), (0.2, (SKELETON_LEG_X, hip - 0.1, 0)),
                    (0.45, (SKELETON_LEG_X, 0.28, 0.12)), (1, (SKELETON_LEG_X, 0.26, 0.12))),
                pos("LegL", (0, (-SKELETON_LEG_X, hip, 0)), (0.2, (-SKELETON_LEG_X, hip - 0.1, 0)),
                    (0.45, (-SKELETON_LEG_X, 0.28, 0.12)), (1, (-SKELETON_LEG_X, 0.26, 0.12)))]
    return c


def beast_clips():
    """The wolf's clips: four legs, a head and a tail; pitch of a leg swings it forward when negative."""
    b = BEAST_BODY
    fr, fl, br, bl = "Body/LegFR", "Body/LegFL", "Body/LegBR", "Body/LegBL"
    legs0 = still(fr, fl, br, bl)
    c = {}
    c["Idle"] = [body_y((0, b), (0.5, b + 0.015), (1, b)), rot("Body", (0, (0, 0, 0))),
                 rot("Body/Head", (0, (0, -10, 0)), (0.5, (6, 10, 0)), (1, (0, -10, 0))),
                 rot("Body/Tail", (0, (0, -20, 0)), (0.5, (0, 20, 0)), (1, (0, -20, 0)))] + legs0
    # Curled up on the ground: legs folded under, head down, tail around.
    c["Sleep"] = [body_y((0, 0.22), (0.5, 0.235), (1, 0.22)), rot("Body", (0, (0, 0, 0))),
                  rot("Body/Head", (0, (30, 35, 0))), rot("Body/Tail", (0, (50, 60, 0))),
                  rot(fr, (0, (-85, 0, 0))), rot(fl, (0, (-85, 0, 0))),
                  rot(br, (0, (85, 0, 0))), rot(bl, (0, (85, 0, 0)))]
    # Walk: diagonal pairs; run: a gallop, front pair and back pair together, the back rocking.
    c["Walk"] = [body_y((0, b), (0.25, b + 0.02), (0.5, b), (0.75, b + 0.02), (1, b)),
                 rot("Body", (0, (0, 0, 0))), rot("Body/Head", (0, (5, 0, 0))),
                 rot("Body/Tail", (0, (0, -15, 0)), (0.5, (0, 15, 0)), (1, (0, -15, 0))),
                 rot(fr, (0, (-25, 0, 0)), (0.5, (25, 0, 0)), (1, (-25, 0, 0))),
                 rot(bl, (0, (-25, 0, 0)), (0.5, (25, 0, 0)), (1, (-25, 0, 0))),
                 rot(fl, (0, (25, 0, 0)), (0.5, (-25, 0, 0)), (1, (25, 0, 0))),
                 rot(br, (0, (25, 0, 0)), (0.5, (-25, 0, 0)), (1, (25, 0, 0)))]
    c["Run"] = [body_y((0, b), (0.25, b + 0.08), (0.5, b), (0.75, b + 0.05), (1, b)),
                rot("Body", (0, (-6, 0, 0)), (0.5, (6, 0, 0)), (1, (-6, 0, 0))),
                rot("Body/Head", (0, (10, 0, 0)), (0.5, (-4, 0, 0)), (1, (10, 0, 0))),
                rot("Body/Tail", (0, (-30, 0, 0)), (0.5, (-10, 0, 0)), (1, (-30, 0, 0))),
                rot(fr, (0, (-50, 0, 0)), (0.5, (40, 0, 0)), (1, (-50, 0, 0))),
                rot(fl, (0, (-40, 0, 0)), (0.5, (45, 0, 0)), (1, (-40, 0, 0))),
                rot(br, (0, (45, 0, 0)), (0.5, (-45, 0, 0)), (1, (45, 0, 0))),
                rot(bl, (0, (40, 0, 0)), (0.5, (-50, 0, 0)), (1, (40, 0, 0)))]
    # A lunge and a bite at the half.
    c["AttackMelee"] = [pos("Body", (0, (0, b, 0)), (0.35, (0, b - 0.06, -0.12)), (0.5, (0, b + 0.04, 0.25)),
                            (0.7, (0, b, 0.15)), (1, (0, b, 0))),
                        rot("Body", (0, (0, 0, 0)), (0.35, (8, 0, 0)), (0.5, (-10, 0, 0)), (1, (0, 0, 0))),
                        rot("Body/Head", (0, (0, 0, 0)), (0.35, (-25, 0, 0)), (0.5, (25, 0, 0)), (1, (0, 0, 0))),
                        rot("Body/Tail", (0, (-40, 0, 0))),
                        rot(fr, (0, (0, 0, 0)), (0.35, (20, 0, 0)), (0.5, (-55, 0, 0)), (1, (0, 0, 0))),
                        rot(fl, (0, (0, 0, 0)), (0.35, (20, 0, 0)), (0.5, (-55, 0, 0)), (1, (0, 0, 0))),
                        rot(br, (0, (0, 0, 0)), (0.5, (30, 0, 0)), (1, (0, 0, 0))),
                        rot(bl, (0, (0, 0, 0)), (0.5, (30, 0, 0)), (1, (0, 0, 0)))]
    # A bark: crouch and snap forward without the leap.
    c["AttackRange"] = [body_y((0, b), (0.35, b - 0.08), (0.5, b + 0.02), (1, b)),
                        rot("Body", (0, (0, 0, 0)), (0.35, (6, 0, 0)), (0.5, (-6, 0, 0)), (1, (0, 0, 0))),
                        rot("Body/Head", (0, (0, 0, 0)), (0.35, (15, 0, 0)), (0.5, (-30, 0, 0)), (1, (0, 0, 0))),
                        rot("Body/Tail", (0, (-30, 0, 0)))] + legs0
    # A howl: sitting back on the hind legs, head raised.
    howl = [body_y((0, b), (0.3, b - 0.05), (1, b - 0.05)), rot("Body", (0, (0, 0, 0)), (0.3, (-30, 0, 0)),
                                                             (1, (-30, 0, 0))),
            rot("Body/Head", (0, (0, 0, 0)), (0.3, (-35, 0, 0)), (0.6, (-45, 0, 0)), (1, (-35, 0, 0))),
            rot("Body/Tail", (0, (40, 0, 0))),
            rot(fr, (0, (0, 0, 0)), (0.3, (30, 0, 0)), (1, (30, 0, 0))),
            rot(fl, (0, (0, 0, 0)), (0.3, (30, 0, 0)), (1, (30, 0, 0))),
            rot(br, (0, (0, 0, 0)), (0.3, (-60, 0, 0)), (1, (-60, 0, 0))),
            rot(bl, (0, (0, 0, 0)), (0.3, (-60, 0, 0)), (1, (-60, 0, 0)))]
    c["CastSpell"] = howl
    c["Victory"] = howl
    # Digging with the front paws, nose down.
    dig = [body_y((0, b - 0.04)), rot("Body", (0, (12, 0, 0))), rot("Body/Head", (0, (30, 0, 0))),
           rot("Body/Tail", (0, (-20, -15, 0)), (0.5, (-20, 15, 0)), (1, (-20, -15, 0))),
           rot(fr, (0, (-40, 0, 0)), (0.5, (10, 0, 0)), (1, (-40, 0, 0))),
           rot(fl, (0, (10, 0, 0)), (0.5, (-40, 0, 0)), (1, (10, 0, 0)))] + still(br, bl)
    c["GatherWood"] = dig
    c["GatherStone"] = dig
    c["GetHit"] = [body_y((0, b), (0.25, b - 0.05), (1, b)),
                   rot("Body", (0, (0, 0, 0)), (0.25, (0, 0, 14)), (1, (0, 0, 0))),
                   rot("Body/Head", (0, (0, 0, 0)), (0.25, (-20, -20, 0)), (1, (0, 0, 0))),
                   rot("Body/Tail", (0, (0, 0, 0)), (0.25, (40, 0, 0)), (1, (0, 0, 0)))] + legs0
    # Falls on its side and stays.
    c["Die"] = [body_y((0, b), (0.2, b + 0.05), (0.5, 0.22), (0.6, 0.26), (0.7, 0.2), (1, 0.2)),
                rot("Body", (0, (0, 0, 0)), (0.2, (0, 0, -20)), (0.5, (0, 0, 88)), (1, (0, 0, 88))),
                rot("Body/Head", (0, (0, 0, 0)), (0.5, (10, 0, -10)), (1, (10, 0, -15))),
                rot("Body/Tail", (0, (0, 0, 0)), (1, (30, 0, 0))),
                rot(fr, (0, (0, 0, 0)), (0.5, (-30, 0, 0)), (1, (-35, 0, 0))),
                rot(fl, (0, (0, 0, 0)), (0.5, (-20, 0, 0)), (1, (-25, 0, 0))),
                rot(br, (0, (0, 0, 0)), (0.5, (30, 0, 0)), (1, (35, 0, 0))),
                rot(bl, (0, (0, 0, 0)), (0.5, (20, 0, 0)), (1, (25, 0, 0)))]
    return c


def animator(clips):
    """One layer; a state per animation name, entered whenever its bool is set. The switches are
    written as pairs, from every state to every other one: a transition from any state would also
    fire from the state it leads to and restart it every frame."""
    states = []
    for name in ANIMATIONS:
        s = {"name": name, "length": LENGTHS.get(name, 1), "loop": name in LOOPING, "curves": clips[name]}
        if name in SPEED_PARAMETERS:
            s["speedParameter"] = SPEED_PARAMETERS[name]
        states.append(s)
    transitions = [{"from": a, "to": b, "conditions": [{"parameter": b, "mode": 0}]}
                   for a in ANIMATIONS for b in ANIMATIONS if a != b]
    parameters = [{"name": n, "type": 0} for n in ANIMATIONS]
    parameters += [{"name": p, "type": 2, "defaultFloat": 1} for p in SPEED_PARAMETERS.values()]
    return {"parameters": parameters,
            "layers": [{"name": "Base", "defaultState": "Idle", "defaultWeight": 1, "states": states,
                        "transitions": transitions}]}


# ---- the monsters with their modules -------------------------------------------------------

def table_stats(level, rarity, speed):
    """What the unit stats table gives a unit: (default + perLevel x level) x rarity x speed."""
    with open(os.path.join(DATA, "templates", "UnitStatsManager.json")) as f:
        table = json.load(f)["object"]["components"][0]["fields"]
    rarity_row = ["unitRarityDefaultStatsMultipliers", "unitRarityRareStatsMultipliers",
                  "unitRarityBossStatsMultipliers"][rarity]
    speed_row = ["unitSpeedDefaultStatsMultipliers", "unitSpeedSlowStatsMultipliers",
                 "unitSpeedExtraSlowStatsMultipliers", "unitSpeedFastStatsMultipliers",
                 "unitSpeedExtraFastStatsMultipliers"][speed]
    out = {}
    for k, v in table["unitDefaultStats"].items():
        grown = v + table["unitPerLevelStats"].get(k, 0) * level
        out[k] = round(grown * table[rarity_row].get(k, 1) * table[speed_row].get(k, 1), 3)
    return out


# Ids inside a monster template.
ID_BACK, ID_FILL = 2, 3


def health_bar(kind, with_component=True):
    """The bar above the head: red, orange for a boss."""
    height, width = KINDS[kind]["bar"]
    fill_colour = col(1.0, 0.45, 0.12) if KINDS[kind]["rarity"] == 2 else col(0.92, 0.22, 0.2)
    return status_bar(height, width, fill_colour, ID_BACK, ID_FILL, with_component)


def monster(kind):
    k = KINDS[kind]
    radius, height = k["collider"]
    stats = table_stats(k["level"], k["rarity"], k["speed"])
    boss = k["rarity"] == 2
    drops = [{"resourceType": r, "dropChanse": c, "packsMin": lo, "packsMax": hi, "amountPerPack": n}
             for r, c, lo, hi, n in k["drops"]]
    components = [
        {"type": "Rigidbody"},
        # The table's stats are written in as well, so the unit fights the same without a table.
        {"type": "UnitBase", "fields": {"unitTeam": 1, "level": k["level"], "unitStatsDefault": stats}},
        {"type": "UnitStatsModule", "fields": {"level": k["level"], "rarityType": k["rarity"],
                                               "speedType": k["speed"]}},
        {"type": "UnitCollisionModule"},
        # Removed after death: a placed monster is brought back by the AI (the level turns its
        # revival on), one made by a spawn point by the next spawn.
        {"type": "UnitAIModule", "fields": {"aiBaseState": 1, "findTargetRadius": 7 if boss else 5,
                                            "sleepFindTargetRadius": 2, "chaseMaxRadius": 10 if boss else 15,
                                            "respawnAfterDeath": False, "respawnTimer": 90}},
        {"type": "UnitMovementModule"},
        {"type": "UnitAnimationModule"},
        ranged_attack() if kind == "GoblinShaman" else {"type": "UnitAttackModule"},
        {"type": "UnitDropModule", "fields": {"unitDrops": drops}},
        {"type": "UnitExperienceRewardModule", "fields": {"experienceRewardMultiplier": k["exp"]}},
        {"type": "UnitStatusBarModule", "fields": STATUS_TEXTS},
        {"type": "PathAgent", "fields": {"radius": radius, "height": height}},
    ]
    bar_height = k["bar"][0]
    core = [
        {"name": "Collider", "tag": "Unit", "components": [
            {"type": "CapsuleCollider", "fields": {"radius": radius, "height": height,
                                                   "center": v3(0, height / 2, 0)}},
            {"type": "UnitCollider"}]},
        {"template": f"MonsterModel_{kind}", "name": "Model"},
        # What the player's attack and the monsters' searches find (the trigger layer).
        {"name": "Trigger", "tag": "Unit", "layer": 7, "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": radius + 0.2,
                                                  "center": v3(0, height / 2, 0)}}]},
        health_bar(kind),
        obj("TextSpawnPoint", pos=(0, bar_height + 0.3, 0)),
        obj("HitEffectPoint", pos=(0, height * 0.55, 0.2)),
    ]
    if kind == "GoblinShaman":
        # Where the staff's orb is held: the start of its missiles.
        core.append(obj("ShootingPoint", pos=(0.3, 1.1, 0.4)))
    root = {"name": TITLES.get(kind, kind), "tag": "Unit", "components": components,
            "children": [{"name": "UnitCore", "components": [{"type": "UnitCore"}], "children": core}]}
    return {"object": root}, stats


def ranged_attack():
    """The shaman's attack: a firebolt from the staff's orb, from four and a half metres beyond its reach."""
    return {"type": "UnitRangedAttackModule", "fields": {
        "templateMissile": {"template": "Missile_Firebolt"}, "rangeBonus": 4.5, "missileSpeed": 9}}


def missile():
    """A bolt of blue fire: a glowing ball with a tail, that bursts on the first unit or the ground."""
    core = obj("MissileCore", [], [
        piece("Ball", "SphereShape", col(0.35, 0.95, 1.0), top=col(0.9, 1, 1), radius=0.16, segments=10, shadows=False),
        piece("Tail", "ConeShape", col(0.25, 0.6, 1.0, 0.7), (0, 0, -0.3), euler=(-90, 0, 0), radius=0.12,
              height=0.45, segments=8, shadows=False),
        {"name": "Trigger", "components": [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.25}},
                                           {"type": "MissileCollider", "fields": {"missile": {"ref": 2}}}]},
    ])
    return {"object": {"name": "Missile_Firebolt", "tag": "Missile", "components": [
        {"type": "Rigidbody"},
        {"type": "MissileBase", "id": 2, "fields": {"damage": 6, "speed": 1, "lifetime": 3,
                                                    "gravity": v3(0, 0, 0)}}],
        "children": [core]}}


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--with-modules", action="store_true",
                      help="also write the monster and missile templates (they need the unit modules)")
    args.add_argument("--out", help="write the module-bearing templates into OUT/templates")
    a = args.parse_args()

    def emit(rel, doc, root=DATA):
        write(rel, doc, root)
        print(os.path.normpath(os.path.join(root, rel)))

    emit("animators/Monster.json", animator(biped_clips()))
    emit("animators/MonsterBeast.json", animator(beast_clips()))
    for kind in KINDS:
        emit(f"templates/MonsterModel_{kind}.json", model(kind))
    if a.with_modules:
        root = a.out or DATA
        os.makedirs(os.path.join(root, "templates"), exist_ok=True)
        for kind, k in KINDS.items():
            doc, stats = monster(kind)
            emit(f"templates/Monster_{kind}.json", doc, root)
            print(f"  level {k['level']} rarity {k['rarity']} speed {k['speed']}: health {stats['health']}, "
                  f"damage {stats['attackDamage']}, attacks/s {stats['attackSpeed']}, "
                  f"speed {stats['movementSpeed']} m/s, armor {stats['armor']}")
        emit("templates/Missile_Firebolt.json", missile(), root)


if __name__ == "__main__":
    main()
