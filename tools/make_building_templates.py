#!/usr/bin/env python3
"""Writes the building and cloud templates and their parts:
  data/templates/Building_{Sawmill,Stonecutter,Storage}.json  buildings with five model stages,
                                                              three upgrade tiers and a use zone
  data/templates/Building_Smithy.json                         the item upgrade station (forge,
                                                              chimney, anvil; no tiers)
  data/templates/Building_ExchangeStall.json                  an exchange stall (a market stall
                                                              with an awning; its trade is set
                                                              by the level)
  data/templates/Building_GatherAll.json                      the gather-all barn with its cart
                                                              (its factories are set by the level)
  data/templates/Building_WishingWell.json                    the wishing well (stone ring, roof,
                                                              bucket; its texts and glows)
  data/templates/FarmIsland_Portal.json                       the farm island's portal (an arch,
                                                              its glow, the cool-down text, the
                                                              zone that offers the island)
  data/templates/Building_Cannon.json, Missile_Cannonball.json  a cannon on wheels that fires
                                                              while the player stands behind it
  data/templates/Model_{Sawmill,Stonecutter,Storage}_{2,3}.json  the models of the upper tiers
  data/templates/UI_WPopupBuildingUpgrade.json, UI_WPopupProduction.json, UI_WorldPopupBuildingInfo.json
                                                              the buildings' world popups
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
OAK, PALM, PINE, STONE, ORE, QUARTZ, BOARD, PAPER, RESIN, GRANITE, IRON = range(11)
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


def info_zone(building_id):
    """Under a site's zone marking (so it is there exactly while the site is built): walking in
    opens the building's info popup (what is being built), walking out closes it."""
    trigger = obj("Trigger", [comp("BoxCollider", isTrigger=True, size=v3(2.6, 2, 2.6), center=v3(0, 1, 0))],
                  tag="TriggerZone")
    enter_id, exit_id = oid(), oid()
    calls = lambda method: {"calls": [{"target": {"ref": building_id}, "method": method, "argument": ""}]}
    holders = [obj("OnEnter", [comp("TriggerCustomEvent", activated=False, CustomFunctions=calls("ShowBuildingTooltip"))],
                   id_=enter_id),
               obj("OnExit", [comp("TriggerCustomEvent", activated=False, CustomFunctions=calls("HideBuildingTooltip"))],
                   id_=exit_id)]
    return obj("InfoZone", [comp("Rigidbody"),
                            comp("TriggerZone", onEnterActivateTriggers=[{"ref": enter_id}],
                                 onExitActivateTriggers=[{"ref": exit_id}])],
               [obj("TriggerZoneCore", children=[obj("Model"), trigger])] + holders)


# The radius of a pay zone's drawn disc. The zone pays while the player's feet stand on it; its
# trigger (which only tells the player it is near) is the square around the disc, which the
# player's body touches before its feet reach the disc's rim from any side.
ZONE_DISC_RADIUS = 1.3


def zone(offset, radius=1.2, building_id=None):
    marking = shape("Model", "CylinderShape", (0, 0.1, 0), radius=ZONE_DISC_RADIUS, height=0.3, segments=20,
                    color=col(1.0, 0.84, 0.30, 0.9), topColor=col(1.0, 0.92, 0.55, 0.9), castShadows=False)
    if building_id is not None:
        marking["children"] = [info_zone(building_id)]
    side = 2 * ZONE_DISC_RADIUS
    trigger = obj("Trigger", [comp("BoxCollider", isTrigger=True, size=v3(side, 2, side), center=v3(0, 1, 0))],
                  tag="BuildingZone")
    return obj("BuildingZone", [comp("Rigidbody"), comp("BuildingZone", randomRadius=radius,
                                                        payRadius=ZONE_DISC_RADIUS)],
               [obj("BuildingZoneCore", children=[marking, trigger])], pos=offset)


def requirement_tab(height):
    return obj("GameUIResourcesTab", [
        comp("RectTransform", sizeDelta=v2(3.0, 1.0)),
        # What a site still needs stays on the screen: whole at the edge, or a marker there
        # pointing the way while the site is off the screen.
        comp("Canvas", renderMode=2, worldPixelsPerUnit=96, keepOnScreen=2),
        comp("GameUIResourcesTab", templateItem={"template": "UI_WorldResourceItem"}, layoutType=1,
             itemSize=1.25, lookAtPlayer=True)], [
        obj("Background", [comp("RectTransform", anchorMin=v2(0, 0), anchorMax=v2(1, 1), sizeDelta=v2(0, 0))]),
        obj("Items", [comp("RectTransform", sizeDelta=v2(0, 0)), comp("GameUILayout", layoutType=1, itemSize=1.25)]),
    ], pos=(0, height, 0))


def model(footprint, palette, extras=()):
    """A model that grows through site, foundation, walls, roof and finished; `extras` are parts
    only the finished stage shows (an upper tier's additions)."""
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
    return obj("BuildingStateManager", [comp("BuildingModelManager")], [
        obstacle(size),
        stage("Site", [plot] + pegs, collider=False),
        stage("Foundation", [plot, base], custom=((0, 0.15, 0), (w + 0.2, 0.3, d + 0.2))),
        stage("Walls", [base] + frame + [walls]),
        stage("Roof", [base] + frame + [walls, roof_part]),
        stage("Finished", [base, walls, roof_part, door, sign] + list(extras)),
    ])


def tier_extras(footprint, level, trim):
    """What an upper tier adds to the finished building: a chimney, then a flag and gilded trim."""
    w, h, d = footprint
    parts = [box("Chimney", (0.45, 1.4, 0.45), col(0.55, 0.30, 0.25), (w * 0.3, 0.3 + h + 0.9, d * 0.2))]
    if level >= 3:
        parts += [shape("Flagpole", "CylinderShape", (-w * 0.3, 0.3 + h + 1.6, -d * 0.2), radius=0.05, height=2.2,
                        segments=8, color=trim),
                  box("Flag", (0.7, 0.45, 0.04), col(0.95, 0.30, 0.25), (-w * 0.3 + 0.38, 0.3 + h + 2.4, -d * 0.2)),
                  box("Gilded Band", (w + 0.06, 0.16, d + 0.06), col(0.95, 0.78, 0.25), (0, 0.3 + h - 0.1, 0))]
    return parts


def tier_model_name(name, level):
    return name.replace("Building_", "Model_") + f"_{level}"


def use_zone(offset, building_id, upgrade_id, production):
    """The zone in front of a finished building: walking in opens the upgrade popup (and collects a
    factory's stock), walking out closes the popup. Hidden until the building is in service."""
    marking = shape("Model", "CylinderShape", (0, 0.06, 0), radius=1.1, height=0.12, segments=24,
                    color=col(0.35, 0.80, 1.0, 0.85), topColor=col(0.65, 0.92, 1.0, 0.85), castShadows=False)
    trigger = obj("Trigger", [comp("BoxCollider", isTrigger=True, size=v3(2.4, 2, 2.4), center=v3(0, 1, 0))],
                  tag="TriggerZone")
    enter_id, exit_id = oid(), oid()
    calls = lambda method: {"calls": [{"target": {"ref": upgrade_id}, "method": method, "argument": ""}]}
    enter = [comp("TriggerCustomEvent", activated=False, CustomFunctions=calls("ShowPopup"))]
    if production:
        enter.append(comp("TriggerBuildingSetState", activated=False, useBuildings=[{"ref": building_id}]))
    holders = [obj("OnEnter", enter, id_=enter_id),
               obj("OnExit", [comp("TriggerCustomEvent", activated=False, CustomFunctions=calls("HidePopup"))],
                   id_=exit_id)]
    zone_id = oid()
    return obj("UseZone", [comp("Rigidbody"),
                           comp("TriggerZone", onEnterActivateTriggers=[{"ref": enter_id}],
                                onExitActivateTriggers=[{"ref": exit_id}])],
               [obj("TriggerZoneCore", children=[marking, trigger])] + holders, pos=offset, active=False,
               id_=zone_id), zone_id


def progress_bar(height, bar_id, z=0.0):
    """A thin world-space bar on a factory's front, under the eaves, showing how full its stock is
    (a health bar: its fill is the stock over the capacity)."""
    fill_id, background_id = oid(), bar_id + 1
    return obj("ProductionBar", [
        comp("RectTransform", sizeDelta=v2(2.4, 0.26)),
        comp("Canvas", renderMode=2, worldPixelsPerUnit=96, keepOnScreen=1),
        {"type": "Image", "fields": {"color": col(0.08, 0.12, 0.2, 0.75), "cornerRadius": 0.1, "raycastTarget": False},
         "id": background_id},
        {"type": "GameHealthbar", "id": bar_id,
         "fields": {"imageBackground": {"ref": background_id}, "imageHealth": {"ref": fill_id}}}], [
        obj("Fill", [comp("RectTransform", anchorMin=v2(0, 0), anchorMax=v2(1, 1), sizeDelta=v2(-0.08, -0.08)),
                     {"type": "Image", "id": fill_id,
                      "fields": {"color": col(0.45, 0.85, 0.40), "cornerRadius": 0.08, "type": 1, "fillMethod": 0,
                                 "fillAmount": 0, "raycastTarget": False}}])],
        pos=(0, height, z))


def building(name, title, tooltip, required, palette, tiers, footprint=(3.2, 2.2, 2.8), state=CONSTRUCTION,
             production=None):
    """A building with its tiers: `tiers` lists (name, cost) of tiers 2 and 3. `production`, for a
    factory: dict(batch=[(kind, amount) per tier], capacity=[per tier], cooldown=seconds)."""
    _ids[0] = 0
    w, h, d = footprint
    root_id, building_id, upgrade_id, bar_id = 9000, 9001, 9002, 9003
    zone_offset = (0, 0, -d / 2 - 2.2)
    use, use_id = use_zone(zone_offset, root_id, upgrade_id, production is not None)
    switch_id, settle_id = oid(), oid()
    switch = obj("OnPostComplete", [comp("TriggerObjectSwitcher", activated=False, activateObjects=[{"ref": use_id}])],
                 id_=switch_id)
    # a completed building goes into service once its completion effect has played
    settle = obj("OnComplete", [comp("TriggerBuildingSetState", activated=False, timerDefault=1.0,
                                     timerCurrent=1.0, postCompleteBuildings=[{"ref": root_id}])], id_=settle_id)
    core_children = [model(footprint, palette), zone(zone_offset, building_id=building_id), requirement_tab(0.3 + h + 1.2),
                     obj("PopupPosition", pos=(0, 0.3 + h + 1.5, 0)), obj("EffectsPosition", pos=(0, 1.0, 0))]
    children = [obj("BuildingCore", children=core_children), use, settle, switch]
    tier_list = [{"buildingName": title, "resourceRequirements": []}]
    for level, (tier_name, cost) in enumerate(tiers, start=2):
        tier_list.append({"buildingName": tier_name, "templateModel": {"template": tier_model_name(name, level)},
                          "resourceRequirements": [{"name": k, "amount": a} for k, a in cost]})
    components = [
        {"type": "BuildingBase", "id": building_id, "fields": dict(
            resourceStore={"resourcesList": [{"name": k, "amount": a} for k, a in required]},
            buildingName=title, buildingTooltip=tooltip, buildingState=state, generalType=BUILDING,
            templatePopupInfo={"template": "UI_WorldPopupBuildingInfo"},
            onCompleteTriggers=[{"ref": settle_id}], onPostCompleteTriggers=[{"ref": switch_id}])},
        comp("BuildingEffectsModule", templateConstructionComplete={"template": "Effect_BuildingComplete"},
             templateUpgradeComplete={"template": "Effect_BuildingUpgrade"})]
    if production:
        for i, tier in enumerate(tier_list):
            kind, amount = production["batch"][i]
            tier["resourcesProduction"] = [{"name": kind, "amount": amount}]
            tier["capacity"] = production["capacity"][i]
        kind, amount = production["batch"][0]
        children.append(progress_bar(0.3 + h + 0.15, bar_id, z=-d / 2 - 0.25))
        components.append(comp("BuildingProductionModule", buildingName=title,
                               resourcesProduction={"resourcesList": [{"name": kind, "amount": amount}]},
                               cooldownDefault=production["cooldown"], capacity=production["capacity"][0],
                               progressBar={"ref": bar_id}))
        components.append({"type": "ResourceObjectStatusBarModule"})
        components.append({"type": "BuildingProductionUpgradeModule", "id": upgrade_id, "fields": dict(
            templatePopup={"template": "UI_WPopupProduction"}, buildingTiers=tier_list)})
    else:
        components.append({"type": "BuildingUpgradeModule", "id": upgrade_id, "fields": dict(
            templatePopup={"template": "UI_WPopupBuildingUpgrade"}, buildingTiers=tier_list)})
    doc = {"object": obj(name, components, children, tag="Building", id_=root_id)}
    models = {tier_model_name(name, level): {"object": model(footprint, palette, tier_extras(footprint, level,
                                                                                         palette[2]))}
              for level in range(2, 2 + len(tiers))}
    return doc, models


def smithy_parts(footprint):
    """What makes the finished smithy a smithy: a stone forge at its left side with a glowing
    fire, a tall chimney above the forge, an anvil on a block before the front wall, a rack of
    tools on that wall."""
    w, h, d = footprint
    stone, dark = col(0.52, 0.50, 0.48), col(0.22, 0.22, 0.25)
    fx, fz = -w / 2 - 0.55, -d * 0.15  # the forge stands against the left wall
    ax, az = w / 2 - 0.45, -d / 2 - 0.5  # the anvil before the front wall, right of the door
    fire_core = dict(color=col(1.0, 0.45, 0.08), topColor=col(1.0, 0.92, 0.35), castShadows=False)
    return [
        box("Forge", (1.1, 0.9, 1.3), stone, (fx, 0.45, fz)),
        box("Forge Mouth", (0.06, 0.45, 0.7), dark, (fx - 0.56, 0.55, fz)),
        shape("Fire", "ConeShape", (fx - 0.15, 0.9, fz - 0.2), radius=0.42, height=0.75, segments=7, **fire_core),
        shape("Fire Tip", "ConeShape", (fx - 0.3, 1.0, fz - 0.35), radius=0.22, height=0.6, segments=6, **fire_core),
        shape("Embers", "SphereShape", (fx - 0.25, 0.92, fz - 0.2), radius=0.14, segments=8,
              color=col(1.0, 0.6, 0.15), topColor=col(1.0, 0.85, 0.4), castShadows=False),
        box("Chimney", (0.5, h + 1.9, 0.45), col(0.45, 0.40, 0.38), (fx, 0.9 + (h + 1.9) / 2, fz + 0.4)),
        box("Chimney Cap", (0.75, 0.14, 0.75), dark, (fx, 0.9 + h + 1.95, fz + 0.4)),
        box("Anvil Block", (0.45, 0.5, 0.45), col(0.45, 0.30, 0.18), (ax, 0.25, az)),
        box("Anvil", (0.32, 0.22, 0.75), dark, (ax, 0.61, az)),
        shape("Anvil Horn", "ConeShape", (ax, 0.62, az - 0.48), euler=(90, 0, 0), radius=0.12, height=0.35,
              segments=6, color=dark),
        box("Hammer Head", (0.22, 0.1, 0.1), col(0.6, 0.6, 0.65), (ax - 0.1, 0.79, az)),
        box("Hammer Handle", (0.06, 0.06, 0.4), col(0.55, 0.38, 0.22), (ax - 0.1, 0.76, az + 0.22)),
        box("Tool Rack", (1.0, 0.08, 0.1), col(0.45, 0.30, 0.18), (-0.9, 0.3 + h * 0.55, -d / 2 - 0.07)),
        box("Rack Axe", (0.08, 0.55, 0.05), col(0.7, 0.7, 0.75), (-1.2, 0.3 + h * 0.45, -d / 2 - 0.12)),
        box("Rack Pick", (0.5, 0.08, 0.05), col(0.7, 0.7, 0.75), (-0.6, 0.3 + h * 0.62, -d / 2 - 0.12)),
    ]


def smithy(name, title, tooltip, required, slots, footprint=(3.0, 2.0, 2.8)):
    """The item upgrade station: a workshop with forge, chimney and anvil whose use zone opens the
    item upgrade popup (the next level of every slot it serves). It has no tiers of its own."""
    _ids[0] = 0
    w, h, d = footprint
    root_id, building_id, station_id = 9000, 9001, 9002
    zone_offset = (0, 0, -d / 2 - 2.2)
    use, use_id = use_zone(zone_offset, root_id, station_id, False)
    switch_id, settle_id = oid(), oid()
    switch = obj("OnPostComplete", [comp("TriggerObjectSwitcher", activated=False, activateObjects=[{"ref": use_id}])],
                 id_=switch_id)
    settle = obj("OnComplete", [comp("TriggerBuildingSetState", activated=False, timerDefault=1.0,
                                     timerCurrent=1.0, postCompleteBuildings=[{"ref": root_id}])], id_=settle_id)
    palette = (col(0.72, 0.62, 0.52), col(0.36, 0.30, 0.30), col(0.38, 0.26, 0.16))
    built = model(footprint, palette, smithy_parts(footprint))
    # the forge beside the left wall and the anvil before the front: the obstacle box (and the
    # navigation cut) covers them too
    collider = built["children"][0]["components"]
    for c in collider[:2]:
        c["fields"]["center"] = v3(-0.625, c["fields"]["center"]["y"], -0.35)
    collider[0]["fields"]["size"]["x"] = w + 0.4 + 1.25
    collider[0]["fields"]["size"]["z"] = d + 1.1
    core_children = [built, zone(zone_offset, building_id=building_id), requirement_tab(0.3 + h + 1.2),
                     obj("PopupPosition", pos=(0, 0.3 + h + 1.5, 0)), obj("EffectsPosition", pos=(0, 1.0, 0))]
    components = [
        {"type": "BuildingBase", "id": building_id, "fields": dict(
            resourceStore={"resourcesList": [{"name": k, "amount": a} for k, a in required]},
            buildingName=title, buildingTooltip=tooltip, buildingState=CONSTRUCTION, generalType=BUILDING,
            templatePopupInfo={"template": "UI_WorldPopupBuildingInfo"},
            onCompleteTriggers=[{"ref": settle_id}], onPostCompleteTriggers=[{"ref": switch_id}])},
        comp("BuildingEffectsModule", templateConstructionComplete={"template": "Effect_BuildingComplete"},
             templateUpgradeComplete={"template": "Effect_BuildingUpgrade"}),
        {"type": "BuildingItemUpgradeModule", "id": station_id, "fields": dict(
            buildingName=title, availableTypes=slots, templatePopup={"template": "UI_WPopupItemUpgrade"})}]
    return {"object": obj(name, components, [obj("BuildingCore", children=core_children), use, settle, switch],
                          tag="Building", id_=root_id)}


# ---- the service buildings ------------------------------------------------------------------

def service_zone(offset, enter, exit_=()):
    """The ring in front of a service building: walking in fires `enter` (trigger components),
    walking out `exit_`. Hidden until the building is in service."""
    marking = shape("Model", "CylinderShape", (0, 0.06, 0), radius=1.1, height=0.12, segments=24,
                    color=col(0.35, 0.80, 1.0, 0.85), topColor=col(0.65, 0.92, 1.0, 0.85), castShadows=False)
    trigger = obj("Trigger", [comp("BoxCollider", isTrigger=True, size=v3(2.4, 2, 2.4), center=v3(0, 1, 0))],
                  tag="TriggerZone")
    enter_id, exit_id = oid(), oid()
    holders = [obj("OnEnter", list(enter), id_=enter_id)]
    zone_fields = {"onEnterActivateTriggers": [{"ref": enter_id}]}
    if exit_:
        holders.append(obj("OnExit", list(exit_), id_=exit_id))
        zone_fields["onExitActivateTriggers"] = [{"ref": exit_id}]
    zone_id = oid()
    return obj("UseZone", [comp("Rigidbody"), comp("TriggerZone", **zone_fields)],
               [obj("TriggerZoneCore", children=[marking, trigger])] + holders, pos=offset, active=False,
               id_=zone_id), zone_id


def calls(target_id, method):
    return {"calls": [{"target": {"ref": target_id}, "method": method, "argument": ""}]}


def service_building(name, title, tooltip, required, footprint, palette, parts, modules, enter, exit_=(),
                     extra_core=(), obstacle_size=None, popup_height=None, popup_forward=0.0):
    """A building put up with resources like the others (five stages, no tiers) whose use zone
    serves the player through `modules` (components of the root; ids 9002 and up are theirs).
    `enter`/`exit_` make the use zone's trigger components from the root's id; `popup_forward`
    pins the popup that many metres toward the zone (a small building's card then stays on the
    screen beside the player)."""
    w, h, d = footprint
    root_id, building_id = 9000, 9001
    zone_offset = (0, 0, -d / 2 - 2.2)
    use, use_id = service_zone(zone_offset, enter(root_id), exit_(root_id) if exit_ else ())
    switch_id, settle_id = oid(), oid()
    switch = obj("OnPostComplete", [comp("TriggerObjectSwitcher", activated=False, activateObjects=[{"ref": use_id}])],
                 id_=switch_id)
    settle = obj("OnComplete", [comp("TriggerBuildingSetState", activated=False, timerDefault=1.0,
                                     timerCurrent=1.0, postCompleteBuildings=[{"ref": root_id}])], id_=settle_id)
    built = model(footprint, palette, parts)
    if obstacle_size:
        built["children"][0]["components"][0]["fields"]["size"] = v3(*obstacle_size)
        for c in built["children"][0]["components"][:2]:
            c["fields"]["center"] = v3(0, obstacle_size[1] / 2, 0)
    top = popup_height if popup_height is not None else 0.3 + h + 1.5
    core_children = [built, zone(zone_offset, building_id=building_id), requirement_tab(0.3 + h + 1.2),
                     obj("PopupPosition", pos=(0, top, -popup_forward if popup_forward else 0), id_=9050),
                     obj("EffectsPosition", pos=(0, 1.0, 0))]
    core_children += list(extra_core)
    components = [
        {"type": "BuildingBase", "id": building_id, "fields": dict(
            resourceStore={"resourcesList": [{"name": k, "amount": a} for k, a in required]},
            buildingName=title, buildingTooltip=tooltip, buildingState=CONSTRUCTION, generalType=BUILDING,
            templatePopupInfo={"template": "UI_WorldPopupBuildingInfo"},
            onCompleteTriggers=[{"ref": settle_id}], onPostCompleteTriggers=[{"ref": switch_id}])},
        comp("BuildingEffectsModule", templateConstructionComplete={"template": "Effect_BuildingComplete"},
             templateUpgradeComplete={"template": "Effect_BuildingUpgrade"})] + list(modules)
    return {"object": obj(name, components, [obj("BuildingCore", children=core_children), use, settle, switch],
                          tag="Building", id_=root_id)}


def use_building(root_id):
    """Walking in uses the building: every module of it serves (BuildingBase::Use)."""
    return [comp("TriggerBuildingSetState", activated=False, useBuildings=[{"ref": root_id}])]


def stall_parts(footprint):
    """A market stall: a counter of crates before the front wall under a striped awning on four
    posts, and a pair of sacks and a scale on the counter."""
    w, h, d = footprint
    wood, red, cream = col(0.55, 0.38, 0.22), col(0.88, 0.26, 0.24), col(0.97, 0.93, 0.82)
    z = -d / 2 - 0.55
    parts = [box("Counter", (w - 0.2, 0.8, 0.6), wood, (0, 0.4, z)),
             box("Counter Top", (w, 0.08, 0.75), col(0.70, 0.52, 0.32), (0, 0.84, z))]
    parts += [shape(f"Post {i}", "CylinderShape", (sx * (w / 2 - 0.05), 1.2, z - 0.35), radius=0.06, height=2.4,
                    segments=8, color=wood) for i, sx in enumerate((-1, 1))]
    stripes = 5
    for i in range(stripes):
        x = -w / 2 + w * (i + 0.5) / stripes
        parts.append(box(f"Awning {i}", (w / stripes, 0.06, 1.3), red if i % 2 == 0 else cream,
                         (x, 2.35, z + 0.1), euler=(-14, 0, 0)))
    parts += [shape("Sack Left", "SphereShape", (-w * 0.3, 1.05, z), radius=0.22, segments=8,
                    color=col(0.82, 0.72, 0.50)),
              shape("Sack Right", "SphereShape", (-w * 0.12, 1.02, z + 0.05), radius=0.18, segments=8,
                    color=col(0.62, 0.62, 0.64)),
              box("Scale Beam", (0.6, 0.05, 0.05), col(0.85, 0.70, 0.30), (w * 0.25, 1.25, z)),
              shape("Scale Stand", "CylinderShape", (w * 0.25, 1.05, z), radius=0.03, height=0.4, segments=6,
                    color=col(0.85, 0.70, 0.30))]
    return parts


def exchange_stall():
    _ids[0] = 0
    footprint = (2.8, 1.8, 2.2)
    module = {"type": "BuildingExchangeModule", "id": 9002, "fields": dict(
        templatePopup={"template": "UI_WPopupExchange"}, popupPosition={"ref": 9050})}
    return service_building(
        "Building_ExchangeStall", "Exchange Stall", "Trades one resource for another.", [(OAK, 6), (PINE, 4)],
        footprint, (col(0.90, 0.80, 0.62), col(0.80, 0.30, 0.26), col(0.55, 0.38, 0.22)), stall_parts(footprint),
        [module], use_building, obstacle_size=(3.2, 2.1, 3.8), popup_forward=2.6)


def barn_parts(footprint):
    """A barn: a wide door with a white cross, a hay loft hatch, and a cart of logs beside it."""
    w, h, d = footprint
    white, wood = col(0.95, 0.93, 0.88), col(0.50, 0.34, 0.20)
    cx, cz = w / 2 + 0.9, -d * 0.1
    return [
        box("Barn Door", (1.3, 1.5, 0.08), col(0.55, 0.20, 0.16), (0, 1.05, -d / 2 - 0.05)),
        box("Door Cross A", (1.5, 0.1, 0.04), white, (0, 1.05, -d / 2 - 0.1), euler=(0, 0, 45)),
        box("Door Cross B", (1.5, 0.1, 0.04), white, (0, 1.05, -d / 2 - 0.1), euler=(0, 0, -45)),
        box("Loft Hatch", (0.6, 0.5, 0.06), white, (0, 0.3 + h + 0.25, -d / 2 - 0.05)),
        box("Cart Bed", (0.9, 0.25, 1.4), wood, (cx, 0.65, cz)),
        shape("Cart Wheel A", "CylinderShape", (cx - 0.5, 0.4, cz - 0.35), euler=(0, 0, 90), radius=0.38,
              height=0.1, segments=12, color=col(0.35, 0.24, 0.14)),
        shape("Cart Wheel B", "CylinderShape", (cx + 0.5, 0.4, cz - 0.35), euler=(0, 0, 90), radius=0.38,
              height=0.1, segments=12, color=col(0.35, 0.24, 0.14)),
        box("Cart Handle", (0.08, 0.08, 1.0), wood, (cx, 0.75, cz - 1.1)),
        shape("Log A", "CylinderShape", (cx - 0.2, 0.93, cz), euler=(90, 0, 0), radius=0.14, height=1.2,
              segments=8, color=col(0.62, 0.44, 0.26)),
        shape("Log B", "CylinderShape", (cx + 0.2, 0.93, cz), euler=(90, 0, 0), radius=0.14, height=1.2,
              segments=8, color=col(0.62, 0.44, 0.26)),
        shape("Stone Pile", "SphereShape", (cx, 1.12, cz + 0.3), radius=0.18, segments=6,
              color=col(0.66, 0.64, 0.60)),
    ]


def gather_all():
    _ids[0] = 0
    footprint = (3.6, 2.4, 3.0)
    module = {"type": "BuildingGatherAllModule", "id": 9002, "fields": dict(
        templatePopup={"template": "UI_PopupGatherAll"}, popupPosition={"ref": 9050})}
    return service_building(
        "Building_GatherAll", "Gather-all Barn", "Collects every factory's stock at once.",
        [(OAK, 12), (STONE, 10), (PINE, 6)], footprint,
        (col(0.72, 0.24, 0.20), col(0.40, 0.30, 0.26), col(0.95, 0.93, 0.88)), barn_parts(footprint),
        [module, {"type": "ResourceObjectStatusBarModule"}], use_building, obstacle_size=(6.0, 2.7, 3.4))


def world_text(name, value, height, size=0.5, color=None, id_=None, active=True):
    """A text floating above a building, turned toward the game's camera: a world canvas holding
    the label (`id_` is the label's; showing or hiding the text switches the label)."""
    t = {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": 4, "color": color or col(1, 1, 1),
                                    "fontStyle": 1, "wrap": False, "raycastTarget": False}}
    if id_:
        t["id"] = id_
    label = obj("Label", [comp("RectTransform", anchorMin=v2(0, 0), anchorMax=v2(1, 1), sizeDelta=v2(0, 0)), t],
                active=active)
    return obj(name, [comp("RectTransform", sizeDelta=v2(4.0, size * 1.6)),
                      comp("Canvas", renderMode=2, worldPixelsPerUnit=96), comp("TransformGeneralOperations")],
               [label], pos=(0, height, 0))


def glow(name, color, height, id_, radius=1.4, active=True):
    """A soft coloured light on the ground around a building (a flat disc and a faint dome)."""
    return obj(name, [], [
        shape("Disc", "CylinderShape", (0, 0.05, 0), radius=radius, height=0.04, segments=24, color=color,
              castShadows=False),
        shape("Dome", "SphereShape", (0, height, 0), radius=0.35, segments=10, color=color, castShadows=False)],
        id_=id_, active=active)


def well_parts():
    """A wishing well: a ring of stones, dark water, two posts with a little roof, a winch and a
    bucket on its rope."""
    stone, wood = col(0.62, 0.60, 0.58), col(0.50, 0.34, 0.20)
    parts = [shape("Ring", "CylinderShape", (0, 0.45, 0), radius=0.95, height=0.9, segments=14, color=stone,
                   topColor=col(0.72, 0.70, 0.68)),
             shape("Water", "CylinderShape", (0, 0.91, 0), radius=0.75, height=0.04, segments=14,
                   color=col(0.18, 0.38, 0.62), castShadows=False)]
    parts += [box(f"Post {i}", (0.14, 1.6, 0.14), wood, (sx * 0.85, 1.6, 0)) for i, sx in enumerate((-1, 1))]
    parts += [shape("Roof", "ConeShape", (0, 2.75, 0), euler=(0, 45, 0), radius=1.45, height=0.9, segments=4,
                    color=col(0.62, 0.30, 0.22), topColor=col(0.72, 0.40, 0.30)),
              shape("Winch", "CylinderShape", (0, 2.1, 0), euler=(0, 0, 90), radius=0.09, height=1.6, segments=8,
                    color=wood),
              box("Rope", (0.03, 0.6, 0.03), col(0.85, 0.78, 0.60), (0, 1.8, 0)),
              shape("Bucket", "CylinderShape", (0, 1.35, 0), radius=0.18, height=0.28, segments=10,
                    color=col(0.55, 0.40, 0.24), topColor=col(0.40, 0.30, 0.18))]
    return parts


def well_model():
    """The well grows like a building: site, foundation, ring, roof, finished."""
    stone = col(0.62, 0.60, 0.58)
    plot = shape("Plot", "CylinderShape", (0, 0.05, 0), radius=1.4, height=0.1, segments=14,
                 color=col(0.62, 0.50, 0.36))
    base = shape("Foundation", "CylinderShape", (0, 0.1, 0), radius=1.15, height=0.2, segments=14,
                 color=col(0.70, 0.68, 0.64))
    ring = shape("Ring", "CylinderShape", (0, 0.45, 0), radius=0.95, height=0.9, segments=14, color=stone)
    parts = well_parts()
    return obj("BuildingStateManager", [comp("BuildingModelManager")], [
        obstacle((2.1, 1.0, 2.1)),
        stage("Site", [plot], collider=False),
        stage("Foundation", [plot, base], custom=((0, 0.1, 0), (2.3, 0.2, 2.3))),
        stage("Walls", [base, ring]),
        stage("Roof", [base] + parts[:5]),
        stage("Finished", [base] + parts),
    ])


def wishing_well():
    """The wishing well: put up with resources, then its use zone opens its popup (a well never
    used starts its timer then). Its timer is one of the level's (TimeManager), by number."""
    _ids[0] = 0
    root_id, building_id, well_id = 9000, 9001, 9002
    inactive_id, active_id, ready_id, not_ready_id, glow_id = 9010, 9011, 9012, 9013, 9014
    zone_offset = (0, 0, -3.0)
    use, use_id = service_zone(
        zone_offset, [comp("TriggerCustomEvent", activated=False, CustomFunctions=calls(well_id, "Use"))],
        [comp("TriggerCustomEvent", activated=False, CustomFunctions=calls(well_id, "HidePopup"))])
    switch_id, settle_id = oid(), oid()
    # In service the texts and the glows appear with the zone.
    texts = obj("WellSigns", [], [
        world_text("TextInactive", "Tap to wish", 3.6, id_=inactive_id),
        world_text("TextActive", "00:00:00", 3.6, color=col(1.0, 0.9, 0.5), id_=active_id, active=False),
        world_text("TextReady", "Ready!", 3.6, color=col(0.6, 1.0, 0.6), id_=ready_id, active=False),
        glow("EffectNotReady", col(0.45, 0.55, 0.75, 0.35), 1.2, not_ready_id, radius=1.3),
        glow("EffectReady", col(1.0, 0.85, 0.35, 0.55), 1.3, glow_id, radius=1.6, active=False)],
        id_=9015, active=False)
    switch = obj("OnPostComplete", [comp("TriggerObjectSwitcher", activated=False,
                                         activateObjects=[{"ref": use_id}, {"ref": 9015}])], id_=switch_id)
    settle = obj("OnComplete", [comp("TriggerBuildingSetState", activated=False, timerDefault=1.0,
                                     timerCurrent=1.0, postCompleteBuildings=[{"ref": root_id}])], id_=settle_id)
    core_children = [well_model(), zone(zone_offset, building_id=building_id), requirement_tab(3.2),
                     obj("PopupPosition", pos=(0, 3.5, 0)), obj("EffectsPosition", pos=(0, 1.0, 0))]
    components = [
        {"type": "BuildingBase", "id": building_id, "fields": dict(
            resourceStore={"resourcesList": [{"name": STONE, "amount": 10}, {"name": OAK, "amount": 6}]},
            buildingName="Wishing Well", buildingTooltip="Gives a wish now and then.", buildingState=CONSTRUCTION,
            generalType=BUILDING, templatePopupInfo={"template": "UI_WorldPopupBuildingInfo"},
            onCompleteTriggers=[{"ref": settle_id}], onPostCompleteTriggers=[{"ref": switch_id}])},
        comp("BuildingEffectsModule", templateConstructionComplete={"template": "Effect_BuildingComplete"},
             templateUpgradeComplete={"template": "Effect_BuildingUpgrade"}),
        # the reward pool (what a wish may bring), kinds and base amounts
        {"type": "InventoryModule", "fields": {"resourceStore": {"resourcesList": [
            {"name": OAK, "amount": 20}, {"name": STONE, "amount": 15}, {"name": PINE, "amount": 20}]}}},
        {"type": "ResourceObjectStatusBarModule"},
        {"type": "WishingWell", "id": well_id, "fields": dict(
            templatePopup={"template": "UI_PopupWishingWell"}, textInactive={"ref": inactive_id},
            textActive={"ref": active_id}, textReady={"ref": ready_id}, effectNotReady={"ref": not_ready_id},
            effectReady={"ref": glow_id}, timerNumber=4)}]
    return {"object": obj("Building_WishingWell", components,
                          [obj("BuildingCore", children=core_children), texts, use, settle, switch],
                          tag="Building", id_=root_id)}


def farm_portal():
    """The farm island's portal: a stone arch whose glow shows while it can be used, the portal's
    cool-down above it, and the ring before it that offers the island (FarmIsland.ShowPopup). The
    level sets where the player is put on the island and back, and the stay's text."""
    _ids[0] = 0
    root_id, glow_id, cooldown_id = 9000, 9001, 9002
    stone, cap = col(0.66, 0.64, 0.62), col(0.52, 0.50, 0.48)
    arch = obj("Arch", [], [
        box("Pillar Left", (0.5, 2.6, 0.6), stone, (-1.1, 1.3, 0)),
        box("Pillar Right", (0.5, 2.6, 0.6), stone, (1.1, 1.3, 0)),
        box("Lintel", (2.9, 0.45, 0.7), cap, (0, 2.8, 0)),
        shape("Keystone", "ConeShape", (0, 3.05, 0), radius=0.35, height=0.5, segments=4, color=cap),
        obj("Collider", [comp("BoxCollider", size=v3(3.0, 3.2, 0.7), center=v3(0, 1.6, 0)),
                         comp("NavMeshCut", center=v3(0, 1.6, 0)), comp("DynamicCollider")])])
    portal_glow = obj("PortalEffect", [], [
        box("Veil", (1.7, 2.4, 0.06), col(0.45, 0.85, 1.0, 0.45), (0, 1.25, 0), castShadows=False),
        shape("Spark", "SphereShape", (0, 1.3, 0), radius=0.3, segments=10, color=col(0.7, 0.95, 1.0, 0.8),
              castShadows=False)], id_=glow_id)
    trigger = obj("Trigger", [comp("BoxCollider", isTrigger=True, size=v3(2.4, 2, 2.4), center=v3(0, 1, 0))],
                  tag="TriggerZone")
    marking = shape("Model", "CylinderShape", (0, 0.06, 0), radius=1.1, height=0.12, segments=24,
                    color=col(0.45, 0.85, 1.0, 0.85), topColor=col(0.70, 0.95, 1.0, 0.85), castShadows=False)
    enter_id = oid()
    zone = obj("PortalZone", [comp("Rigidbody"), comp("TriggerZone", onEnterActivateTriggers=[{"ref": enter_id}])],
               [obj("TriggerZoneCore", children=[marking, trigger]),
                obj("OnEnter", [comp("TriggerCustomEvent", activated=False,
                                     CustomFunctions=calls(root_id, "ShowPopup"))], id_=enter_id)],
               pos=(0, 0, -2.2))
    return {"object": obj("FarmIsland_Portal", [
        {"type": "FarmIsland", "id": root_id, "fields": dict(
            templatePopup={"template": "UI_PopupFarmIsland"}, textCooldown={"ref": cooldown_id},
            portalEffect={"ref": glow_id}, islandTimeDefault=45, islandCooldownDefault=600)}],
        [arch, portal_glow, world_text("TextCooldown", "", 3.9, color=col(1.0, 0.9, 0.5), id_=cooldown_id,
                                       active=False), zone])}


def cannon():
    """A cannon on two pairs of wheels, standing in service from the start: while the player
    stands in the ring behind it, it is used every half second and fires a cannonball along its
    barrel whenever its cool-down (2 s) has run out."""
    _ids[0] = 0
    root_id, building_id, module_id, script_id, point_id = 9000, 9001, 9002, 9003, 9004
    wheel_ids = [9010, 9011, 9012, 9013]
    iron, wood = col(0.25, 0.25, 0.28), col(0.50, 0.34, 0.20)
    wheels = []
    for i, (sx, sz) in enumerate([(1, 0.45), (1, -0.55), (-1, 0.45), (-1, -0.55)]):
        wheels.append({"name": f"Wheel {i}", "position": v3(sx * 0.55, 0.35, sz), "euler": v3(0, 0, 90),
                       "components": [{"type": "AO_Wheel", "id": wheel_ids[i]},
                                      {"type": "CylinderShape", "fields": {"radius": 0.35, "height": 0.12,
                                                                           "segments": 12, "color": wood}}]})
    body = obj("CannonModel", [{"type": "AO_Cannon", "id": script_id, "fields": {
        "rightWheels": [{"ref": i} for i in wheel_ids[:2]], "leftWheels": [{"ref": i} for i in wheel_ids[2:]]}}], [
        box("Carriage", (0.8, 0.35, 1.5), wood, (0, 0.55, -0.05)),
        shape("Barrel", "CylinderShape", (0, 0.95, 0.25), euler=(90, 0, 0), radius=0.22, height=1.7, segments=12,
              color=iron, topColor=col(0.35, 0.35, 0.4)),
        shape("Breech", "SphereShape", (0, 0.95, -0.6), radius=0.27, segments=10, color=iron),
        shape("Muzzle", "CylinderShape", (0, 0.95, 1.1), euler=(90, 0, 0), radius=0.27, height=0.14, segments=12,
              color=col(0.18, 0.18, 0.2)),
        obj("Collider", [comp("BoxCollider", size=v3(1.4, 1.3, 2.0), center=v3(0, 0.65, 0)),
                         comp("NavMeshCut", center=v3(0, 0.65, 0)), comp("DynamicCollider")]),
    ] + wheels)
    marking = shape("Model", "CylinderShape", (0, 0.06, 0), radius=1.0, height=0.12, segments=24,
                    color=col(1.0, 0.55, 0.35, 0.85), topColor=col(1.0, 0.75, 0.55, 0.85), castShadows=False)
    trigger = obj("Trigger", [comp("BoxCollider", isTrigger=True, size=v3(2.2, 2, 2.2), center=v3(0, 1, 0))],
                  tag="TriggerZone")
    fire_id = oid()
    # Used every half second while activated: entering starts it, leaving stops it.
    fire = obj("WhileStanding", [comp("TriggerBuildingSetState", activated=False, timerDefault=0.5, timerCurrent=0,
                                      afterExecute=1, useBuildings=[{"ref": root_id}])], id_=fire_id)
    zone = obj("UseZone", [comp("Rigidbody"), comp("TriggerZone", onEnterActivateTriggers=[{"ref": fire_id}],
                                                   onExitDeactivateTriggers=[{"ref": fire_id}])],
               [obj("TriggerZoneCore", children=[marking, trigger]), fire], pos=(0, 0, -2.2))
    components = [
        {"type": "BuildingBase", "id": building_id, "fields": dict(
            resourceStore={"resourcesList": []}, buildingName="Cannon", buildingState=3, generalType=BUILDING)},
        {"type": "BuildingCannonModule", "id": module_id, "fields": dict(
            cannonScript={"ref": script_id}, templateMissile={"template": "Missile_Cannonball"},
            shootingPoint={"ref": point_id}, unitTeam=0, damage=20, missileSpeed=10, cooldownDefault=2)}]
    return {"object": obj("Building_Cannon", components,
                          [body, obj("ShootingPoint", pos=(0, 0.95, 1.7), id_=point_id), zone],
                          tag="Building", id_=root_id)}


def cannonball():
    """The cannon's shot: a dark iron ball of the player's team that bursts on the first monster."""
    core = obj("MissileCore", [], [
        shape("Ball", "SphereShape", radius=0.18, segments=10, color=col(0.15, 0.15, 0.17)),
        obj("Trigger", [comp("SphereCollider", isTrigger=True, radius=0.3),
                        {"type": "MissileCollider", "fields": {"missile": {"ref": 2}}}])])
    return {"object": obj("Missile_Cannonball", [
        comp("Rigidbody"),
        {"type": "MissileBase", "id": 2, "fields": {"damage": 20, "speed": 1, "lifetime": 2.5,
                                                    "gravity": v3(0, 0, 0)}}], [core], tag="Missile")}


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



# ---- world popups -----------------------------------------------------------------------------

WHITE = col(1, 1, 1)
PANEL = col(0.08, 0.12, 0.2, 0.85)


def rect(pos=(0, 0), size=(100, 40), anchor=(0.5, 1), pivot=(0.5, 1), stretch=False):
    if stretch:
        return comp("RectTransform", anchorMin=v2(0, 0), anchorMax=v2(1, 1), pivot=v2(0.5, 0.5),
                    anchoredPosition=v2(*pos), sizeDelta=v2(*size))
    return comp("RectTransform", anchorMin=v2(*anchor), anchorMax=v2(*anchor), pivot=v2(*pivot),
                anchoredPosition=v2(*pos), sizeDelta=v2(*size))


def text(name, value, pos, size, font=30, align=4, color=WHITE, bold=True, id_=None, **kw):
    t = {"type": "Text", "fields": {"text": value, "fontSize": font, "alignment": align, "color": color,
                                    "fontStyle": 1 if bold else 0, "wrap": False, "raycastTarget": False}}
    if id_:
        t["id"] = id_
    return obj(name, [rect(pos, size, **kw), t])


def icon(name, emoji, pos, size=56, id_=None, **kw):
    i = {"type": "Image", "fields": {"color": WHITE, "emoji": emoji, "preserveAspect": True, "raycastTarget": False}}
    if id_:
        i["id"] = id_
    return obj(name, [rect(pos, (size, size), **kw), i])


def panel(name, color, pos, size, id_=None, radius=22, raycast=False, children=(), **kw):
    i = {"type": "Image", "fields": {"color": color, "cornerRadius": radius, "raycastTarget": raycast}}
    if id_:
        i["id"] = id_
    return obj(name, [rect(pos, size, **kw), i], children, id_=None)


def button(name, label, color, pos, size, button_id, text_id, extra=()):
    """A pressable panel (a real toolkit Button) with its label in the upper part."""
    image_id = oid()
    top = any(e["name"] == "CostTab" for e in extra)  # the cost goes under the label
    shift = 0 if top or not extra else 18  # room for an icon at the left
    label_obj = text("Text", label, (shift, -8 if top else 0), (size[0] - 24 - 2 * shift, 40 if top else size[1]),
                     font=28 if top else 26, id_=text_id, anchor=(0.5, 1) if top else (0.5, 0.5),
                     pivot=(0.5, 1) if top else (0.5, 0.5))
    return obj(name, [rect(pos, size),
                      {"type": "Image", "id": image_id,
                       "fields": {"color": color, "cornerRadius": 18, "raycastTarget": True}},
                      {"type": "Button", "id": button_id, "fields": {"targetGraphic": {"ref": image_id}}}],
               [label_obj] + list(extra))


def cost_tab(tab_id):
    """The cost of the next tier, a row of small resource items inside the upgrade button."""
    return obj("CostTab", [rect((0, 8), (200, 50), anchor=(0.5, 0), pivot=(0.5, 0)),
                           {"type": "UIResourcesTab", "id": tab_id, "fields": {
                               "templateItem": {"template": "UI_ResourceItem"}, "layoutType": 1, "spacing": 6,
                               "padding": 3, "layoutAlignment": 4, "useCustomScale": True,
                               "customScale": v2(0.7, 0.7), "controlChildSize": True, "lockTabSize": False}}], [
        obj("Background", [rect(stretch=True, size=(0, 0)),
                           comp("Image", color=col(0, 0, 0, 0.15), cornerRadius=12, raycastTarget=False)]),
        obj("Items", [rect(stretch=True, size=(0, 0))])])


def popup_upgrade():
    """A building's upgrade popup: a paid button with the cost and a free (advertised) button."""
    _ids[0] = 100
    up, up_text, tab, free, free_text = oid(), oid(), oid(), oid(), oid()
    root = obj("UI_WPopupBuildingUpgrade", [
        rect((0, 0), (420, 250), anchor=(0, 0), pivot=(0.5, 0.3)),
        {"type": "UIWPopupBuildingUpgrade", "fields": {
            "maxDistance": 7, "buttonUpgrade": {"ref": up}, "buttonUpgradeText": {"ref": up_text},
            "buttonUpgradeResourceTab": {"ref": tab}, "buttonUpgradeFree": {"ref": free},
            "buttonUpgradeFreeText": {"ref": free_text}}}], [
        panel("Background", PANEL, (0, 0), (0, 0), stretch=True),
        text("Header", "UPGRADE", (0, -12), (380, 44), font=32, align=1),
        button("ButtonUpgrade", "UPGRADE", col(0.30, 0.68, 0.32), (0, -62), (380, 104), up, up_text,
               [cost_tab(tab)]),
        button("ButtonUpgradeFree", "FREE UPGRADE  \U0001F4FA", col(0.25, 0.50, 0.85), (0, -178), (380, 58), free,
               free_text),
    ])
    return {"object": root}


def popup_production():
    """A factory's upgrade popup: production per minute and capacity now and, while an upgrade is
    available, after it, with the paid and the free upgrade buttons."""
    _ids[0] = 200
    ids = {k: oid() for k in ("up", "upText", "tab", "free", "freeText", "small", "full", "always", "next",
                              "header", "icon", "perMin", "perMinNext", "cap", "capNext")}
    ref = lambda k: {"ref": ids[k]}

    def group(name, id_, children):
        return obj(name, [rect(stretch=True, size=(0, 0))], children, id_=id_)

    always = group("ShownAlways", ids["always"], [
        icon("Icon", "\U0001FAB5", (-170, -62), size=48, id_=ids["icon"]),
        text("PerMinCurrent", "0", (-80, -62), (90, 46), font=32, align=5, id_=ids["perMin"]),
        text("PerMinLabel", "/ min", (-2, -62), (70, 46), font=20, align=3, bold=False),
        icon("CapacityIcon", "\U0001F4E6", (-170, -108), size=44),
        text("CapacityCurrent", "0", (-80, -108), (90, 46), font=32, align=5, id_=ids["cap"]),
    ])
    upgrade = group("ShownWhenUpgradeAvailable", ids["next"], [
        text("ArrowPerMin", "\u2192", (85, -62), (44, 46), font=32),
        text("PerMinNext", "0", (160, -62), (90, 46), font=32, align=3, color=col(0.6, 1.0, 0.6), id_=ids["perMinNext"]),
        text("ArrowCapacity", "\u2192", (85, -108), (44, 46), font=32),
        text("CapacityNext", "0", (160, -108), (90, 46), font=32, align=3, color=col(0.6, 1.0, 0.6),
             id_=ids["capNext"]),
        button("ButtonUpgrade", "UPGRADE TO LEVEL 2", col(0.30, 0.68, 0.32), (0, -146), (400, 100), ids["up"],
               ids["upText"], [cost_tab(ids["tab"])]),
        button("ButtonUpgradeFree", "UPGRADE TO LEVEL  2", col(0.25, 0.50, 0.85), (0, -256), (400, 54), ids["free"],
               ids["freeText"], [icon("Ad", "\U0001F4FA", (-172, 0), size=36, anchor=(0.5, 0.5), pivot=(0.5, 0.5))]),
    ])
    fields = {"maxDistance": 7, "buttonUpgrade": ref("up"), "buttonUpgradeText": ref("upText"),
              "buttonUpgradeResourceTab": ref("tab"), "buttonUpgradeFree": ref("free"),
              "buttonUpgradeFreeText": ref("freeText"), "backgroundSmall": ref("small"),
              "backgroundFull": ref("full"), "shownAlways": ref("always"),
              "shownWhenUpgradeAvailable": ref("next"), "textHeader": ref("header"), "imageResource": ref("icon"),
              "textPerMinCurrent": ref("perMin"), "textPerMinNext": ref("perMinNext"),
              "textCapacityCurrent": ref("cap"), "textCapacityNext": ref("capNext")}
    small = obj("BackgroundSmall", [rect((0, 0), (440, 140)),
                                    comp("Image", color=PANEL, cornerRadius=22, raycastTarget=False)],
                id_=ids["small"])
    full = obj("BackgroundFull", [rect(stretch=True, size=(0, 0)),
                                  comp("Image", color=PANEL, cornerRadius=22, raycastTarget=False)], id_=ids["full"])
    # pinned a little above its lower edge, so that it covers the roof rather than the sky
    root = obj("UI_WPopupProduction", [rect((0, 0), (440, 324), anchor=(0, 0), pivot=(0.5, 0.3)),
                                       comp("UIWPopupProduction", **fields)], [
        small, full, text("Header", "Factory", (0, -10), (400, 44), font=32, align=1, id_=ids["header"]),
        always, upgrade])
    return {"object": root}


def popup_info():
    """A building's name and description, with a close button."""
    _ids[0] = 300
    header, tooltip, close, close_image = oid(), oid(), oid(), oid()
    root = obj("UI_WorldPopupBuildingInfo", [
        rect((0, 0), (380, 190), anchor=(0, 0), pivot=(0.5, 0)),
        comp("Image", color=col(0.08, 0.12, 0.2, 0.72), cornerRadius=22, raycastTarget=True),
        comp("UIWPopupBuildingInfo", maxDistance=7, textHeader={"ref": header}, textTooltip={"ref": tooltip},
             buttonClose={"ref": close})], [
        text("Header", "Building", (0, -12), (-24, 48), font=34, align=1, id_=header),
        obj("Tooltip", [comp("RectTransform", anchorMin=v2(0, 0), anchorMax=v2(1, 1), pivot=v2(0.5, 0.5),
                             anchoredPosition=v2(0, -20), sizeDelta=v2(-32, -80)),
                        {"type": "Text", "id": tooltip, "fields": {
                            "text": "", "fontSize": 26, "alignment": 4, "color": col(0.9, 0.95, 1), "fontStyle": 0,
                            "wrap": True, "raycastTarget": False}}]),
        obj("ButtonClose", [rect((-8, -8), (44, 44), anchor=(1, 1), pivot=(1, 1)),
                            {"type": "Image", "id": close_image,
                             "fields": {"color": col(0.8, 0.3, 0.3, 0.9), "cornerRadius": 22, "raycastTarget": True}},
                            {"type": "Button", "id": close, "fields": {"targetGraphic": {"ref": close_image}}}],
            [text("X", "\u2715", (0, 0), (40, 40), font=24, anchor=(0.5, 0.5), pivot=(0.5, 0.5))]),
    ])
    # the header spans the popup's width less a margin
    root["children"][0]["components"][0]["fields"].update(anchorMin=v2(0, 1), anchorMax=v2(1, 1))
    return {"object": root}

def write(name, doc):
    with open(os.path.join(ROOT, name + ".json"), "w") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write("\n")


def write_building(name, built):
    doc, models = built
    write(name, doc)
    for model_name, model_doc in models.items():
        write(model_name, model_doc)


if __name__ == "__main__":
    write_building("Building_Sawmill", building(
        "Building_Sawmill", "Sawmill", "Turns logs into boards.", [(OAK, 12), (STONE, 6)],
        (col(0.86, 0.70, 0.50), col(0.62, 0.32, 0.22), col(0.45, 0.30, 0.18)),
        tiers=[("Sawmill II", [(OAK, 20), (STONE, 10)]), ("Sawmill III", [(OAK, 40), (STONE, 25), (PINE, 15)])],
        production=dict(batch=[(BOARD, 2), (BOARD, 3), (BOARD, 5)], capacity=[20, 40, 80], cooldown=6)))
    write_building("Building_Stonecutter", building(
        "Building_Stonecutter", "Stonecutter", "Cuts blocks from rough stone.", [(OAK, 8), (STONE, 14)],
        (col(0.78, 0.78, 0.80), col(0.35, 0.42, 0.58), col(0.50, 0.50, 0.55)), footprint=(3.0, 2.0, 3.0),
        tiers=[("Stonecutter II", [(OAK, 10), (STONE, 25)]), ("Stonecutter III", [(PINE, 20), (STONE, 50)])],
        production=dict(batch=[(GRANITE, 2), (GRANITE, 3), (GRANITE, 5)], capacity=[20, 40, 80], cooldown=8)))
    # The marsh's factory: paper from the reeds, asked for by the frost ridge and the crystal
    # hollow, so a player comes back for it.
    write_building("Building_PaperMill", building(
        "Building_PaperMill", "Paper Mill", "Presses reeds into paper.", [(BOARD, 10), (PINE, 10)],
        (col(0.95, 0.94, 0.88), col(0.32, 0.48, 0.62), col(0.52, 0.40, 0.28)), footprint=(3.0, 2.2, 2.8),
        tiers=[("Paper Mill II", [(BOARD, 20), (RESIN, 10)]), ("Paper Mill III", [(GRANITE, 25), (RESIN, 20)])],
        production=dict(batch=[(PAPER, 2), (PAPER, 3), (PAPER, 5)], capacity=[20, 40, 80], cooldown=8)))
    write_building("Building_Storage", building(
        "Building_Storage", "Storage", "Keeps what the island gives.", [(PINE, 10), (OAK, 10), (STONE, 5)],
        (col(0.92, 0.86, 0.70), col(0.30, 0.55, 0.35), col(0.55, 0.36, 0.22)), footprint=(4.0, 2.4, 3.0),
        tiers=[("Storehouse", [(OAK, 15), (PINE, 10)]), ("Warehouse", [(OAK, 30), (STONE, 20)])]))
    # Tools first, then the weapon and the armour the character wears (PlayerItemType numbers).
    write("Building_Smithy", smithy(
        "Building_Smithy", "Smithy", "Forges better tools, weapons and armour.", [(OAK, 10), (STONE, 12)],
        [2, 3, 0, 4, 5, 6]))
    write("Building_ExchangeStall", exchange_stall())
    write("Building_GatherAll", gather_all())
    write("Building_WishingWell", wishing_well())
    write("FarmIsland_Portal", farm_portal())
    write("Building_Cannon", cannon())
    write("Missile_Cannonball", cannonball())
    write("UI_WPopupBuildingUpgrade", popup_upgrade())
    write("UI_WPopupProduction", popup_production())
    write("UI_WorldPopupBuildingInfo", popup_info())
    write("Cloud_Small", cloud("Cloud_Small", (10, 4, 8), [(OAK, 6)], puffs=10, seed=5))
    write("Cloud_Large", cloud("Cloud_Large", (16, 5, 10), [(OAK, 15), (STONE, 10)], puffs=14, seed=9))
    write("UI_WorldResourceItem", world_item())
    write("Effect_BuildingComplete", effect("Effect_BuildingComplete", col(1.0, 0.9, 0.4, 0.7), 3))
    write("Effect_BuildingUpgrade", effect("Effect_BuildingUpgrade", col(0.5, 0.85, 1.0, 0.7), 2))
