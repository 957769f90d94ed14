#!/usr/bin/env python3
"""Writes the player character's content:
  data/animators/Player.json            the character's animator (action, full-body and feet layers)
  data/templates/BodyArmor_<n>[_Female].json   the character models, one per armor level and look
  data/templates/{Axe,Pick,Sword}_<n>.json, {Helmet,Shield,Boots}_<n>.json   the item models
  data/templates/Player.json            the player object with its modules and object layout
Deterministic; run again after changing it:  tools/make_player_models.py

The character faces +z with +x to its right. Its parts are child objects with one primitive
shape each; the animator's clips pose the pivots ("Body", "Body/ArmR", "LegL", ...) by local
rotation and position. Items attach to the hand, head, back and feet points; a hand point is
turned so that an item built along its +y axis is held pointing forward.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from model_parts import STATUS_TEXTS, col, v3, write, obj, shape, part, rot, pos, status_bar  # noqa: E402


# ---- item models ---------------------------------------------------------------------------

# Per level: material colour, its highlight, and how much bigger the item is than level 1.
METALS = [
    (col(0.55, 0.38, 0.20), col(0.70, 0.50, 0.28), 1.00),   # wood
    (col(0.78, 0.48, 0.20), col(0.95, 0.66, 0.35), 1.15),   # bronze
    (col(0.66, 0.70, 0.76), col(0.92, 0.95, 1.00), 1.30),   # iron
    (col(1.00, 0.78, 0.15), col(1.00, 0.95, 0.60), 1.45),   # gold
]
HANDLE = col(0.45, 0.28, 0.13)
FIRE = col(1.0, 0.45, 0.05)
FIRE_TOP = col(1.0, 0.9, 0.3)


def item(name, parts, fire_at, glow=True):
    """An item model: its parts, an outline glow and a fire effect (off until a buff lights it)."""
    comps = [{"type": "PlayerItemModel", "fields": {"fireEffect": {"ref": 2}}}]
    if glow:
        comps.append({"type": "Outline", "fields": {"color": col(1.0, 0.55, 0.1), "strength": 0.45}})
    fire = obj("Fire", [shape("ConeShape", FIRE, FIRE_TOP, radius=0.14, height=0.35, segments=8)],
               pos=fire_at, oid=2)
    return {"object": obj(name, comps, parts + [fire])}


def axe(level):
    metal, shine, s = METALS[level - 1]
    return item(f"Axe_{level}", [
        part("Grip", "CylinderShape", HANDLE, (0, 0.3 * s, 0), radius=0.04, height=0.8 * s, segments=8),
        part("Blade", "BoxShape", metal, (0, 0.62 * s, 0.13 * s), top=shine, size=(0.06, 0.24 * s, 0.26 * s)),
        part("Edge", "BoxShape", shine, (0, 0.62 * s, 0.27 * s), size=(0.04, 0.3 * s, 0.05)),
    ], (0, 0.65 * s, 0.15 * s))


def pick(level):
    metal, shine, s = METALS[level - 1]
    return item(f"Pick_{level}", [
        part("Grip", "CylinderShape", HANDLE, (0, 0.3 * s, 0), radius=0.04, height=0.8 * s, segments=8),
        part("Head", "BoxShape", metal, (0, 0.68 * s, 0), top=shine, size=(0.07, 0.09, 0.6 * s)),
        part("TipFront", "ConeShape", shine, (0, 0.68 * s, 0.36 * s), euler=(90, 0, 0), radius=0.05,
             height=0.14 * s, segments=6),
        part("TipBack", "ConeShape", shine, (0, 0.68 * s, -0.36 * s), euler=(-90, 0, 0), radius=0.05,
             height=0.14 * s, segments=6),
    ], (0, 0.7 * s, 0))


def sword(level):
    metal, shine, s = METALS[level - 1]
    return item(f"Sword_{level}", [
        part("Grip", "CylinderShape", HANDLE, (0, 0.04, 0), radius=0.035, height=0.2, segments=8),
        part("Guard", "BoxShape", metal, (0, 0.16, 0), size=(0.3 * s, 0.05, 0.07)),
        part("Blade", "BoxShape", shine if level > 1 else metal, (0, 0.18 + 0.38 * s, 0), top=shine,
             size=(0.11 * s, 0.76 * s, 0.035)),
        part("Tip", "ConeShape", shine, (0, 0.18 + 0.76 * s + 0.06, 0), radius=0.055 * s, height=0.12,
             segments=4),
    ], (0, 0.5 * s, 0))


def helmet(level):
    metal, shine, s = METALS[level - 1]
    parts = [part("Cap", "SphereShape", metal, (0, 0.02, 0), top=shine, radius=0.29 * (0.95 + 0.05 * s),
                  segments=12)]
    parts.append(part("Rim", "CylinderShape", metal, (0, -0.06, 0), radius=0.31 * (0.95 + 0.05 * s),
                      height=0.06, segments=14))
    if level >= 2:
        parts.append(part("Spike", "ConeShape", shine, (0, 0.34, 0), radius=0.06, height=0.2 * s, segments=6))
    if level >= 3:
        for side in (1, -1):
            parts.append(part(f"Horn{'R' if side > 0 else 'L'}", "ConeShape", col(0.96, 0.93, 0.85),
                              (0.28 * side, 0.12, 0), euler=(0, 0, -55 * side), radius=0.06, height=0.3,
                              segments=6))
    return {"object": obj(f"Helmet_{level}", [{"type": "PlayerItemModel"}], parts)}


def shield(level):
    metal, shine, s = METALS[level - 1]
    r = 0.26 * (0.9 + 0.1 * s) + 0.02 * level
    parts = [part("Board", "CylinderShape", metal, (-0.07, 0, 0), euler=(0, 0, 90), top=shine, radius=r,
                  height=0.06, segments=12)]
    if level >= 2:
        parts.append(part("Boss", "SphereShape", shine, (-0.11, 0, 0), radius=0.08))
    if level >= 3:
        parts.append(part("Rim", "CylinderShape", col(1.0, 0.8, 0.2), (-0.05, 0, 0), euler=(0, 0, 90),
                          radius=r + 0.04, height=0.03, segments=12))
    return {"object": obj(f"Shield_{level}", [{"type": "PlayerItemModel"}], parts)}


def boots(level):
    metal, shine, s = METALS[level]  # boots start at leather-bronze
    return {"object": obj(f"Boots_{level}", [{"type": "PlayerItemModel"}], [
        part("Right", "BoxShape", metal, (0.15, 0.06, 0.05), top=shine, size=(0.18, 0.12, 0.3)),
        part("Left", "BoxShape", metal, (-0.15, 0.06, 0.05), top=shine, size=(0.18, 0.12, 0.3))])}


# ---- character models ----------------------------------------------------------------------

SKIN = col(0.96, 0.78, 0.62)
EYES = col(0.12, 0.12, 0.16)

# Looks per armor level: tunic, trousers and trim; male and female differ in build, hair and colours.
LOOKS = {
    (1, False): dict(shirt=col(0.30, 0.55, 0.85), trim=col(0.95, 0.85, 0.35), pants=col(0.30, 0.25, 0.22)),
    (2, False): dict(shirt=col(0.80, 0.50, 0.22), trim=col(0.95, 0.70, 0.40), pants=col(0.35, 0.25, 0.18)),
    (3, False): dict(shirt=col(0.66, 0.70, 0.78), trim=col(1.00, 0.80, 0.20), pants=col(0.25, 0.25, 0.32)),
    (1, True): dict(shirt=col(0.92, 0.40, 0.55), trim=col(1.00, 0.90, 0.55), pants=col(0.35, 0.25, 0.45)),
    (2, True): dict(shirt=col(0.85, 0.45, 0.25), trim=col(1.00, 0.75, 0.45), pants=col(0.40, 0.22, 0.30)),
    (3, True): dict(shirt=col(0.72, 0.74, 0.86), trim=col(1.00, 0.82, 0.25), pants=col(0.30, 0.25, 0.42)),
}
HAIR = {False: col(0.30, 0.18, 0.10), True: col(0.95, 0.60, 0.20)}

# Ids inside a character model template.
ID_HEAD, ID_RIGHT, ID_LEFT, ID_FEET, ID_BACK, ID_ANIMATOR = 2, 3, 4, 5, 6, 7


def character(level, female):
    look = LOOKS[(level, female)]
    body_r = 0.25 if female else 0.30
    shoulder = body_r + 0.09
    hair = HAIR[female]

    def arm(side):
        s = "R" if side > 0 else "L"
        children = [
            part(f"Arm{s}Sleeve", "CapsuleShape", look["shirt"], (0, -0.14, 0), radius=0.1, height=0.32),
            part(f"Arm{s}Forearm", "CapsuleShape", SKIN, (0, -0.4, 0), radius=0.08, height=0.32),
            part(f"Hand{s}Fist", "SphereShape", SKIN, (0, -0.58, 0), radius=0.095),
            obj("RightHand" if side > 0 else "LeftHand",
                [{"type": "PlayerHandParent", "id": ID_RIGHT if side > 0 else ID_LEFT}],
                pos=(0, -0.6, 0.0), euler=(90, 0, 0) if side > 0 else None),
        ]
        if level >= 2:
            children.append(part(f"Arm{s}Pad", "SphereShape", look["trim"], (0.03 * side, 0.02, 0),
                                 radius=0.14 + 0.02 * (level - 2), segments=10))
        return obj(f"Arm{s}", [], children, pos=(shoulder * side, 0.28, 0))

    def leg(side):
        s = "R" if side > 0 else "L"
        return obj(f"Leg{s}", [], [
            part(f"Leg{s}Thigh", "CapsuleShape", look["pants"], (0, -0.25, 0), radius=0.11, height=0.5),
            part(f"Leg{s}Foot", "BoxShape", col(0.25, 0.17, 0.10), (0, -0.55, 0.05), size=(0.16, 0.1, 0.28)),
        ], pos=(0.13 * side, 0.62, 0))

    hair_parts = [part("Hair", "SphereShape", hair, (0, 0.07, -0.04), radius=0.27, segments=12)]
    if female:
        hair_parts += [part("HairBack", "CapsuleShape", hair, (0, -0.14, -0.16), radius=0.17, height=0.5),
                       part("Ponytail", "SphereShape", hair, (0, -0.35, -0.2), radius=0.1)]
    head = obj("Head", [shape("SphereShape", SKIN, radius=0.26, segments=14)], hair_parts + [
        part("EyeR", "SphereShape", EYES, (0.09, 0.0, 0.23), radius=0.045, segments=6),
        part("EyeL", "SphereShape", EYES, (-0.09, 0.0, 0.23), radius=0.045, segments=6),
        part("Nose", "SphereShape", col(0.93, 0.66, 0.52), (0, -0.06, 0.25), radius=0.04, segments=6),
        obj("HeadPoint", [{"type": "PlayerHeadParent", "id": ID_HEAD}], pos=(0, 0.1, 0)),
    ], pos=(0, 0.66, 0))

    body_children = [
        part("Belt", "CylinderShape", look["trim"], (0, -0.22, 0), radius=body_r + 0.02, height=0.09, segments=12),
        head, arm(1), arm(-1),
        obj("BackPoint", [{"type": "PlayerBackParent", "id": ID_BACK}], pos=(0, 0.15, -body_r - 0.05)),
    ]
    if female:
        body_children.append(part("Skirt", "ConeShape", look["shirt"], (0, -0.36, 0), radius=body_r + 0.12,
                                  height=0.32, segments=12))
    if level >= 3:
        body_children.append(part("Chest", "BoxShape", look["trim"], (0, 0.05, body_r - 0.04),
                                  size=(0.3, 0.3, 0.08)))
    body = obj("Body", [shape("CapsuleShape", look["shirt"], look["trim"] if level >= 2 else None,
                              radius=body_r, height=0.8, segments=12)], body_children, pos=(0, 1.0, 0))

    name = f"BodyArmor_{level}" + ("_Female" if female else "")
    return {"object": obj(name, [
        {"type": "PlayerModel", "fields": {
            "headParent": {"ref": ID_HEAD}, "rightHandParent": {"ref": ID_RIGHT},
            "leftHandParent": {"ref": ID_LEFT}, "feetParent": {"ref": ID_FEET}, "backParent": {"ref": ID_BACK},
            "animator": {"ref": ID_ANIMATOR}}},
        {"type": "Animator", "id": ID_ANIMATOR, "fields": {"controller": "Player"}},
        {"type": "ModelAnimationEvents"},
    ], [body, leg(1), leg(-1), obj("FeetPoint", [{"type": "PlayerFeetParent", "id": ID_FEET}])])}


# ---- animator ------------------------------------------------------------------------------

REST = {"Body": (0, 1.0, 0)}


def body_y(*keys):
    return pos("Body", *[(t, (0, y, 0)) for t, y in keys])


def legs_run(amp):
    return [rot("LegR", (0, (amp, 0, 0)), (0.5, (-amp, 0, 0)), (1, (amp, 0, 0))),
            rot("LegL", (0, (-amp, 0, 0)), (0.5, (amp, 0, 0)), (1, (-amp, 0, 0)))]


def legs_still():
    return [rot("LegR", (0, (0, 0, 0))), rot("LegL", (0, (0, 0, 0)))]


def clips():
    """Every clip's curves by state name; negative pitch raises an arm forward."""
    c = {}
    c["Idle"] = [body_y((0, 1.0), (0.5, 1.025), (1, 1.0)), rot("Body", (0, (0, 0, 0))),
                 rot("Body/ArmR", (0, (0, 0, 4)), (0.5, (-4, 0, 7)), (1, (0, 0, 4))),
                 rot("Body/ArmL", (0, (0, 0, -4)), (0.5, (-4, 0, -7)), (1, (0, 0, -4))),
                 rot("Body/Head", (0, (0, 0, 0)), (0.5, (3, 0, 0)), (1, (0, 0, 0)))] + legs_still()
    c["Sleep"] = [body_y((0, 0.9)), rot("Body", (0, (15, 0, 0))), rot("Body/Head", (0, (25, 0, 0))),
                  rot("Body/ArmR", (0, (0, 0, 3))), rot("Body/ArmL", (0, (0, 0, -3)))] + legs_still()
    for name, amp, bob, lean in (("Walk", 25, 0.03, 4), ("Run", 40, 0.07, 10)):
        c[name] = [body_y((0, 1.0), (0.25, 1.0 + bob), (0.5, 1.0), (0.75, 1.0 + bob), (1, 1.0)),
                   rot("Body", (0, (lean, 0, 0))),
                   rot("Body/ArmR", (0, (-amp, 0, 5)), (0.5, (amp, 0, 5)), (1, (-amp, 0, 5))),
                   rot("Body/ArmL", (0, (amp, 0, -5)), (0.5, (-amp, 0, -5)), (1, (amp, 0, -5))),
                   rot("Body/Head", (0, (-lean / 2, 0, 0)))] + legs_run(amp)

    def chop(power, overhead, lean):
        # Raise over the shoulder, strike forward and down (the hit lands 40 % in), recover.
        return [body_y((0, 1.0), (0.3, 1.02), (0.42, 0.95), (1, 1.0)),
                rot("Body", (0, (0, 0, 0)), (0.3, (-lean / 2, 25, 0)), (0.42, (lean, -15, 0)), (1, (0, 0, 0))),
                rot("Body/ArmR", (0, (-20, 0, 5)), (0.3, (-overhead, 0, 10)), (0.42, (-power, 0, 0)),
                    (0.7, (-power - 10, 0, 0)), (1, (-20, 0, 5))),
                rot("Body/ArmL", (0, (-20, 0, -5)), (0.3, (-overhead + 20, 0, -25)), (0.42, (-power, 0, -30)),
                    (0.7, (-power, 0, -25)), (1, (-20, 0, -5))),
                rot("Body/Head", (0, (0, 0, 0)), (0.42, (10, 0, 0)), (1, (0, 0, 0)))] + legs_still()

    c["GatherWood"] = chop(60, 150, 12)
    c["GatherWoodCrit"] = chop(50, 175, 22)
    c["GatherStone"] = chop(25, 170, 25)
    c["GatherStoneCrit"] = chop(15, 180, 35)
    c["AttackMelee"] = [body_y((0, 1.0)),
                        rot("Body", (0, (0, 0, 0)), (0.3, (0, 35, 0)), (0.45, (8, -35, 0)), (1, (0, 0, 0))),
                        rot("Body/ArmR", (0, (-30, 0, 5)), (0.3, (-100, 50, 40)), (0.45, (-80, -60, 0)),
                            (1, (-30, 0, 5))),
                        rot("Body/ArmL", (0, (-30, 0, -5)), (0.45, (-45, 0, -30)), (1, (-30, 0, -5))),
                        rot("Body/Head", (0, (0, 0, 0)))] + legs_still()
    c["AttackMeleeCrit"] = chop(70, 180, 20)
    c["AttackRange"] = [body_y((0, 1.0)), rot("Body", (0, (0, 0, 0))),
                        rot("Body/ArmR", (0, (-20, 0, 0)), (0.4, (-90, 0, 0)), (1, (-20, 0, 0))),
                        rot("Body/ArmL", (0, (-20, 0, 0)), (0.4, (-90, 0, 0)), (1, (-20, 0, 0)))] + legs_still()
    c["CastSpell"] = [body_y((0, 1.0), (0.5, 1.05), (1, 1.0)), rot("Body", (0, (0, 0, 0))),
                      rot("Body/ArmR", (0, (0, 0, 5)), (0.5, (-160, 0, 20)), (1, (0, 0, 5))),
                      rot("Body/ArmL", (0, (0, 0, -5)), (0.5, (-160, 0, -20)), (1, (0, 0, -5)))] + legs_still()
    c["GetHit"] = [body_y((0, 1.0)), rot("Body", (0, (0, 0, 0)), (0.3, (-18, 0, 0)), (1, (0, 0, 0))),
                   rot("Body/Head", (0, (0, 0, 0)), (0.3, (-15, 0, 0)), (1, (0, 0, 0)))]
    c["Victory"] = [body_y((0, 1.0), (0.25, 1.12), (0.5, 1.0), (0.75, 1.12), (1, 1.0)), rot("Body", (0, (0, 0, 0))),
                    rot("Body/ArmR", (0, (-170, 0, 25)), (0.5, (-170, 0, 40)), (1, (-170, 0, 25))),
                    rot("Body/ArmL", (0, (-170, 0, -25)), (0.5, (-170, 0, -40)), (1, (-170, 0, -25))),
                    rot("Body/Head", (0, (-10, 0, 0)))] + legs_still()
    c["Die"] = [body_y((0, 1.0), (0.15, 0.85), (0.3, 0.35), (1, 0.35)),
                rot("Body", (0, (0, 0, 0)), (0.15, (-20, 0, 0)), (0.3, (-85, 0, 0)), (1, (-85, 0, 0))),
                rot("Body/ArmR", (0, (0, 0, 0)), (0.3, (-150, 0, 30)), (1, (-150, 0, 30))),
                rot("Body/ArmL", (0, (0, 0, 0)), (0.3, (-150, 0, -30)), (1, (-150, 0, -30))),
                rot("Body/Head", (0, (0, 0, 0)), (0.3, (-20, 0, 0)), (1, (-20, 0, 0))),
                rot("LegR", (0, (0, 0, 0)), (0.3, (-80, 0, 5)), (1, (-80, 0, 5))),
                rot("LegL", (0, (0, 0, 0)), (0.3, (-80, 0, -5)), (1, (-80, 0, -5)))]
    c["heroDance"] = hero_dance()
    return c


def hero_dance():
    """The preview's dance in the character choice: a sway from hip to hip with a bounce on each
    beat, the arms waving overhead in turn and the feet stepping."""
    return [body_y((0, 1.0), (0.25, 1.08), (0.5, 1.0), (0.75, 1.08), (1, 1.0)),
            rot("Body", (0, (0, -12, 6)), (0.5, (0, 12, -6)), (1, (0, -12, 6))),
            rot("Body/ArmR", (0, (-160, 0, 30)), (0.25, (-120, 0, 60)), (0.5, (-20, 0, 15)),
                (0.75, (-120, 0, 60)), (1, (-160, 0, 30))),
            rot("Body/ArmL", (0, (-20, 0, -15)), (0.25, (-120, 0, -60)), (0.5, (-160, 0, -30)),
                (0.75, (-120, 0, -60)), (1, (-20, 0, -15))),
            rot("Body/Head", (0, (0, 0, -8)), (0.5, (0, 0, 8)), (1, (0, 0, -8))),
            rot("LegR", (0, (-25, 0, 0)), (0.25, (0, 0, 0)), (0.5, (0, 0, 0)), (1, (-25, 0, 0))),
            rot("LegL", (0, (0, 0, 0)), (0.5, (-25, 0, 0)), (0.75, (0, 0, 0)), (1, (0, 0, 0)))]


ACTION_STATES = ["Idle", "AttackMelee", "AttackMeleeCrit", "AttackRange", "CastSpell", "GatherWood",
                 "GatherWoodCrit", "GatherStone", "GatherStoneCrit", "GetHit", "Victory", "heroDance"]
MOVEMENT_STATES = ["Sleep", "Idle", "Walk", "Run", "Die", "Victory"]
LOOPING = {"Idle", "Sleep", "Walk", "Run", "Victory", "heroDance"}
EVENTS = {"GatherWood": 0.4, "GatherWoodCrit": 0.4, "GatherStone": 0.4, "GatherStoneCrit": 0.4,
          "AttackMelee": 0.4, "AttackMeleeCrit": 0.4}


def animator():
    c = clips()

    def state(name, speed_param, curves, events=()):
        s = {"name": name, "length": 1, "loop": name in LOOPING, "curves": curves}
        if speed_param:
            s["speedParameter"] = speed_param
        if events:
            s["events"] = [{"time": t, "name": n} for t, n in events]
        return s

    action = {"name": "Action", "defaultState": "Idle", "defaultWeight": 1, "states": [
        state(n, None if n == "Idle" else "ActionSpeedMultiplier", c[n],
              [(EVENTS[n], "Hit")] if n in EVENTS else ()) for n in ACTION_STATES],
        "transitions": [{"from": n, "to": "Idle", "hasExitTime": True, "exitTime": 1}
                        for n in ACTION_STATES if n not in LOOPING]}
    steps = {"Walk": [(0.25, "PlayFootstepsSound"), (0.75, "PlayFootstepsSound")],
             "Run": [(0.25, "PlayFootstepsSound"), (0.75, "PlayFootstepsSound")]}
    whole = {"name": "MovementAll", "defaultState": "Idle", "defaultWeight": 0, "states": [
        state(n, "MovementSpeedMultiplier", c[n], steps.get(n, ())) for n in MOVEMENT_STATES]}
    feet_only = lambda curves: [k for k in curves if k["path"] in ("LegR", "LegL")]  # noqa: E731
    feet = {"name": "MovementFeet", "defaultState": "Idle", "defaultWeight": 0, "states": [
        state(n, "MovementSpeedMultiplier", feet_only(c[n])) for n in MOVEMENT_STATES]}
    return {"parameters": [
        {"name": "ActionAnimationNumber", "type": 1},
        {"name": "ActionSpeedMultiplier", "type": 2, "defaultFloat": 1},
        {"name": "MovementAnimationNumber", "type": 1},
        {"name": "MovementSpeedMultiplier", "type": 2, "defaultFloat": 1}],
        "layers": [action, whole, feet]}


# ---- the player ----------------------------------------------------------------------------

# The character's level-0 values: a point of gathering damage of its own and one from the level-0
# tools, so the first trees fall in two or three swings and only armoured rocks need better tools.
# Each level adds a little of everything (a quarter point of gathering damage: the fourth level-up
# makes every swing one point stronger).
BASE_STATS = {"attackDamage": 4, "attackRange": 1.6, "attackSpeed": 1, "movementSpeed": 4.5, "health": 100,
              "healthRegeneration": 1, "critChanse": 0.05, "critMultiplier": 2}
PER_LEVEL_STATS = {"attackDamage": 1, "health": 10}
BASE_GATHER = {"gatherTreeDamage": 1, "gatherTreeRange": 1.6, "gatherTreeSpeed": 1.2,
               "gatherStoneDamage": 1, "gatherStoneRange": 1.6, "gatherStoneSpeed": 1.2}
PER_LEVEL_GATHER = {"gatherTreeDamage": 0.25, "gatherStoneDamage": 0.25}


# Ids inside the player template: the health bar's images.
ID_BAR_BACK, ID_BAR_FILL = 2, 3


def player():
    """The player root: modules, physics and navigation; "UnitCore" with the model, the trigger
    that resource objects and zones find the player by, and the point pickups fly to."""
    return {"object": obj("Player", [
        {"type": "Rigidbody"}, {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8,
                                                                    "center": v3(0, 0.9, 0)}},
        # The unit core's own values only matter until the stats are first composed (late in the
        # first frame); from then on the level's base values below plus the items give them.
        # Immortal: at zero health the character is knocked out and stands up again; only a fall
        # off the island is a death.
        {"type": "UnitBase", "fields": {"immortal": True, "unitStatsDefault": BASE_STATS,
                                        "unitStatsGatherDefault": BASE_GATHER}},
        {"type": "PlayerInventoryModule"}, {"type": "PlayerItemModule"},
        {"type": "PlayerExperienceModule", "fields": {
            "bonusStatsDefault": BASE_STATS, "bonusStatsPerLevelBonus": PER_LEVEL_STATS,
            "bonusStatsGatherDefault": BASE_GATHER, "bonusStatsGatherPerLevelBonus": PER_LEVEL_GATHER}},
        {"type": "PlayerSkillsModule"}, {"type": "UnitBuffModule"}, {"type": "ArtifactsModule"},
        {"type": "PlayerStatsModule"},
        {"type": "PlayerGatherModule"}, {"type": "PlayerAttackModule"}, {"type": "PlayerBuildModule"},
        {"type": "PlayerUseModule"},
        {"type": "PlayerTooltipModule", "fields": {"templatePopupNewResource": {"template": "UI_PopupNewResource"},
                                                    "templatePopupFirstDeath": {"template": "UI_PopupFirstDeath"}}},
        {"type": "PlayerArmorModule"},
        {"type": "PlayerAnimationModule"}, {"type": "Player"},
        # The character's own bar and numbers: what it takes and heals in a fight.
        {"type": "UnitStatusBarModule", "fields": dict(STATUS_TEXTS, showSoulEffectOnDeath=False)},
        {"type": "NavMeshAgent", "fields": {"radius": 0.4}},
        {"type": "PlayerMovementModuleNavMesh", "fields": {"inputType": 0}},
        # Seen through the trees and roofs that stand between the camera and the character.
        {"type": "Silhouette"},
    ], [obj("UnitCore", [{"type": "PlayerCore"}], [
        # The character model is replaced by the equipped body armor at the start of play.
        {"template": "BodyArmor_1", "name": "Model"},
        # The character's target volume: monsters find it by its tag, as the player finds them.
        {"name": "Trigger", "layer": 7, "tag": "Unit", "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.6, "center": v3(0, 0.9, 0)}}]},
        obj("CollectPoint", pos=(0, 1.2, 0)),
        # Green, over the head: the monsters' bars are red.
        status_bar(2.25, 1.0, col(0.3, 0.85, 0.3), ID_BAR_BACK, ID_BAR_FILL),
        obj("TextSpawnPoint", pos=(0, 2.55, 0)),
        obj("HitEffectPoint", pos=(0, 1.0, 0.2)),
    ]), feet(), direction_hint()])}


def direction_hint():
    """The arrow by the feet that points to the nearest site the player can pay for now: a flat
    orange arrowhead with its shaft, lying on the ground along +z, hidden until there is a site."""
    orange, light = {"r": 1.0, "g": 0.55, "b": 0.08, "a": 1}, {"r": 1.0, "g": 0.85, "b": 0.35, "a": 1}
    head = obj("Head", [{"type": "ConeShape", "fields": {"color": orange, "topColor": light, "radius": 0.42,
                                                        "height": 0.62, "segments": 3, "castShadows": False}}],
               pos=(0, 0, 0.1), euler=(90, 0, 0), scale=(1, 1, 0.3))
    shaft = obj("Shaft", [{"type": "BoxShape", "fields": {"color": orange, "size": v3(0.2, 0.06, 0.6),
                                                         "castShadows": False}}], pos=(0, 0, -0.2))
    return obj("DirectionHint", [{"type": "DirectionHint", "fields": {"distance": 1.5, "height": 0.3}}],
               [obj("Arrow", [], [head, shaft], active=False)])


def feet():
    """The footstep detector: a small trigger at the soles, on the layer that touches only the
    world surface (TagManager::LayerFootstep), telling the sound manager the ground's sound."""
    o = obj("Feet", [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.25, "center": v3(0, 0.1, 0)}},
                     {"type": "FootstepDefinition"}])
    o["layer"] = 10
    return o


def main():
    write("animators/Player.json", animator())
    for level in (1, 2, 3):
        for female in (False, True):
            write(f"templates/BodyArmor_{level}{'_Female' if female else ''}.json", character(level, female))
    for level in (1, 2, 3, 4):
        write(f"templates/Axe_{level}.json", axe(level))
        write(f"templates/Pick_{level}.json", pick(level))
        write(f"templates/Sword_{level}.json", sword(level))
    for level in (1, 2, 3):
        write(f"templates/Helmet_{level}.json", helmet(level))
        write(f"templates/Shield_{level}.json", shield(level))
        write(f"templates/Boots_{level}.json", boots(level))
    doc = player()
    doc["object"]["tag"] = "Player"
    write("templates/Player.json", doc)


if __name__ == "__main__":
    main()
