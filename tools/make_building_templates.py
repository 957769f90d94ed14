#!/usr/bin/env python3
"""Writes the building and cloud templates and their parts:
  data/templates/Building_{Sawmill,Stonecutter,Storage}.json  buildings with five model stages
  data/templates/Cloud_Small.json, Cloud_Large.json           clouds that open when paid for
  data/templates/UI_WorldResourceItem.json                    one entry of a site's requirement tab
  data/templates/Effect_BuildingComplete.json, Effect_BuildingUpgrade.json
Every building: BuildingBase (its store is what it requires), effects and upgrade modules, and
"BuildingCore" with the model (obstacle box first, then the stages), the zone, the requirement
tab, the popup and effect anchors. Deterministic; run again after changing it.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "templates")

# Resource kinds by number (see ResourceType).
OAK, PALM, PINE, STONE, GRANITE, IRON = 0, 1, 2, 3, 4, 5
CONSTRUCTION, HIDDEN = 1, 0
BUILDING, CLOUD = 0, 1

_ids = [0]


def oid():
    _ids[0] += 1
    return _ids[0]


def col(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def v3(x, y, z):
    return {"x": x, "y": y, "z": z}


def v2(x, y):
    return {"x": x, "y": y}


def obj(name, components=(), children=(), pos=None, euler=None, scale=None, tag=None, active=None, id_=None):
    o = {"name": name}
    if id_ is not None:
        o["id"] = id_
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos:
        o["position"] = v3(*pos)
    if euler:
        o["euler"] = v3(*euler)
    if scale:
        o["scale"] = v3(*scale)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def shape(name, kind, pos=(0, 0, 0), euler=None, scale=None, **fields):
    return obj(name, [comp(kind, **fields)], pos=pos, euler=euler, scale=scale)


def box(name, size, color, pos, **kw):
    return shape(name, "BoxShape", pos, size=v3(*size), color=color, **kw)


def stage(name, parts, collider=True, custom=None):
    fields = {"colliderIsActive": collider}
    if custom:
        fields.update(customColliderStats=True, colliderPosition=v3(*custom[0]), colliderScale=v3(*custom[1]))
    return obj(name, [comp("BuildingStateScript", **fields)], parts)


def obstacle(size):
    """The first child of every model: the box the player walks around and the navigation cut."""
    return obj("Collider", [comp("BoxCollider", size=v3(*size), center=v3(0, size[1] / 2, 0)),
                            comp("NavMeshCut", center=v3(0, size[1] / 2, 0)), comp("DynamicCollider")])


def zone(offset, radius=1.2):
    marking = shape("Model", "CylinderShape", (0, 0.1, 0), radius=1.3, height=0.3, segments=20,
                    color=col(1.0, 0.84, 0.30, 0.9), topColor=col(1.0, 0.92, 0.55, 0.9), castShadows=False)
    trigger = obj("Trigger", [comp("BoxCollider", isTrigger=True, size=v3(2.6, 2, 2.6), center=v3(0, 1, 0))],
                  tag="BuildingZone")
    return obj("BuildingZone", [comp("Rigidbody"), comp("BuildingZone", randomRadius=radius)],
               [obj("BuildingZoneCore", children=[marking, trigger])], pos=offset)


def requirement_tab(height):
    return obj("GameUIResourcesTab", [
        comp("RectTransform", sizeDelta=v2(3.0, 1.0)),
        comp("Canvas", renderMode=2, worldPixelsPerUnit=96),
        comp("GameUIResourcesTab", templateItem={"template": "UI_WorldResourceItem"}, layoutType=1,
             itemSize=1.25, lookAtPlayer=True)], [
        obj("Background", [comp("RectTransform", anchorMin=v2(0, 0), anchorMax=v2(1, 1), sizeDelta=v2(0, 0))]),
        obj("Items", [comp("RectTransform", sizeDelta=v2(0, 0)), comp("GameUILayout", layoutType=1, itemSize=1.25)]),
    ], pos=(0, height, 0))


def building(name, title, tooltip, required, palette, footprint=(3.2, 2.2, 2.8), state=CONSTRUCTION):
    """A building whose model grows through site, foundation, walls, roof and finished."""
    _ids[0] = 0
    w, h, d = footprint
    wall, roof, trim = palette
    plot = box("Plot", (w + 0.6, 0.3, d + 0.6), col(0.62, 0.50, 0.36), (0, 0.05, 0))
    pegs = [box(f"Peg {i}", (0.12, 0.5, 0.12), col(0.55, 0.38, 0.22), (sx * w / 2, 0.25, sz * d / 2))
            for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    base = box("Foundation", (w + 0.2, 0.3, d + 0.2), col(0.70, 0.68, 0.64), (0, 0.15, 0))
    walls = box("Walls", (w, h, d), wall, (0, 0.3 + h / 2, 0))
    frame = [box(f"Beam {i}", (0.18, h, 0.18), trim, (sx * w / 2, 0.3 + h / 2, sz * d / 2))
             for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    roof_part = shape("Roof", "ConeShape", (0, 0.3 + h + 0.7, 0), euler=(0, 45, 0), radius=max(w, d) * 0.8,
                      height=1.4, segments=4, color=roof, topColor=col(min(roof["r"] + 0.1, 1),
                                                                       min(roof["g"] + 0.1, 1),
                                                                       min(roof["b"] + 0.1, 1)))
    door = box("Door", (0.7, 1.1, 0.08), trim, (0, 0.85, -d / 2 - 0.04))
    sign = box("Sign", (1.2, 0.4, 0.08), col(0.95, 0.85, 0.45), (0, 0.3 + h - 0.3, -d / 2 - 0.06))
    size = (w + 0.4, 0.3 + h, d + 0.4)
    model = obj("BuildingStateManager", [comp("BuildingModelManager")], [
        obstacle(size),
        stage("Site", [plot] + pegs, collider=False),
        stage("Foundation", [plot, base], custom=((0, 0.15, 0), (w + 0.2, 0.3, d + 0.2))),
        stage("Walls", [base] + frame + [walls]),
        stage("Roof", [base] + frame + [walls, roof_part]),
        stage("Finished", [base, walls, roof_part, door, sign]),
    ])
    core = obj("BuildingCore", children=[
        model, zone((0, 0, -d / 2 - 2.2)), requirement_tab(0.3 + h + 1.2),
        obj("PopupPosition", pos=(0, 0.3 + h + 1.5, 0)), obj("EffectsPosition", pos=(0, 1.0, 0))])
    return {"object": obj(name, [
        comp("BuildingBase", resourceStore={"resourcesList": [{"name": k, "amount": a} for k, a in required]},
             buildingName=title, buildingTooltip=tooltip, buildingState=state, generalType=BUILDING,
             templatePopupInfo={"template": "UI_WorldPopupBuildingInfo"}),
        comp("BuildingEffectsModule", templateConstructionComplete={"template": "Effect_BuildingComplete"},
             templateUpgradeComplete={"template": "Effect_BuildingUpgrade"}),
        comp("BuildingUpgradeModule")], [core], tag="Building")}


def cloud(name, size, required, puffs=12, seed=7):
    """A cloud: soft white masses that thin out as it is paid for; the last stage is empty."""
    _ids[0] = 0
    sx, sy, sz = size

    def mass(scale, n):
        return [obj("Mass", [comp("CloudShape", size=v3(sx * scale, sy * scale, sz * scale), puffs=n, seed=seed,
                                  softness=0.55)], pos=(0, sy * 0.5, 0))]

    model = obj("BuildingStateManager", [comp("BuildingModelManager")], [
        obstacle((sx * 0.8, sy, sz * 0.8)),
        stage("Full", mass(1.0, puffs)),
        stage("Thinning", mass(0.8, max(puffs - 3, 1))),
        stage("Parting", mass(0.55, max(puffs // 2, 1)), custom=((0, sy / 2, 0), (sx * 0.45, sy, sz * 0.45))),
        stage("Open", [], collider=False),
    ])
    core = obj("BuildingCore", children=[
        model, zone((0, 0, -sz / 2 - 1.8), radius=sx * 0.3), requirement_tab(sy + 1.5),
        obj("PopupPosition", pos=(0, sy + 1, 0)), obj("EffectsPosition", pos=(0, sy * 0.5, 0))])
    return {"object": obj(name, [
        comp("BuildingBase", resourceStore={"resourcesList": [{"name": k, "amount": a} for k, a in required]},
             buildingName=name, buildingState=CONSTRUCTION, generalType=CLOUD, sendAnalytics=True),
        comp("BuildingEffectsModule", templateConstructionComplete={"template": "Effect_BuildingComplete"})],
        [core], tag="Building")}


def world_item():
    return {"object": obj("UI_WorldResourceItem", [
        comp("RectTransform", sizeDelta=v2(1.15, 1.15)),
        comp("Image", color=col(0.08, 0.12, 0.2, 0.75), cornerRadius=0.2, raycastTarget=False),
        comp("GameUIResourceItem", spriteIcon={"ref": 2}, textAmount={"ref": 3})], [
        obj("Icon", [comp("RectTransform", anchoredPosition=v2(0, 0.18), sizeDelta=v2(0.6, 0.6)),
                     {"type": "Image", "id": 2, "fields": {"color": col(1, 1, 1), "raycastTarget": False}}]),
        obj("Amount", [comp("RectTransform", anchoredPosition=v2(0, -0.33), sizeDelta=v2(1.1, 0.4)),
                       {"type": "Text", "id": 3, "fields": {"text": "0", "fontSize": 0.34, "color": col(1, 1, 1)}}]),
    ])}


def effect(name, color, rings):
    """A short burst: a few flat rings and puffs that remove themselves after 1 s."""
    parts = [shape(f"Ring {i}", "CylinderShape", (0, 0.1 + 0.25 * i, 0), radius=1.2 + 0.6 * i, height=0.05,
                   segments=24, color=color, castShadows=False) for i in range(rings)]
    parts.append(obj("Puff", [comp("CloudShape", size=v3(3, 1.5, 3), puffs=6, seed=3, softness=0.7)],
                     pos=(0, 1, 0)))
    return {"object": obj(name, [comp("DestroyThis")], parts)}


def write(name, doc):
    with open(os.path.join(ROOT, name + ".json"), "w") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    write("Building_Sawmill", building("Building_Sawmill", "Sawmill", "Turns logs into boards.",
                                       [(OAK, 12), (STONE, 6)],
                                       (col(0.86, 0.70, 0.50), col(0.62, 0.32, 0.22), col(0.45, 0.30, 0.18))))
    write("Building_Stonecutter", building("Building_Stonecutter", "Stonecutter", "Cuts blocks from rough stone.",
                                           [(OAK, 8), (STONE, 14)],
                                           (col(0.78, 0.78, 0.80), col(0.35, 0.42, 0.58), col(0.50, 0.50, 0.55)),
                                           footprint=(3.0, 2.0, 3.0)))
    write("Building_Storage", building("Building_Storage", "Storage", "Keeps what the island gives.",
                                       [(PINE, 10), (OAK, 10), (STONE, 5)],
                                       (col(0.92, 0.86, 0.70), col(0.30, 0.55, 0.35), col(0.55, 0.36, 0.22)),
                                       footprint=(4.0, 2.4, 3.0)))
    write("Cloud_Small", cloud("Cloud_Small", (10, 4, 8), [(OAK, 6)], puffs=10, seed=5))
    write("Cloud_Large", cloud("Cloud_Large", (16, 5, 10), [(OAK, 15), (STONE, 10)], puffs=14, seed=9))
    write("UI_WorldResourceItem", world_item())
    write("Effect_BuildingComplete", effect("Effect_BuildingComplete", col(1.0, 0.9, 0.4, 0.7), 3))
    write("Effect_BuildingUpgrade", effect("Effect_BuildingUpgrade", col(0.5, 0.85, 1.0, 0.7), 2))
