#!/usr/bin/env python3
"""Writes the scripted characters' templates:
  data/templates/NPS_Master_Woodcutter.json  a master asleep on an island (unit core, movement,
  data/templates/NPS_Master_Mason.json       animation, the master's brain, a wake zone and a
                                             smile bubble); the scene sets his name, his text,
                                             his workplace and what his arrival unlocks
  data/templates/NPS_Princess.json           the tutorial's princess (the monster AI under her
                                             story; the scene sets her places and hints)
  data/templates/NPS_OrcBoss.json            the tutorial's orc boss, with the princess it carries
                                             on its shoulder
Every character stands on the two-legged skeleton of the monsters and is posed by the same
animator (data/animators/Monster.json, tools/make_monsters.py).
Deterministic; run again after changing it:  tools/make_characters.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from model_parts import col, v3, write, obj  # noqa: E402
from make_monsters import piece, pivot, arm, legs, eyes, SKELETON_BODY  # noqa: E402

SKIN, SKIN_TOP = col(0.96, 0.78, 0.62), col(1.0, 0.86, 0.72)

# The faces a bubble can show: field, emoji.
FACES = [("faceAngry", "\U0001F620"), ("faceConfused", "\U0001F615"), ("faceKiss", "\U0001F618"),
         ("faceCry", "\U0001F62D"), ("faceOpenEyes", "\U0001F633"), ("faceHappy", "\U0001F60A"),
         ("faceHushed", "\U0001F62F"), ("faceAngryRed", "\U0001F621"), ("faceSleeping", "\U0001F634"),
         ("faceAngel", "\U0001F607"), ("faceEvil", "\U0001F608")]


def human(cloth, cloth_top, hat, tool, beard=None, dress=False, hair=None):
    """A person on the monster skeleton: `hat` and `tool` are lists of parts on the head and in
    the right hand."""
    head_parts = [piece("Skull", "SphereShape", SKIN, (0, 0.14, 0), top=SKIN_TOP, radius=0.27, segments=12),
                  piece("Nose", "SphereShape", col(0.92, 0.68, 0.52), (0, 0.1, 0.26), radius=0.05, segments=6)]
    head_parts += eyes(col(1, 1, 1), 0.2, 0.22, 0.1, 0.05, col(0.15, 0.1, 0.05))
    if beard:
        head_parts.append(piece("Beard", "ConeShape", beard, (0, -0.08, 0.16), euler=(180, 0, 0), radius=0.2,
                                height=0.34, segments=8))
    if hair:
        head_parts.append(piece("Hair", "SphereShape", hair, (0, 0.2, -0.06), scale=(1.08, 1.0, 1.1), radius=0.27,
                                segments=10))
    head = pivot("Head", (0, 0.48, 0), head_parts + hat)
    arms = [arm(side, [piece("Sleeve", "CapsuleShape", cloth, (0, -0.2, 0), radius=0.08, height=0.42, segments=8),
                       piece("Hand", "SphereShape", SKIN, (0, -0.44, 0), radius=0.08, segments=8)]
                + (tool if side > 0 else []), 0.3, 0.22) for side in (1, -1)]
    torso = [piece("Torso", "CapsuleShape", cloth, (0, 0.0, 0), top=cloth_top, radius=0.25, height=0.64, segments=10)]
    if dress:
        torso.append(piece("Skirt", "ConeShape", cloth, (0, -0.38, 0), top=cloth_top, radius=0.42, height=0.7,
                           segments=12))
    body = pivot("Body", (0, SKELETON_BODY, 0), torso + [head] + arms)
    return [body] + legs(cloth if dress else col(0.35, 0.28, 0.22), col(0.3, 0.2, 0.12), 0.09, (0.15, 0.08, 0.24))


def woodcutter():
    red = col(0.80, 0.18, 0.16)
    hat = [piece("Cap", "ConeShape", red, (0, 0.42, -0.02), top=col(0.9, 0.3, 0.25), radius=0.26, height=0.34,
                 segments=10)]
    axe = [pivot("Weapon", (0, -0.44, 0.04), [
        piece("Haft", "CylinderShape", col(0.5, 0.34, 0.18), (0, 0.2, 0), radius=0.03, height=0.8, segments=6),
        piece("Blade", "BoxShape", col(0.75, 0.78, 0.82), (0, 0.52, 0.1), top=col(0.95, 0.96, 1.0),
              size=(0.05, 0.22, 0.2))])]
    return human(col(0.25, 0.45, 0.20), col(0.35, 0.58, 0.28), hat, axe, beard=col(0.55, 0.30, 0.12))


def mason():
    grey = col(0.55, 0.55, 0.58)
    hat = [piece("Helmet", "SphereShape", col(0.95, 0.75, 0.2), (0, 0.3, 0), scale=(1.1, 0.6, 1.1), radius=0.28,
                 segments=10)]
    hammer = [pivot("Weapon", (0, -0.44, 0.04), [
        piece("Haft", "CylinderShape", col(0.5, 0.34, 0.18), (0, 0.2, 0), radius=0.03, height=0.7, segments=6),
        piece("Head", "BoxShape", grey, (0, 0.52, 0), top=col(0.75, 0.75, 0.78), size=(0.14, 0.14, 0.32))])]
    return human(col(0.50, 0.40, 0.30), col(0.62, 0.50, 0.38), hat, hammer, beard=col(0.85, 0.85, 0.82))


def princess_parts():
    gold = col(1.0, 0.82, 0.25)
    crown = [piece("Crown", "CylinderShape", gold, (0, 0.44, 0), top=col(1.0, 0.95, 0.6), radius=0.14, height=0.12,
                   segments=8)]
    return human(col(0.95, 0.45, 0.70), col(1.0, 0.62, 0.82), crown, [], dress=True, hair=col(0.98, 0.85, 0.40))


def orc_parts():
    skin, skin_top = col(0.36, 0.58, 0.24), col(0.48, 0.70, 0.32)
    hide = col(0.45, 0.30, 0.18)
    head = pivot("Head", (0, 0.62, 0.08), [
        piece("Skull", "SphereShape", skin, (0, 0.1, 0), top=skin_top, scale=(1.05, 0.9, 1), radius=0.3, segments=12),
        piece("Jaw", "BoxShape", skin, (0, -0.08, 0.15), size=(0.44, 0.16, 0.26)),
        piece("TuskR", "ConeShape", col(0.97, 0.95, 0.86), (0.13, 0.04, 0.28), radius=0.04, height=0.16, segments=5),
        piece("TuskL", "ConeShape", col(0.97, 0.95, 0.86), (-0.13, 0.04, 0.28), radius=0.04, height=0.16, segments=5),
        piece("Helmet", "SphereShape", col(0.35, 0.33, 0.35), (0, 0.2, -0.02), scale=(1.1, 0.7, 1.1), radius=0.3,
              segments=10),
        piece("HornR", "ConeShape", col(0.9, 0.88, 0.8), (0.3, 0.36, 0), euler=(0, 0, -50), radius=0.06, height=0.3,
              segments=6),
        piece("HornL", "ConeShape", col(0.9, 0.88, 0.8), (-0.3, 0.36, 0), euler=(0, 0, 50), radius=0.06, height=0.3,
              segments=6),
    ] + eyes(col(1.0, 0.2, 0.1), 0.16, 0.26, 0.11, 0.05))
    arms = [arm(side, [piece("Shoulder", "SphereShape", skin, (0, 0, 0), top=skin_top, radius=0.2, segments=10),
                       piece("Upper", "CapsuleShape", skin, (0, -0.3, 0), radius=0.14, height=0.6, segments=8),
                       piece("Fist", "SphereShape", skin, (0, -0.62, 0), radius=0.16, segments=8)], 0.45, 0.34)
            for side in (1, -1)]
    body = pivot("Body", (0, SKELETON_BODY, 0), [
        piece("Belly", "SphereShape", skin, (0, 0.05, 0.04), top=skin_top, scale=(1.1, 1.0, 1.0), radius=0.45,
              segments=14),
        piece("Chest", "SphereShape", skin, (0, 0.4, -0.02), top=skin_top, scale=(1.25, 0.7, 0.9), radius=0.38,
              segments=12),
        piece("Loincloth", "CylinderShape", hide, (0, -0.3, 0), radius=0.4, height=0.24, segments=10),
        head] + arms)
    return [body] + legs(skin, col(0.3, 0.22, 0.14), 0.15, (0.24, 0.1, 0.32))


def model(key, parts, scale):
    """A character's look: its own template (NPSModel_<key>), posed by the monsters' animator."""
    return {"object": obj(f"NPSModel_{key}", [{"type": "Animator", "fields": {"controller": "Monster"}}], parts,
                          scale=(scale,) * 3)}


MODELS = {"Woodcutter": (woodcutter, 0.8), "Mason": (mason, 0.8), "Princess": (princess_parts, 0.7),
          "OrcBoss": (orc_parts, 1.5)}


# Ids inside a character template.
ID_ROOT_AI, ID_SMILE, ID_FACE, ID_ZONE_OBJECT, ID_ZONE, ID_FACES = 2, 3, 4, 5, 6, 20


def smile(height, face):
    """A white bubble over the head on a world-space canvas, showing `face` (its emoji); the
    other faces wait as hidden images the bubble copies from."""
    face_images = []
    fields = {"imageFace": {"ref": ID_FACE}}
    for i, (field, emoji) in enumerate(FACES):
        face_images.append({"name": field, "active": False, "components": [
            {"type": "RectTransform"}, {"type": "Image", "id": ID_FACES + i, "fields": {"emoji": emoji}}]})
        fields[field] = {"ref": ID_FACES + i}
    fields["availableFaces"] = [{"ref": ID_FACES + i} for i, (f, _) in enumerate(FACES)
                                if f in ("faceHappy", "faceKiss", "faceAngel")]
    initial = dict(FACES)[face]
    return {"name": "Smile", "position": v3(0, height, 0), "euler": v3(50, 0, 0), "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": {"x": 0.8, "y": 0.8}}},
        {"type": "Canvas", "fields": {"renderMode": 2, "worldPixelsPerUnit": 96}},
        {"type": "GameUINPSSmile", "id": ID_SMILE, "fields": fields}], "children": [
        {"name": "Bubble", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                                 "sizeDelta": {"x": 0, "y": 0}}},
            {"type": "Image", "fields": {"color": col(1, 1, 1, 0.92), "cornerRadius": 0.4, "raycastTarget": False}}]},
        {"name": "Face", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                                 "sizeDelta": {"x": -0.16, "y": -0.16}}},
            {"type": "Image", "id": ID_FACE, "fields": {"emoji": initial, "raycastTarget": False}}]},
        {"name": "Faces", "components": [{"type": "RectTransform"}], "children": face_images}]}


def zone(radius, calls, active=True):
    """A ring on the ground and a volume that raises `calls` (method names on the character's
    brain) when the player walks in."""
    ring = {"name": "Model", "components": [
        {"type": "CylinderShape", "fields": {"radius": radius, "height": 0.05, "segments": 20,
                                             "color": col(1.0, 0.85, 0.3, 0.6), "castShadows": False}}]}
    trigger = {"name": "Trigger", "tag": "TriggerZone", "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": radius, "center": v3(0, 0.5, 0)}}]}
    o = {"name": "TalkZone", "id": ID_ZONE_OBJECT, "components": [
        {"type": "Rigidbody"},
        {"type": "TriggerZoneNew", "id": ID_ZONE, "fields": {
            "TagFilterArray": ["Player"],
            "OnEnter": {"calls": [{"target": {"ref": ID_ROOT_AI}, "method": m} for m in calls]}}}],
         "children": [{"name": "TriggerZoneCore", "components": [], "children": [ring, trigger]}]}
    if not active:
        o["active"] = False
    return o


def unit(name, tag, key, speed, collider, brain, extra_children=(), with_ai=False, bar_height=2.0):
    radius, height = collider
    components = [
        {"type": "Rigidbody"},
        {"type": "UnitBase", "fields": {"unitTeam": 0, "nonCombat": True, "unitStatsDefault": {
            "health": 100, "movementSpeed": speed, "attackRange": 1, "attackSpeed": 1}}},
        {"type": "UnitMovementModule"},
        {"type": "UnitAnimationModule"},
    ]
    if with_ai:
        components += [{"type": "UnitAttackModule"},
                       {"type": "UnitAIModule", "fields": {"aiBaseState": 1, "followDistance": 2.5}}]
    components.append({"type": "PathAgent", "fields": {"radius": radius, "height": height}})
    brain = dict(brain)
    brain["id"] = ID_ROOT_AI
    components.append(brain)
    core = [
        {"name": "Collider", "tag": "Unit", "components": [
            {"type": "CapsuleCollider", "fields": {"radius": radius, "height": height,
                                                   "center": v3(0, height / 2, 0)}}]},
        {"template": f"NPSModel_{key}", "name": "Model"},
    ] + list(extra_children)
    root = {"name": name, "components": components, "children": [
        {"name": "UnitCore", "components": [{"type": "UnitCore"}], "children": core}]}
    if tag:
        root["tag"] = tag
    return {"object": root}


def master(name, key):
    brain = {"type": "UnitAINPSModule", "fields": {
        "templatePopupInfo": {"template": "UI_PopupCustomInfo"}, "NPSName": name, "aiState": 1,
        "npsSmile": {"ref": ID_SMILE}, "triggerZone": {"ref": ID_ZONE_OBJECT}}}
    doc = unit(name, "NPS", key, 3.5, (0.35, 1.4), brain)
    doc["object"]["children"] += [smile(2.0, "faceSleeping"), zone(1.6, ["Return", "ShowInfoPopup"])]
    return doc


def princess():
    brain = {"type": "UnitAIPrincess", "fields": {
        "templatePopupInfo": {"template": "UI_PopupCustomInfo"}, "npsSmile": {"ref": ID_SMILE},
        "triggerZone": {"ref": ID_ZONE}, "NPSName": "Princess Lina"}}
    doc = unit("Princess", None, "Princess", 4.5, (0.3, 1.2), brain, with_ai=True)
    doc["object"]["children"] += [smile(1.8, "faceKiss"), zone(1.8, ["ShowInfoPopup"], active=False)]
    return doc


def orc_boss():
    brain = {"type": "UnitAIOrcBossTutorial", "fields": {
        "templateAppearEffect": {"template": "Effect_BuildingComplete"},
        "templateDisappearEffect": {"template": "Effect_BuildingComplete"},
        "princessOnShoulder": {"ref": 7}}}
    carried = obj("Princess On Shoulder", [], [{"template": "NPSModel_Princess", "name": "Model"}],
                  pos=(0.75, 2.35, -0.15), euler=(0, 0, -75), scale=(0.9, 0.9, 0.9), oid=7)
    doc = unit("Orc Boss", None, "OrcBoss", 5.0, (0.7, 2.6), brain, [carried], with_ai=True)
    return doc


def main():
    for key, (parts, scale) in MODELS.items():
        write(f"templates/NPSModel_{key}.json", model(key, parts(), scale))
        print(f"templates/NPSModel_{key}.json")
    for rel, doc in (("templates/NPS_Master_Woodcutter.json", master("Master Woodcutter", "Woodcutter")),
                     ("templates/NPS_Master_Mason.json", master("Master Mason", "Mason")),
                     ("templates/NPS_Princess.json", princess()),
                     ("templates/NPS_OrcBoss.json", orc_boss())):
        write(rel, doc)
        print(rel)


if __name__ == "__main__":
    main()
