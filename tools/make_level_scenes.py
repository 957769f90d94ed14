#!/usr/bin/env python3
"""Writes the game's scenes and the shared managers template:
  data/templates/Managers.json  the persistent managers (one object each under one root)
  data/scenes/Loader.json       the managers, the loading canvas and the loader's choice
  data/scenes/Tutorial.json     a small island: trees, a cloud to pay, then the exit portal to the
                                main level
  data/scenes/Map_1.json        the main level: the first region's islands, resources, sites and
                                their triggers and the monster region behind the fourth cloud
                                (make_map_1.py), interface, bootstrap, level save, and the
                                character choice's stage and window (choose_player.py)
  data/scenes/Gathering.json    a test ground: the island terrain, the player and one tree and
                                one rock of every kind a few metres from the start
  data/scenes/Buildings.json    a look at construction: the player, one building and one cloud
  data/scenes/Tiers.json        a look at upgrades: the player standing in a finished sawmill's
                                use zone (its upgrade popup open), a finished storage beside it
  data/scenes/Arena.json        a fighting test ground: the player and two monsters awake at
                                their posts a few metres ahead
  data/scenes/Ads.json          an advertisement test ground: the player on the island standing
                                where two ad test zones come on, a rewarded one after 3 s and an
                                interstitial one after 14 s (past the start cool-down)
  data/scenes/Monsters.json     a look at the monsters: every kind's model side by side on the
                                island, its animator playing, a health bar above each
Deterministic; run again after changing it:  tools/make_level_scenes.py
--monsters-preview DIR writes only a Map_1 into DIR/scenes with the monsters' models standing in
for the monsters, the region awake and the player at its edge, to look at.
The small island's terrain and decorations come from make_island_scene.py, the main level's land
from make_map_1.py; the player is an instance of the Player template written by
make_player_models.py; buildings and clouds are instances of the templates written by
make_building_templates.py, with their requirements, states and trigger lists set per instance.
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_island_scene as island  # noqa: E402
import make_map_1 as map1  # noqa: E402
import make_monsters as monsters  # noqa: E402
import choose_player  # noqa: E402
import make_cards  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
col, v3, ground = island.col, island.v3, island.ground


def curve(*points):
    return {"keys": [{"time": t, "value": v} for t, v in points]}


def flight(reach, time=1.0, speed=5.0, accel=10.0, height=0.0):
    return {"reachType": reach, "flyReachTime": time, "flyReachSpeed": speed, "flyReachAcceleration": accel,
            "flyHeightMultiplier": height, "flyHeightCurve": curve((0, 0), (0.5, 1), (1, 0))}


def manager(name, *components):
    return {"name": name, "components": [{"type": c} if isinstance(c, str) else c for c in components]}


# The advertisement front and its ad units, one object (kept for the whole run with the front).
ADS_COMPONENTS = ("AllAds", "Interstitials", "Rewarded", "Banners")

# The six passive skills a level-up offers. Amounts are sized against the character's base (4
# damage and 100 health, +1 damage and +10 health a level, one attack a second, 1 health a second
# back, 5 % critical hits): one pick is worth about one level's growth in its stat.
ABSOLUTE, MULTIPLIER = 0, 1
SHOWN_AS_IS, SHOWN_AS_PERCENT = 0, 1
SKILLS = [  # field, kind (PlayerSkillType), value, bonus type, tooltip type, icon, name, tooltip
    ("skillDamage", 0, 1, ABSOLUTE, SHOWN_AS_IS, "\u2694\uFE0F", "Strength", "Every blow deals more damage."),
    ("skillHealth", 2, 15, ABSOLUTE, SHOWN_AS_IS, "\u2764\uFE0F", "Vitality", "More health to take the blows."),
    ("skillSpeed", 1, 0.08, MULTIPLIER, SHOWN_AS_PERCENT, "\u26A1", "Swiftness", "Attack faster."),
    ("skillHealthRegeneration", 3, 0.5, ABSOLUTE, SHOWN_AS_IS, "\U0001F33F", "Regeneration",
     "Health comes back faster, each second."),
    ("skillHealthPerHit", 4, 1, ABSOLUTE, SHOWN_AS_IS, "\U0001FA78", "Lifesteal", "Every hit heals you."),
    ("skillCritChanse", 5, 0.03, ABSOLUTE, SHOWN_AS_PERCENT, "\U0001F3AF", "Precision",
     "More critical hits."),
]


def skills_manager():
    return manager("PlayerSkillsManager", {"type": "PlayerSkillsManager", "fields": {
        field: {"skillData": {"skillType": kind, "value": value, "unitStatsBonusType": bonus, "tooltipType": shown},
                "icon": icon, "name": name, "tooltip": tooltip}
        for field, kind, value, bonus, shown, icon, name, tooltip in SKILLS}})


managers = {"object": {"name": "Managers", "children": [
    manager("GameManager", "GameManager"),
    manager("GameSettings", {"type": "GameSettings", "fields": {"ResourceDropStats": {
        "dropRadius": 2.0, "dropStats": flight(0, time=0.45, height=1.6),
        "flyStats": flight(1, speed=4, accel=18, height=0.8), "rotationSpeed": 90}}}),
    manager("TemplateManager", {"type": "TemplateManager", "fields": {
        "templateGameUIFlyingText": {"template": "UI_FlyingText"},
        "templateUIPopupChooseSkill": {"template": "UI_PopupChooseSkill"}}}),
    manager("GameStatistics", "GameStatistics"),
    {"template": "AudioManager"},
    {"template": "ResourcesManager"},
    {"template": "UnitStatsManager"},
    {"template": "PlayerItemsManager"},
    skills_manager(),
    manager("Analytics", "AllAnalytics"),
    manager("Ads", *ADS_COMPONENTS),
    manager("Rewards", "RewardsManager"),
    manager("Vibration", "Vibration"),
    manager("Shake", "ShakeAnimations"),
]}}


def write(rel, doc):
    with open(os.path.join(ROOT, rel), "w") as f:
        f.write(island.compact(json.dumps(doc, indent=2)) + "\n")


def terrain():
    """Sun, sky, sea and the island terrain with its ground collider."""
    objs = [o for o in island.objects if o.get("name") in ("Sun", "Render Settings", "Sea")]
    objs.append({"name": "Terrain", "tag": "GroundGrass", "layer": 8, "components": [
        {"type": "TerrainShape", "fields": {"origin": v3(*island.ORIGIN), "spacing": island.SPACING,
                                            "columns": island.COLS, "rows": island.ROWS,
                                            "heights": island.heights, "colors": island.colours}},
        {"type": "MeshCollider", "fields": {"origin": v3(*island.ORIGIN), "spacing": island.SPACING,
                                            "columns": island.COLS, "rows": island.ROWS,
                                            "heights": island.heights}}]})
    return objs


def world(include_house=True):
    """The terrain (above), the house and the clouds."""
    objs = terrain()
    if include_house:
        objs.append(island.house(3.5, -4.0))
    objs += [o for o in island.objects if o.get("name", "").startswith("Cloud")]
    return objs


# Where the player starts on the main island (and on the gathering test ground).
PLAYER_START = (0, -8)


def player(x, z):
    """The player: every scene places it through this one function, as an instance of the player
    template (tools/make_player_models.py) standing on the ground."""
    return {"template": "Player", "id": 50, "name": "Player", "position": v3(x, ground(x, z), z)}


def camera(x, z):
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": v3(x, 30, z - 25), "euler": v3(50, 0, 0),
         "components": [{"type": "Camera", "fields": {"fieldOfView": 40, "nearClipPlane": 0.3,
                                                        "farClipPlane": 500}}]},
        {"name": "Virtual Camera", "position": v3(x, 30, z - 25), "euler": v3(50, 0, 0), "components": [
            {"type": "VirtualCamera", "fields": {"follow": {"ref": 50}, "priority": 10}},
            {"type": "CameraTransposer", "fields": {"followOffset": v3(0, 22, -18)}},
            {"type": "CameraNoise"}, {"type": "CameraShake"}, {"type": "CameraController"}]}]


def ambience():
    return {"name": "Ambience", "components": [{"type": "SmoothSurroudings"}]}


# The loader: managers, a camera looking at the sky, the loading canvas and the choice.
loader = {"objects": [
    {"template": "Managers"},
    {"name": "Main Camera", "tag": "MainCamera", "euler": v3(-10, 0, 0), "components": [{"type": "Camera"}]},
    {"id": 10, "name": "Loading Canvas", "active": False, "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 10}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": {"x": 720, "y": 1280},
                                            "screenMatchMode": 1, "matchWidthOrHeight": 0.5}}], "children": [
        {"name": "Backdrop", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                                 "sizeDelta": {"x": 0, "y": 0}}},
            {"type": "Image", "fields": {"color": col(0.33, 0.60, 0.95)}}]},
        {"name": "Title", "components": [
            {"type": "RectTransform", "fields": {"anchoredPosition": {"x": 0, "y": 160},
                                                 "sizeDelta": {"x": 600, "y": 120}}},
            {"type": "Text", "fields": {"text": "Cloud Isle ☁️", "fontSize": 64, "color": col(1, 1, 1)}}]},
        {"name": "Bar Back", "components": [
            {"type": "RectTransform", "fields": {"anchoredPosition": {"x": 0, "y": -200},
                                                 "sizeDelta": {"x": 480, "y": 36}}},
            {"type": "Image", "fields": {"color": col(0.1, 0.2, 0.35, 0.6), "cornerRadius": 18}}], "children": [
            {"id": 11, "name": "Bar", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                                     "sizeDelta": {"x": -8, "y": -8}}},
                {"type": "Image", "fields": {"color": col(1.0, 0.80, 0.25), "cornerRadius": 14, "type": 1,
                                             "fillMethod": 0, "fillAmount": 0}}]}]}]},
    {"name": "Level Manager", "components": [{"type": "LevelManager", "fields": {
        "_canvasLoad": {"ref": 10}, "_progressBar": {"ref": 11}}}]},
]}

def tutorial_scene():
    """The walk-through: the player on the small island, a few trees a few steps away, a small
    cloud that asks for a handful of oak, and the portal to the main level behind it, which
    comes on (available) when the cloud opens. Move, chop, pay, walk through."""
    trees = [(-1.5, -9.5, "Tree_Oak"), (-7.0, -6.5, "Tree_Oak"), (-4.0, -3.5, "Tree_Oak"), (-8.0, -10.5, "Tree_Pine")]
    portal_id, holder_id = 61, 62
    cloud_x, cloud_z = 2.0, 1.0
    return {"objects": [{"template": "Managers"}] + world(include_house=False) + resource_objects(trees) + [
        player(-4, -8), *camera(-4, -8), {"template": "UI_Root"}, ambience(),
        {"name": "Level", "components": [
            {"type": "NavigationGraph", "fields": {"scanOnStart": True}},
            {"type": "DynamicColliderQueue"}], "children": [
            {"template": "Cloud_Small", "id": 60, "name": "Cloud Tutorial",
             "position": v3(cloud_x, ground(cloud_x, cloud_z), cloud_z), "components": [
                {"type": "BuildingBase", "fields": {"resourceStore": {"resourcesList": [{"name": 0, "amount": 6}]},
                                                    "buildingName": "Cloud Tutorial",
                                                    "onCompleteTriggers": [{"ref": holder_id}]}}]},
            {"id": holder_id, "name": "On Cloud Tutorial Open", "components": [
                {"type": "TriggerObjectSwitcher", "fields": {"activated": False,
                                                             "activateObjects": [{"ref": portal_id}]}},
                # The way is open: the princess runs ahead onto the land the cloud hid.
                {"type": "TriggerCustomEvent", "fields": {"activated": False, "timerDefault": 0.5,
                                                          "timerCurrent": 0.5, "CustomFunctions": {"calls": [
                                                              {"target": {"ref": STORY_PRINCESS_AI}, "method": "SetState2"}]}}}]},
        ] + tutorial_story(cloud_x, cloud_z, portal_id)},
        # The exit portal, on the land the cloud covered; switched on when the cloud opens.
        {"id": portal_id, "name": "Portal to the Main Island", "active": False,
         "position": v3(3, ground(3, 5), 5), "components": [
            {"type": "Rigidbody"}, {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 1.2}},
            # It opens once the orc boss has carried the princess off through it.
            {"type": "LoadMainScene", "id": STORY_PORTAL, "fields": {"PortalAvailable": False}}], "children": [
            island.part("Ring", "CylinderShape", {"radius": 1.3, "height": 0.2, "segments": 16,
                                                  "color": col(0.55, 0.35, 0.95), "topColor": col(0.85, 0.70, 1.0)})]},
    ]}


# Ids of the tutorial's story (the player is 50, the cloud 60, the portal 61).
STORY_PRINCESS, STORY_ORC, STORY_PORTAL, STORY_ORC_CALL = 63, 64, 65, 66
# Their brains, which the level's calls address.
STORY_PRINCESS_AI, STORY_ORC_AI = 74, 75
# Where the story happens: the princess waits past the cloud, runs on toward the portal; the
# orc boss comes from the hill behind it and leaves over it.
STORY_WAIT, STORY_RUN_ON, STORY_ORC_START, STORY_ORC_EXIT = (1.5, 3.5), (5.0, 7.0), (7.0, 10.5), (9.0, 12.5)


def marker(name, x, z, oid=None, up=0.0, children=()):
    o = {"name": name, "position": v3(x, ground(x, z) + up, z), "components": []}
    if oid is not None:
        o["id"] = oid
    if children:
        o["children"] = list(children)
    return o


def hint(name, x, z, oid, colour):
    """A marker floating over a place the story leads to: a cone pointing down and a ring."""
    return {"id": oid, "name": name, "position": v3(x, ground(x, z), z), "components": [], "children": [
        island.part("Arrow", "ConeShape", {"radius": 0.35, "height": 0.7, "segments": 10, "color": colour,
                                           "castShadows": False}, pos=(0, 3.2, 0), euler=(180, 0, 0)),
        island.part("Ring", "CylinderShape", {"radius": 1.0, "height": 0.04, "segments": 20, "color": colour,
                                              "castShadows": False})]}


def tutorial_story(cloud_x, cloud_z, portal_id):
    """The tutorial's story: the princess follows the player while they chop, runs ahead once the
    cloud opens and waits for a talk; after it she runs on and the orc boss comes, carries her
    off and leaves over the hill behind the portal, which opens then. Hints mark each next step."""
    gold, pink, red = col(1.0, 0.8, 0.2), col(1.0, 0.5, 0.8), col(0.95, 0.3, 0.2)
    ids = {"wait": 67, "run": 68, "exit": 69, "h2": 70, "h3": 71, "h4": 72, "hp": 73}
    px, pz = -2.5, -9.0
    ox, oz = STORY_ORC_START
    return [
        # The first trees: walking among them reports the tree step of the tutorial.
        {"name": "Tutorial Tree Step", "position": v3(-4.0, ground(-4.0, -6.5), -6.5), "components": [
            {"type": "Rigidbody"}, {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 3.0}},
            {"type": "SendAnalytics"}]},
        hint("Hint Cloud", cloud_x, cloud_z - 1.0, ids["h2"], gold),
        hint("Hint Princess", *STORY_WAIT, ids["h3"], pink),
        hint("Hint Orc", *STORY_ORC_EXIT, ids["h4"], red),
        hint("Hint Portal", 3, 5, ids["hp"], col(0.7, 0.5, 1.0)),
        marker("Princess Waits", *STORY_WAIT, ids["wait"]),
        marker("Princess Runs On", *STORY_RUN_ON, ids["run"]),
        marker("Orc Leaves", *STORY_ORC_EXIT, ids["exit"]),
        {"template": "NPS_Princess", "id": STORY_PRINCESS, "name": "Princess", "position": v3(px, ground(px, pz), pz),
         "components": [{"type": "UnitAIPrincess", "id": STORY_PRINCESS_AI, "fields": {
             "st1_player": {"ref": 50}, "st2_targetPosition": {"ref": ids["wait"]},
             "st4_targetPosition": {"ref": ids["run"]}, "hint2": {"ref": ids["h2"]}, "hint3": {"ref": ids["h3"]},
             "hint4": {"ref": ids["h4"]}, "hintPortal": {"ref": ids["hp"]},
             "NPSInfo": "Thank you for opening the way! The portal to the big island is just ahead. "
                        "Come, I will show you...",
             # She runs on: the orc boss shows itself, and a moment later comes for her.
             "OnState4": {"calls": [{"target": {"ref": STORY_ORC_AI}, "method": "SetState1"},
                                    {"target": {"ref": STORY_ORC_CALL}, "method": "Restart"}]}}}]},
        {"template": "NPS_OrcBoss", "id": STORY_ORC, "name": "Orc Boss", "position": v3(ox, ground(ox, oz), oz),
         "euler": v3(0, 200, 0), "components": [{"type": "UnitAIOrcBossTutorial", "id": STORY_ORC_AI, "fields": {
             "princessInWorld": {"ref": STORY_PRINCESS}, "loadMainScene": {"ref": STORY_PORTAL},
             "st3_targetPosition": {"ref": ids["exit"]}}}]},
        {"id": STORY_ORC_CALL, "name": "Orc Comes", "components": [
            {"type": "TriggerCustomEvent", "fields": {"activated": False, "timerDefault": 1.5, "timerCurrent": 1.5,
                                                      "CustomFunctions": {"calls": [
                                                          {"target": {"ref": STORY_ORC_AI}, "method": "SetState2"}]}}}]},
    ]


def resource_objects(spots):
    return [{"template": t, "name": f"{t} {i + 1}", "position": v3(x, ground(x, z), z)}
            for i, (x, z, t) in enumerate(spots)]


# The main level's interface, as the character choice names it (hidden while the choice is open).
UI_ROOT_ID = 96990


def character_choice(preview):
    """The character choice's stage (placed before the game's camera, so that its camera is the
    main one while it is on) and its window; none in the monsters preview."""
    if preview:
        return [], []
    stage, canvas = choose_player.objects(UI_ROOT_ID)
    return [stage], [canvas]


def map_1_scene(preview=False):
    """The main level (its land and sites: make_map_1.py): the managers, sun, sky and sea, the
    land, the start's resources, the player, the camera rig, the interface and "Level" with the
    navigation graph, the bootstrap and the level save; the level save searches "Level", so the
    other islands' resources, the sites and their triggers are its children."""
    always, groups, sites, holders = map1.level_objects()
    sky = [o for o in island.objects if o.get("name") in ("Sun", "Render Settings", "Sea")]
    x, z = PLAYER_START
    if preview:
        groups = [dict(g, active=True) for g in groups]
        x, z = map1.RESPAWN_PLACE
    start = {"template": "Player", "id": 50, "name": "Player", "position": v3(x, map1.ground(x, z), z)}
    stage, choice = character_choice(preview)
    # The ambience zones, footstep areas, gate, wheels and scenery come last, so that everything
    # else is created in the order it was before they existed.
    life = map1.world_objects(sites, holders)
    return {"objects": [{"template": "Managers"}, map1.time_manager()] + sky + [map1.terrain_object()] + always + [
        start, *stage, *camera(x, z), {"template": "UI_Root", "id": UI_ROOT_ID}, *choice, ambience(),
        {"name": "Level", "components": [
            {"type": "NavigationGraph", "fields": {"scanOnStart": True}},
            {"type": "DynamicColliderQueue"},
            {"type": "GameLevelBase", "fields": {"rebuildOnStart": False}},
            {"type": "GameLevelSave"}],
         "children": groups + [{"name": "Sites", "children": sites}, {"name": "Triggers", "children": holders}]},
        map1.quest_line(sites),
        make_cards.keeper(),
        *life,
    ]}


def gathering():
    """The gathering test ground: terrain, navigation graph scanned on start, the player where
    the main level starts it, and three trees and three rocks a few metres around it."""
    px, pz = PLAYER_START
    spots = [(px + 3, pz + 2, "Tree_Oak"), (px - 3, pz + 2, "Tree_Palm"), (px, pz + 4, "Tree_Pine"),
             (px + 3, pz - 2.5, "Rock_Stone"), (px - 3, pz - 2.5, "Rock_Ore"), (px, pz - 4, "Rock_Quartz")]
    return {"objects": [{"template": "Managers"}] + terrain() + resource_objects(spots) + [
        player(px, pz), *camera(px, pz), {"template": "UI_Root"},
        {"name": "Level", "components": [
            {"type": "NavigationGraph", "fields": {"scanOnStart": True}},
            {"type": "DynamicColliderQueue"},
            {"type": "GameLevelBase", "fields": {"rebuildOnStart": False}}]},
    ]}


def buildings_scene():
    """A look at construction: the player carrying wood and stone, standing in the sawmill's
    zone, and a cloud beside it; both wait to be paid for. The level is saved on quit and
    restored at the next start, like the main level."""
    carrier = player(4.9, -6.5)  # in the sawmill's zone
    # The template's inventory (its build module deposits in the zone it stands in).
    carrier["components"] = [{"type": "PlayerInventoryModule", "index": 0, "fields": {"resourceStore": {
        "resourcesList": [{"name": 0, "amount": 40}, {"name": 2, "amount": 20}, {"name": 3, "amount": 30}]}}}]
    return {"objects": [{"template": "Managers"}] + terrain() + [
        carrier, *camera(0, -8), {"template": "UI_Root"}, ambience(),
        # The buildings are children of the level, the subtree the level save collects.
        {"name": "Level", "components": [
            {"type": "NavigationGraph", "fields": {"scanOnStart": True}},
            {"type": "DynamicColliderQueue"},
            {"type": "GameLevelBase", "fields": {"rebuildOnStart": False}},
            {"type": "GameLevelSave"}], "children": [
            {"template": "Building_Sawmill", "name": "Sawmill", "position": v3(4, ground(4, -3), -3),
             "euler": v3(0, -15, 0)},
            {"template": "Cloud_Small", "name": "Cloud West", "position": v3(-6, ground(-6, -4), -4)}]},
    ]}


def tiers_scene():
    """A look at upgrades and production: a finished sawmill in service with the player carrying
    enough for its next tier and standing in its use zone, and a finished storage beside it."""
    carrier = player(4.9, -6.5)  # in the sawmill's use zone
    carrier["components"] = [{"type": "PlayerInventoryModule", "fields": {"resourceStore": {"resourcesList": [
        {"name": 0, "amount": 60}, {"name": 2, "amount": 30}, {"name": 3, "amount": 40}]}}}]
    finished = {"type": "BuildingBase", "fields": {"forceCompleteOnStart": True}}
    return {"objects": [{"template": "Managers"}] + terrain() + [
        carrier, *camera(0, -8), {"template": "UI_Root"}, ambience(),
        {"name": "Level", "components": [
            {"type": "NavigationGraph", "fields": {"scanOnStart": True}},
            {"type": "DynamicColliderQueue"},
            {"type": "GameLevelBase", "fields": {"rebuildOnStart": False}}]},
        {"template": "Building_Sawmill", "name": "Sawmill", "position": v3(4, ground(4, -3), -3),
         "euler": v3(0, -15, 0), "components": [finished]},
        {"template": "Building_Storage", "name": "Storage", "position": v3(-5, ground(-5, -2), -2),
         "euler": v3(0, 10, 0), "components": [finished]},
    ]}


def arena_scene():
    """The fighting test ground: the gathering ground's terrain and navigation with the player
    where the main level starts it and two monsters standing at their posts a few metres ahead
    (a slime and a goblin, awake: they notice the player within 5 m), nothing to gather."""
    px, pz = PLAYER_START
    foes = [("Monster_Slime", "Slime", px - 2.5, pz + 6), ("Monster_Goblin", "Goblin", px + 2.5, pz + 6.5)]
    objs = [{"template": t, "name": name, "position": v3(x, ground(x, z), z), "euler": v3(0, 180, 0)}
            for t, name, x, z in foes]
    return {"objects": [{"template": "Managers"}] + terrain() + objs + [
        player(px, pz), *camera(px, pz), {"template": "UI_Root"},
        {"name": "Level", "components": [
            {"type": "NavigationGraph", "fields": {"scanOnStart": True}},
            {"type": "DynamicColliderQueue"},
            {"type": "GameLevelBase", "fields": {"rebuildOnStart": False}}]},
    ]}


def monsters_scene():
    """The monsters' test ground: each kind's model (tools/make_monsters.py) in a row on the
    island, smallest to largest, facing a fixed camera, with the health bar its monster carries
    above it (the bar's images only: nothing turns or fills it here)."""
    objs = [{"template": "Managers"}] + terrain()
    # The four small kinds in front, the golem and the troll behind them; a portrait screen is narrow.
    rows = [([k for k in monsters.KINDS if monsters.KINDS[k]["scale"] <= 1.0], -9.0, 1.9),
            ([k for k in monsters.KINDS if monsters.KINDS[k]["scale"] > 1.0], -4.0, 3.4)]
    camera_pitch = 12
    for kinds, z, spacing in rows:
        for i, kind in enumerate(kinds):
            x = (i - (len(kinds) - 1) / 2) * spacing
            bar = dict(monsters.health_bar(kind, with_component=False), euler=v3(camera_pitch, 0, 0))
            objs.append({"name": kind, "position": v3(x, ground(x, z), z), "children": [
                {"template": f"MonsterModel_{kind}", "name": "Model",
                 # the wolf turned aside, to be seen from its flank
                 "euler": v3(0, 180 if monsters.KINDS[kind]["controller"] == "Monster" else 235, 0)}, bar]})
    objs.append({"name": "Main Camera", "tag": "MainCamera", "position": v3(0, 7.6, -29),
                 "euler": v3(camera_pitch, 0, 0),
                 "components": [{"type": "Camera", "fields": {"fieldOfView": 40, "nearClipPlane": 0.3,
                                                               "farClipPlane": 500}}]})
    return {"objects": objs}


def ads_scene():
    """The advertisement test ground: the gathering ground's terrain with the player where the main
    level starts it, the managers with interstitials allowed from the first cloud on (none is
    opened here), and two ad test zones around the player that a timer switches on: a rewarded ad
    at 3 s, an interstitial at 52 s (a rewarded ad holds interstitials off for 45 s)."""
    px, pz = PLAYER_START
    ads = manager("Ads", {"type": "AllAds", "fields": {"adsStartsFrom": 0}}, *ADS_COMPONENTS[1:])
    kept = [c if c.get("name") != "Ads" else ads for c in managers["object"]["children"]]
    zones, switches = [], []
    for i, (number, seconds, label) in enumerate([(2, 3, "Rewarded"), (1, 52, "Interstitial")]):
        zone_id = 70 + i
        zones.append({"id": zone_id, "name": f"{label} Ad Zone", "active": False,
                      "position": v3(px, ground(px, pz), pz), "components": [
                          {"type": "Rigidbody"}, {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 2.0}},
                          {"type": "AdTest", "fields": {"adNumber": number}}]})
        switches.append({"name": f"{label} Ad Zone Timer", "components": [
            {"type": "TriggerObjectSwitcher", "fields": {"activated": True, "timerDefault": seconds,
                                                         "timerCurrent": seconds,
                                                         "activateObjects": [{"ref": zone_id}]}}]})
    return {"objects": [{"name": "Managers", "children": kept}] + terrain() + [
        player(px, pz), *camera(px, pz), {"template": "UI_Root"},
        {"name": "Level", "components": [
            {"type": "NavigationGraph", "fields": {"scanOnStart": True}},
            {"type": "DynamicColliderQueue"},
            {"type": "GameLevelBase", "fields": {"rebuildOnStart": False}}]},
    ] + zones + switches}


options = argparse.ArgumentParser(description="Writes the game's scenes and the managers template.")
options.add_argument("--monsters-preview", metavar="DIR", help="only a look at the monster region, into DIR/scenes")
options = options.parse_args()
if options.monsters_preview:
    map1.enable_monster_region(preview=True)
    os.makedirs(os.path.join(options.monsters_preview, "scenes"), exist_ok=True)
    with open(os.path.join(options.monsters_preview, "scenes", "Map_1.json"), "w") as f:
        f.write(island.compact(json.dumps(map_1_scene(preview=True), indent=2)) + "\n")
    sys.exit(0)
map1.enable_monster_region()
write("templates/Managers.json", managers)
write("scenes/Loader.json", loader)
write("scenes/Tutorial.json", tutorial_scene())
write("scenes/Map_1.json", map_1_scene())
write("scenes/Gathering.json", gathering())
write("scenes/Buildings.json", buildings_scene())
write("scenes/Tiers.json", tiers_scene())
write("scenes/Monsters.json", monsters_scene())
write("scenes/Arena.json", arena_scene())
write("scenes/Ads.json", ads_scene())
# The controllers of the main level's moving props (gate, wheels, flags, bushes).
for _name, _controller in map1.world_animators().items():
    write(f"animators/{_name}.json", _controller)

