#!/usr/bin/env python3
"""The main level, the whole island, for make_level_scenes.py (which writes
data/scenes/Map_1.json; run that one after changing this).

The land is a chain of small islands joined by narrow land bridges. Every island ends in a
steep drop under the sea, so the navigation mesh of one island only meets another's across a
bridge; a cloud (a building of type Cloud) sits on each bridge and its obstacle cuts the bridge
out of the mesh until it opens. Opening a cloud switches on what grows on the island behind it
and puts the next sites up for construction.

    Beach   the start: forest and beach, the sawmill's plot
    Quarry  north of the beach, behind the first cloud: stone, ore, quartz; the smithy
    Meadow  east of the beach, behind the second cloud: the stonecutter
    Grove   west of the beach, behind the third cloud: the storage
    Market  west of the quarry, open with the fourth cloud: stalls, the wishing well, the barn,
            the portal to the farm island
    Beyond  east of the quarry, behind the fourth cloud: the monster wood (dark pines, mossy rock)
    Marsh   north of the wood, behind "Cloud Wood": willows, amber trees (resin); the paper mill
    Frost   north of the marsh, behind "Cloud Marsh": snow pines, iron rock, wolves
    Crystal east of the ridge, behind "Cloud Frost": amethyst, basalt, golems; a paper mill
    Lair    south of the hollow, behind the last cloud, "Cloud Crystal": the troll, the cannon,
            a wolf den, the forge

Pacing (a person's time; `--autoplay=person`, bench/person_pace.sh, measures it; "measured" is
seeds 1-5 of that run, each region timed from the opening of the cloud before it):

    region                 intended  measured   what sets it
    tutorial                  1 min     1 min   the story and one small cloud
    first region              6 min   2-4 min   clouds of 10-25 oak/stone/pine/ore; four buildings
    market and wood          10 min  10-13 min  the services (6-12 of the first kinds each); the
                                                wood's fights (to player level 5); "Cloud Wood"
                                                asks 115 boards, 80 granite, 25 quartz, 65 pine:
                                                the first region's mills, collected again and
                                                again (a stock stops at 20 at the first tier)
    marsh                    15 min  13-15 min  resin from four amber trees (6 a tree, 35 s
                                                regrowth); the paper mill (40 boards, 30 resin,
                                                35 oak), the amber stall (20 resin, 30 oak, 25
                                                granite), the marsh sawmill (10 resin, 40 oak,
                                                40 stone, 20 granite); "Cloud Marsh" asks 320
                                                resin, 115 boards, 65 paper, 65 oak
    frost ridge              15 min  13-17 min  iron from three rocks (8 a rock, 45 s regrowth),
                                                wolves and their den; the storage (50 pine, 40
                                                paper, 20 iron), the stonecutter (10 iron, 45
                                                pine, 30 paper, 30 boards); "Cloud Frost" asks
                                                320 iron, 100 paper, 115 granite, 65 pine
    crystal hollow           12 min  11-15 min  amethyst from four rocks (9 a rock, 50 s
                                                regrowth), three golems (back after 75 s); the
                                                stall (30 amethyst, 50 stone, 50 boards), the
                                                paper mill (50 amethyst, 45 resin, 40 boards:
                                                resin from the marsh, a walk back west); the
                                                last cloud asks 420 amethyst, 160 iron, 100
                                                paper, 145 boards, 115 granite
    lair                      5 min   4-5 min   the forge (200 iron from three rocks, 70
                                                amethyst, 60 granite, 60 boards); two wolves,
                                                the wolf den and the troll (the cannon helps)
    whole island          60-90 min  62-67 min

A player arrives in each far region with large stocks of boards, granite and paper, so the
region's own kind (resin, iron, amethyst) sets its time. Each far region has two or three
buildings and its cloud; between them the quest line (FAR_QUESTS) asks for a few fights at a
time (FIGHTS, GOLEM_FIGHTS), so that a quest is done every one or two minutes while the region's
own kind is gathered, and each region's part of the line outlasts the region, so that the line
does not wait on the building quest of a site a cloud still hides.

The costs are the sites' lists below (CLOUDS, BUILDINGS, FAR_CLOUDS, FAR_BUILDINGS); every one
is checked payable in order (payable_order) when the scene is built: a site asking for a kind
that only a later region or a later building gives stops the build.

Resource kinds by number (ResourceType): Oak 0, Palm 1, Pine 2, Stone 3, Ore 4, Quartz 5,
Board 6, Paper 7, Resin 8, Granite 9, Iron 10, Amethyst 11.
"""
import json
import math
import os
import random

OAK, PALM, PINE, STONE, ORE, QUARTZ = 0, 1, 2, 3, 4, 5
BOARD, PAPER, RESIN, GRANITE, IRON, AMETHYST = 6, 7, 8, 9, 10, 11
GOLD = 1000  # ResourceType GoldCoin
HIDDEN, CONSTRUCTION = 0, 1

# The terrain grid: metres, x east, z north.
SPACING = 1.5
ORIGIN = (-39.0, 0.0, -21.0)
COLS, ROWS = 53, 37
SEA_FLOOR = -3.0   # under every point off the land: the drop nobody walks down
SHORE = 0.35       # the land's height at its edge, a little above the sea

# Islands: centre x, z, radii x, z, plateau height.
ISLANDS = {
    "Beach": (0, -5, 13, 10, 1.0),
    "Quarry": (0, 20, 10, 8, 1.6),
    "Meadow": (27, -5, 6.5, 8, 1.2),
    "Grove": (-27, -5, 6.5, 8, 1.2),
    "Beyond": (25, 20, 7, 7, 1.4),
}
# Bridges: from x, z to x, z, half width; the height runs from one island's plateau to the other's.
BRIDGES = [
    ((0, 3.0), (0, 14.0), 2.0, "Beach", "Quarry"),
    ((10.0, -5), (23.0, -5), 2.0, "Beach", "Meadow"),
    ((-10.0, -5), (-23.0, -5), 2.0, "Beach", "Grove"),
    ((7.0, 20), (21.0, 20), 2.0, "Quarry", "Beyond"),
]
# The service buildings' islands (see "the service buildings" below): the market west of the
# quarry, joined to it by a bridge, and the farm island off the coast, reached by its portal.
SERVICE_ISLANDS = {
    "Market": (-23, 25.5, 12, 7.5, 1.4),
    "Farm": (-33, 10, 4.5, 4.5, 1.2),
}
SERVICE_BRIDGES = [((-5.0, 25.5), (-13.0, 25.5), 2.0, "Quarry", "Market")]
ISLANDS.update(SERVICE_ISLANDS)
BRIDGES.extend(SERVICE_BRIDGES)


def smooth(a, b, v):
    t = min(max((v - a) / (b - a), 0), 1)
    return t * t * (3 - 2 * t)


def island_distance(name, x, z):
    """Approximate signed distance to the island's outline (negative inside), metres."""
    cx, cz, rx, rz, _ = ISLANDS[name]
    return (math.hypot((x - cx) / rx, (z - cz) / rz) - 1) * min(rx, rz)


def bridge_distance(bridge, x, z):
    """Signed distance to the bridge's sides (negative inside), with the share along it."""
    (ax, az), (bx, bz), half, _, _ = bridge
    dx, dz = bx - ax, bz - az
    length = math.hypot(dx, dz)
    t = ((x - ax) * dx + (z - az) * dz) / (length * length)
    if t < 0 or t > 1:
        return 1e9, t
    px, pz = ax + dx * t, az + dz * t
    return math.hypot(x - px, z - pz) - half, t


def land_height(x, z):
    """The land's height, or None off the land. Bridges are flat, across and along (at the lower
    plateau of their two islands), so the obstacle of a cloud standing on one reaches the ground
    everywhere under it."""
    best, on_bridge = None, False
    for name, (_, _, _, _, plateau) in ISLANDS.items():
        d = island_distance(name, x, z)
        if d <= 0:
            h = SHORE + (plateau - SHORE) * smooth(0, 3.5, -d)
            best = h if best is None else max(best, h)
    for bridge in BRIDGES:
        d, _ = bridge_distance(bridge, x, z)
        if d <= 0:
            h = bridge_height(bridge)
            on_bridge = True
            best = h if best is None else max(best, h)
    if best is None:
        return None
    if on_bridge:
        return best
    bumps = 0.12 * math.sin(x * 0.7) * math.cos(z * 0.6) + 0.1 * math.sin(x * 1.3 + z * 1.1)
    return best + bumps * smooth(SHORE, SHORE + 0.6, best)


def bridge_height(bridge):
    return min(ISLANDS[bridge[3]][4], ISLANDS[bridge[4]][4])


def region_of(x, z):
    inside = [n for n in ISLANDS if island_distance(n, x, z) <= 0]
    return inside[0] if inside else None


# Ground colours by region (base, second, how much of the second): the look of each island.
REGION_GROUND = {
    "Beyond": ((0.30, 0.52, 0.27), (0.36, 0.44, 0.24), 0.4),
    "Marsh": ((0.40, 0.47, 0.24), (0.36, 0.30, 0.20), 0.45),
    "Frost": ((0.93, 0.95, 0.98), (0.78, 0.84, 0.92), 0.35),
    "Crystal": ((0.36, 0.33, 0.42), (0.50, 0.40, 0.60), 0.3),
    "Lair": ((0.42, 0.30, 0.24), (0.30, 0.24, 0.22), 0.5),
}

rng = random.Random(11)
# South of this line (z, metres) the beach is sand: the strand (see the world's life below).
STRAND_Z = -11.5


def colour(h, x, z):
    sand, wet = (0.96, 0.88, 0.64), (0.80, 0.74, 0.55)
    grass, meadow = (0.47, 0.76, 0.34), (0.54, 0.80, 0.37)
    rock = (0.66, 0.64, 0.60)
    if h < 0:
        c = wet
    elif h < 0.62:
        c = sand
    elif region_of(x, z) == "Beach" and z < STRAND_Z:
        c = sand
    elif region_of(x, z) == "Quarry" and math.sin(x * 0.45) + math.cos(z * 0.5) > -0.4:
        c = rock
    elif region_of(x, z) in REGION_GROUND:
        base, second, share = REGION_GROUND[region_of(x, z)]
        c = second if (math.sin(x * 0.6 + 1.3) + math.cos(z * 0.45)) > 2 - 4 * share else base
    else:
        c = meadow if (math.sin(x * 0.5) + math.cos(z * 0.4)) > 0.3 else grass
    j = rng.uniform(-0.015, 0.015)
    return {"r": round(c[0] + j, 3), "g": round(c[1] + j, 3), "b": round(c[2] + j, 3), "a": 1}


heights, colours = [], []


def build_terrain():
    """Samples the land into the terrain grid (heights and colours), from a fresh colour seed."""
    global rng
    rng = random.Random(11)
    heights.clear()
    colours.clear()
    for r in range(ROWS):
        for c in range(COLS):
            x, z = ORIGIN[0] + c * SPACING, ORIGIN[2] + r * SPACING
            h = land_height(x, z)
            h = SEA_FLOOR if h is None else round(h, 3)
            heights.append(h)
            colours.append(colour(h, x, z))


build_terrain()


def ground(x, z):
    """The terrain's height at a point, as the mesh collider interpolates it."""
    fx, fz = (x - ORIGIN[0]) / SPACING, (z - ORIGIN[2]) / SPACING
    c, r = int(fx), int(fz)
    u, v = fx - c, fz - r
    h = lambda cc, rr: heights[rr * COLS + cc]
    if v >= u:
        return h(c, r) + (h(c + 1, r + 1) - h(c, r + 1)) * u + (h(c, r + 1) - h(c, r)) * v
    return h(c, r) + (h(c + 1, r) - h(c, r)) * u + (h(c + 1, r + 1) - h(c + 1, r)) * v


def v3(x, y, z):
    return {"x": round(x, 3), "y": round(y, 3), "z": round(z, 3)}


def terrain_object():
    shape = {"origin": v3(*ORIGIN), "spacing": SPACING, "columns": COLS, "rows": ROWS, "heights": heights}
    return {"name": "Terrain", "tag": "GroundGrass", "layer": 8, "components": [
        {"type": "TerrainShape", "fields": dict(shape, colors=colours)},
        {"type": "MeshCollider", "fields": shape}]}


# ---- the sites ------------------------------------------------------------------------------

# Ids of the level's objects (references between them); the rest of the scene uses lower ones.
_ids = [5000]


def oid():
    _ids[0] += 1
    return _ids[0]


def store(required):
    return {"resourcesList": [{"name": k, "amount": a} for k, a in required]}


# Yaw (degrees) that turns a site's front (its zone, at local −z) toward the island it is paid from.
FACING = {"south": 0, "west": 90, "east": -90, "north": 180}

# The clouds in the order they open: name, template, position, the side its zone faces, what it
# requires, the island it hides.
CLOUDS = [
    ("Cloud North", "Cloud_Small", (0, 8.5), "south", [(OAK, 10)], "Quarry"),
    ("Cloud East", "Cloud_Large", (17.5, -5), "west", [(OAK, 15), (STONE, 10)], "Meadow"),
    ("Cloud West", "Cloud_Large", (-17.5, -5), "east", [(PINE, 15), (STONE, 10), (ORE, 4)], "Grove"),
    ("Cloud Quarry", "Cloud_Small", (14, 20), "west", [(QUARTZ, 6), (ORE, 6), (OAK, 10)], "Beyond"),
]
# The buildings: name, template, position, facing, what it requires, the cloud that puts it up.
BUILDINGS = [
    ("Sawmill", "Building_Sawmill", (-6, -1), "north", [(OAK, 12), (STONE, 6)], "Cloud North"),
    ("Stonecutter", "Building_Stonecutter", (27.5, -3), "south", [(OAK, 8), (STONE, 14)], "Cloud East"),
    ("Storage", "Building_Storage", (-27, -2.5), "south", [(PINE, 10), (OAK, 10), (STONE, 5)], "Cloud West"),
    # The item upgrade station, on the quarry by the bridge from the beach: put up with the east
    # cloud, so the second axe and pick are on sale before the armoured rocks behind the quarry
    # cloud wake.
    ("Smithy", "Building_Smithy", (-5, 15.5), "east", [(OAK, 10), (STONE, 12)], "Cloud East"),
]

# What grows on each island: (x, z, template). The beach's is there from the start; every other
# island's is switched on when its cloud opens, except its "edge" entries, seen from the start
# across the water under the cloud's rim.
RESOURCES = {
    "Beach": [
        # A few steps from the start, so the first swing comes at once.
        (3.0, -9.0, "Tree_Oak"), (-3.0, -10.5, "Tree_Oak"), (4.5, -12.5, "Tree_Oak"), (-5.5, -6.0, "Tree_Oak"),
        (5.5, -5.5, "Tree_Oak"), (-9.5, -2.5, "Tree_Pine"), (-10.0, -7.5, "Tree_Pine"), (10.0, -8.0, "Tree_Pine"),
        (7.0, 0.5, "Tree_Pine"), (-6.0, -12.0, "Tree_Palm"), (7.5, -11.0, "Tree_Palm"), (-8.0, -9.5, "Tree_Oak"),
        (0.5, -12.5, "Tree_Palm"), (3.5, 1.5, "Tree_Pine"), (-2.5, -7.5, "Tree_Pine"),
    ],
    "Quarry": [
        (1.5, 17.5, "Rock_Stone"), (4.0, 16.0, "Rock_Stone"), (-2.0, 23.0, "Rock_Stone"), (5.0, 24.0, "Rock_Stone"),
        (-7.0, 21.5, "Rock_Ore"), (1.5, 26.0, "Rock_Ore"), (-4.6, 22.3, "Rock_Quartz"), (7.0, 17.5, "Rock_Quartz"),
        (-6.5, 19.0, "Tree_Oak"), (2.0, 20.5, "Tree_Oak"),
    ],
    "Meadow": [
        (30.0, -9.0, "Rock_Stone"), (24.5, -10.0, "Rock_Stone"), (31.5, -5.0, "Rock_Ore"), (25.0, 1.0, "Tree_Oak"),
        (29.5, 0.0, "Tree_Pine"), (27.5, -10.5, "Tree_Oak"),
    ],
    "Grove": [
        (-30.0, -9.0, "Tree_Pine"), (-24.0, -10.0, "Tree_Pine"), (-30.0, 0.0, "Tree_Pine"), (-24.5, 0.5, "Tree_Oak"),
        (-31.5, -5.0, "Rock_Stone"), (-27.0, -11.5, "Tree_Pine"),
    ],
    "Beyond": [
        (24.0, 23.5, "Tree_Oak"), (28.5, 17.0, "Tree_Pine"), (27.5, 24.0, "Rock_Quartz"), (22.5, 16.5, "Rock_Ore"),
        (29.0, 21.0, "Tree_Oak"),
    ],
}
EDGE = {"Meadow": [(25.0, 1.0)], "Grove": [(-24.5, 0.5)], "Beyond": [(24.0, 23.5)], "Quarry": [(-2.0, 23.0)]}


# The chests and boosters lying on the islands: region, x, z, template, free, what it holds (a
# chest: its contents, tuned to what the sites opened next ask for; a booster: its buff).
# Those behind a cloud wake with the island.
# They lie off the ways between the sites, so walking from one site to the next never stops at
# a popup.
REWARDS = [
    ("Beach", -3.0, -13.0, "Chest_Ground", True, [(OAK, 6)]),               # the first cloud, the sawmill
    ("Quarry", -0.5, 21.0, "Chest_Ground", False, [(STONE, 6), (OAK, 6)]),  # the sawmill, the east cloud
    ("Quarry", 1.0, 23.0, "Booster", True, "Stonebreaker"),
    ("Quarry", -1.5, 26.0, "Booster", False, "Swiftness"),
    ("Meadow", 23.0, -8.0, "Chest_Ground", True, [(PINE, 6), (ORE, 3), (STONE, 4)]),  # the west cloud
    ("Meadow", 31.5, -2.5, "Booster", True, "Lumberjack"),
    ("Grove", -31.5, -2.5, "Booster", False, "Strength"),
]


def reward(region, x, z, template, free, holds, index):
    o = {"template": template, "name": f"{template} {region} {index}", "position": v3(x, ground(x, z) + 0.05, z)}
    if template == "Chest_Ground":
        o["components"] = [{"type": "InventoryModule", "fields": {"resourceStore": store(holds)}},
                           {"type": "ResourceGroundPack", "fields": {"isFree": free}}]
    else:
        o["components"] = [{"type": "PickableBuff", "fields": {
            "buffIsFree": free, "respawnAfterGather": True, "respawnTimer": 240,
            "unitBuff": {"template": f"Buff_{holds}"}}}]
    return o


def rewards_of(region):
    return [reward(*r, i + 1) for i, r in enumerate(REWARDS) if r[0] == region]


# What else an island holds besides its resources: region -> a function making its objects.
REGION_EXTRAS = {}
# Islands a region's resources may stand on besides its own (woken by the same cloud).
ALSO_LAND = {}


# Islands whose rocks are armoured: every hit loses this much, so the first pick barely
# scratches them (the level's first hint at the smithy) and the second one mines them well.
ARMOURED_ROCKS = {"Beyond": 1}


def resource(x, z, template, name, active=True, armor=0):
    o = {"template": template, "name": name, "position": v3(x, ground(x, z), z)}
    if not active:
        o["active"] = False
    if armor:
        o["components"] = [{"type": "ResourceObjectBase", "fields": {"armor": armor}}]
    return o


# Half the footprint of each template's obstacle box (metres, along its own x and z).
FOOTPRINT = {"Cloud_Small": (4.0, 3.2), "Cloud_Large": (6.4, 4.0), "Building_Sawmill": (1.8, 1.6),
             "Building_Stonecutter": (1.7, 1.7), "Building_Storage": (2.2, 1.7), "Building_Smithy": (2.3, 1.95),
             "Building_PaperMill": (1.7, 1.6)}


def footing(template, x, z, facing):
    """The height a site stands at: a little under the lowest ground below its obstacle box, as
    the box (and the navigation cut it makes) rises from the site's origin."""
    hx, hz = FOOTPRINT[template]
    yaw = math.radians(FACING[facing])
    lowest = 1e9
    for u in (-hx, -hx / 2, 0, hx / 2, hx):
        for w in (-hz, -hz / 2, 0, hz / 2, hz):
            px = x + u * math.cos(yaw) + w * math.sin(yaw)
            pz = z - u * math.sin(yaw) + w * math.cos(yaw)
            h = land_height(px, pz)
            if h is not None:
                lowest = min(lowest, h)
    return lowest - 0.1


def site(name, template, pos, facing, required, state, extra=None):
    x, z = pos
    fields = {"resourceStore": store(required), "buildingState": state}
    if extra:
        fields.update(extra)
    return {"template": template, "id": oid(), "name": name, "position": v3(x, footing(template, x, z, facing), z),
            "euler": v3(0, FACING[facing], 0), "components": [{"type": "BuildingBase", "fields": fields}]}


def holder(name, activate, construct):
    """An object holding the triggers one opening fires: what to switch on, what to put up."""
    off = {"activated": False}
    return {"id": oid(), "name": name, "components": [
        {"type": "TriggerObjectSwitcher", "fields": dict(off, activateObjects=[{"ref": i} for i in activate])},
        {"type": "TriggerBuildingSetState", "fields": dict(off, constuctBuildings=[{"ref": i} for i in construct])}]}


def level_objects():
    """The islands' resources, the sites and their triggers, all under one object (the level
    save's searched root): [islands..., "Sites" (clouds, buildings), "Triggers"]."""
    _ids[0] = 5000
    groups, always = {}, []
    for region, spots in RESOURCES.items():
        items = []
        for i, (x, z, t) in enumerate(spots):
            armor = ARMOURED_ROCKS.get(region, 0) if t.startswith("Rock_") else 0
            entry = resource(x, z, t, f"{t} {region} {i + 1}", armor=armor)
            if region == "Beach" or (x, z) in EDGE.get(region, []):
                always.append(entry)
            else:
                items.append(entry)
        if region in REGION_EXTRAS:
            items += REGION_EXTRAS[region]()
        if region == "Beach":
            # The start's rewards are there from the start, under the level like every saved object.
            groups["Beach Rewards"] = {"id": oid(), "name": "Beach Rewards", "children": rewards_of(region)}
        else:
            items.extend(rewards_of(region))
        if items:
            groups[region] = {"id": oid(), "name": region, "active": False, "children": items}

    clouds, buildings = [], []
    for i, (name, template, pos, facing, required, _) in enumerate(CLOUDS):
        first = i == 0
        # Its own name: the key of its built-once mark and what reports name it.
        extra = {"buildingName": name}
        if not first:
            extra["showFirstStateWhenHidden"] = True
        clouds.append(site(name, template, pos, facing, required, CONSTRUCTION if first else HIDDEN, extra))
    for name, template, pos, facing, required, _ in BUILDINGS:
        buildings.append(site(name, template, pos, facing, required, HIDDEN))
    by_name = {o["name"]: o for o in clouds + buildings}

    holders = []
    for i, (name, _, _, _, _, region) in enumerate(CLOUDS):
        put_up = [by_name[b[0]]["id"] for b in BUILDINGS if b[5] == name]
        if i + 1 < len(CLOUDS):
            put_up.append(by_name[CLOUDS[i + 1][0]]["id"])
        h = holder(f"On {name} Open", [groups[region]["id"]], put_up)
        holders.append(h)
        by_name[name]["components"][0]["fields"]["onCompleteTriggers"] = [{"ref": h["id"]}]

    always.extend(take_master_gifts())
    service_components(by_name)
    always.extend(farm_objects())
    return always, list(groups.values()), clouds + buildings, holders


def check():
    """Guards of the layout: every spot on land, sites and zones clear of each other."""
    def on_land(x, z):
        return land_height(x, z) is not None

    for region, spots in RESOURCES.items():
        for x, z, t in spots:
            land = region_of(x, z)
            assert land == region or land in ALSO_LAND.get(region, ()), (region, x, z, t)
            assert island_distance(land, x, z) < -1.2, ("too close to the shore", region, x, z)
    spots = [(x, z) for s in RESOURCES.values() for x, z, _ in s]
    for i, a in enumerate(spots):
        for b in spots[i + 1:]:
            assert math.dist(a, b) >= 2.5, ("resources too close", a, b)
    rewards = [(x, z) for _, x, z, *_ in REWARDS]
    for region, x, z, *_ in REWARDS:
        assert region_of(x, z) == region, ("reward off its island", region, x, z)
        assert island_distance(region, x, z) < -1.5, ("reward too close to the shore", region, x, z)
        for s in spots + rewards:
            assert s == (x, z) or math.dist(s, (x, z)) >= 2.5, ("reward crowded by", (x, z), s)
    for name, template, (x, z), facing, _, *_ in CLOUDS + BUILDINGS:
        depth = {"Cloud_Small": 5.8, "Cloud_Large": 6.8, "Building_Sawmill": 3.6,
                 "Building_Stonecutter": 3.7, "Building_Storage": 3.7, "Building_Smithy": 3.6,
                 "Building_PaperMill": 3.6,
                 **SERVICE_ZONE_DEPTH}[template]
        yaw = math.radians(FACING[facing])
        zx, zz = x - math.sin(yaw) * depth, z - math.cos(yaw) * depth
        assert on_land(zx, zz), (name, "zone off the land", zx, zz)
        # A building's zone on the drop at the shore cannot be walked onto: it is never paid.
        # (A cloud's lies on its bridge.)
        if template.startswith("Building"):
            assert island_distance(region_of(zx, zz), zx, zz) < -1.0, (name, "zone at the shore", zx, zz)
        for s in spots + rewards:
            assert math.dist(s, (zx, zz)) >= 2.5, (name, "zone crowded by", s)
            if template.startswith("Building"):
                assert math.dist(s, (x, z)) >= 3.5, (name, "plot crowded by", s)
    check_services()
    if "Lair" in ISLANDS:
        check_prices()


TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "templates")


def template_doc(name):
    with open(os.path.join(TEMPLATES, name + ".json")) as f:
        return json.load(f)


def fields_named(doc, key):
    """Every value stored under `key` anywhere in a template."""
    found = []

    def walk(o):
        if isinstance(o, dict):
            for k, v in o.items():
                if k == key:
                    found.append(v)
                walk(v)
        elif isinstance(o, list):
            for v in o:
                walk(v)
    walk(doc)
    return found


def level_yields():
    """The resource kinds the level gives: its trees and rocks (with what the masters bring),
    what its buildings produce, what its monsters drop, what its chests hold and its quests pay."""
    kinds = set()
    for spots in RESOURCES.values():
        for _, _, t in spots:
            kinds.update(fields_named(template_doc(t), "resourceType"))
    for *_, unlocks in MASTERS:
        for _, _, t in unlocks:
            kinds.update(fields_named(template_doc(t), "resourceType"))
    for _, template, *_ in BUILDINGS:
        for production in fields_named(template_doc(template), "resourcesProduction"):
            entries = production["resourcesList"] if isinstance(production, dict) else production
            kinds.update(e["name"] for e in entries)
    if "Lair" in ISLANDS:
        for template in {m[1] for m in MONSTERS} | {sp[1] for sp in SPAWN_POINTS}:
            for drops in fields_named(template_doc(template), "unitDrops"):
                kinds.update(d["resourceType"] for d in drops)
    for *_, template, _, holds in REWARDS:
        if template == "Chest_Ground":
            kinds.update(k for k, _ in holds)
    kinds.update(reward[0] for _, _, reward, _ in QUESTS)
    return kinds


def check_prices():
    """Every site, tier and item of the catalog asks only for kinds the level gives."""
    kinds = level_yields()
    asks = [(name, k) for name, _, _, _, required, *_ in CLOUDS + BUILDINGS for k, _ in required]
    for _, template, *_ in BUILDINGS:
        for cost in fields_named(template_doc(template), "resourceRequirements"):
            asks += [(template, r["name"]) for r in cost]
    for items in template_doc("PlayerItemsManager")["object"]["components"][0]["fields"].values():
        for entry in items:
            item = entry["itemData"]
            asks += [(item["itemName"], r["name"]) for r in item["resourcesRequirements"]]
    for who, kind in asks:
        assert kind in kinds, (who, "asks for a kind the level never gives", kind)


# ---- the service buildings ------------------------------------------------------------------
# The market, west of the quarry across a bridge: two exchange stalls, the wishing well and the
# gather-all barn (put up with the last cloud, when both factories stand and the first region's
# quest buildings are on their way), and the portal to the farm island, a patch of land off the coast with trees and rocks
# to gather fast for 45 s, every 10 minutes. The way from the bridge to the barn at the far end
# runs along the middle; the other zones lie beside it, never on it (walking through a site's
# zone pays into it).
SERVICE_BUILDINGS = [
    ("Pine Stall", "Building_ExchangeStall", (-24.0, 30.6), "south", [(OAK, 6), (PINE, 4)], "Cloud Quarry"),
    ("Stone Stall", "Building_ExchangeStall", (-16.8, 29.0), "west", [(OAK, 8), (PINE, 4)], "Cloud Quarry"),
    ("Wishing Well", "Building_WishingWell", (-22.0, 21.8), "east", [(STONE, 10), (OAK, 6)], "Cloud Quarry"),
    ("Gather-all Barn", "Building_GatherAll", (-31.6, 25.6), "east", [(OAK, 12), (STONE, 10), (PINE, 6)],
     "Cloud Quarry"),
]
BUILDINGS += SERVICE_BUILDINGS
# What each stall takes, gives, at how many given per taken, and how much it gives for an ad:
# stone is the dearer kind (fewer rocks, slower to mine), so two pine buy one stone and one
# stone buys one oak.
STALL_TRADES = {"Pine Stall": (PINE, STONE, 0.5, 30), "Stone Stall": (STONE, OAK, 1.0, 30)}
# The factories the barn gathers from.
GATHER_ALL_FACTORIES = ["Sawmill", "Stonecutter"]
# Half the obstacle box of each (metres, along its own x and z) and how far before it its zone is.
SERVICE_FOOTPRINT = {"Building_ExchangeStall": (1.6, 1.9), "Building_GatherAll": (3.0, 1.7),
                     "Building_WishingWell": (1.05, 1.05)}
SERVICE_ZONE_DEPTH = {"Building_ExchangeStall": 3.3, "Building_GatherAll": 3.7, "Building_WishingWell": 3.0}
FOOTPRINT.update(SERVICE_FOOTPRINT)
# The real-time timers of the level: the four zone timers the timer manager expects (no zone of
# this level waits for one: they run for a year and complete nothing), then the well's.
WELL_TIMER = 4
WELL_SECONDS = 240
# The portal on the market's west end, its zone before it, where the player lands on the farm
# island and where it is put back (beside the portal's zone, outside it).
PORTAL = ((-26.5, 20.5), "north")
FARM_ENTER = (-33.0, 10.0)
FARM_EXIT = (-24.0, 23.5)
FARM_SECONDS, FARM_COOLDOWN = 45, 600
FARM_RESOURCES = [(-35.0, 8.0, "Tree_Oak"), (-30.8, 11.8, "Tree_Pine"), (-33.0, 13.0, "Rock_Stone"),
                  (-30.6, 8.2, "Rock_Stone"), (-35.8, 11.4, "Tree_Oak")]
_services = {}


def zone_at(x, z, facing, depth):
    yaw = math.radians(FACING[facing])
    return x - math.sin(yaw) * depth, z - math.cos(yaw) * depth


def service_components(by_name):
    """Each service its own name (the key of its built-once mark, the name reports give), the
    stalls' trades and the barn's factories, set on the instances."""
    for name, *_ in SERVICE_BUILDINGS + [b for b in BUILDINGS if b[0] in {f[0] for f in FAR_BUILDINGS}]:
        by_name[name]["components"][0]["fields"]["buildingName"] = name
    for name, template, *_ in BUILDINGS:
        # A second building of a kind goes by its own name in every tier (a tier's name becomes
        # the building's), so its reports and its quest name it and not the first of its kind.
        for module in template_doc(template)["object"]["components"]:
            station = module["type"] == "BuildingItemUpgradeModule"
            if station and module["fields"]["buildingName"] != name:
                # The station's window is headed with its building's name.
                by_name[name]["components"].append({"type": module["type"], "fields": {"buildingName": name}})
            upgrades = module["type"] in ("BuildingUpgradeModule", "BuildingProductionUpgradeModule")
            tiers = module.get("fields", {}).get("buildingTiers") if upgrades else None
            if tiers and tiers[0]["buildingName"] != name:
                renamed = [dict(t, buildingName=name if i == 0 else f"{name.split()[0]} {t['buildingName']}")
                           for i, t in enumerate(tiers)]
                by_name[name]["components"].append({"type": module["type"], "fields": {"buildingTiers": renamed}})
    for name, (take, give, ratio, ad) in STALL_TRADES.items():
        by_name[name]["components"].append({"type": "BuildingExchangeModule", "fields": {
            "resource1": take, "resource2": give, "exchangeRatio": ratio, "amountForWatchAds": ad}})
    by_name["Gather-all Barn"]["components"].append({"type": "BuildingGatherAllModule", "fields": {
        "productionBuildings": [{"ref": by_name[f]["id"]} for f in GATHER_ALL_FACTORIES]}})
    _services["well"] = by_name["Wishing Well"]["id"]


def farm_objects():
    """The portal, the places it puts the player, the stay's countdown over the farm island and
    what grows there (there from the start: the portal is the only way in)."""
    (px, pz), facing = PORTAL
    enter_id, exit_id, sign_id = oid(), oid(), oid()
    ex, ez = FARM_ENTER
    qx, qz = FARM_EXIT
    out = [{"id": enter_id, "name": "Farm Island Landing", "position": v3(ex, ground(ex, ez), ez)},
           {"id": exit_id, "name": "Farm Island Return", "position": v3(qx, ground(qx, qz), qz)},
           {"name": "Farm Island Countdown", "position": v3(ex, ground(ex, ez) + 3.2, ez + 1.5), "components": [
                {"type": "RectTransform", "fields": {"sizeDelta": {"x": 4.0, "y": 0.8}}},
                {"type": "Canvas", "fields": {"renderMode": 2, "worldPixelsPerUnit": 96}},
                {"type": "TransformGeneralOperations"}],
            "children": [{"name": "Label", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                                     "sizeDelta": {"x": 0, "y": 0}}},
                {"type": "Text", "id": sign_id, "fields": {
                    "text": "", "fontSize": 0.5, "alignment": 4, "color": {"r": 1.0, "g": 0.9, "b": 0.5, "a": 1},
                    "fontStyle": 1, "wrap": False, "raycastTarget": False}}]}]},
           {"template": "FarmIsland_Portal", "name": "Farm Island Portal",
            "position": v3(px, ground(px, pz), pz), "euler": v3(0, FACING[facing], 0), "components": [
                {"type": "FarmIsland", "fields": {
                    "teleportEnterPosition": {"ref": enter_id}, "teleportExitPosition": {"ref": exit_id},
                    "textIslandTimer": {"ref": sign_id}, "islandTimeDefault": FARM_SECONDS,
                    "islandCooldownDefault": FARM_COOLDOWN}}]}]
    out += [resource(x, z, t, f"{t} Farm {i + 1}") for i, (x, z, t) in enumerate(FARM_RESOURCES)]
    return out


def time_manager():
    """The level's real-time timers (its well's among them); call after level_objects()."""
    timers = [{"Name": f"Zone {i + 1} (unused)", "timerID": i, "staticMsToWait": 365 * 24 * 3600 * 1000.0}
              for i in range(4)]
    timers.append({"Name": "Wishing well", "timerID": WELL_TIMER, "staticMsToWait": WELL_SECONDS * 1000.0,
                   "wishingWell": {"ref": _services["well"]}})
    return {"name": "TimeManager", "components": [{"type": "TimeManager", "fields": {"timeWatcher": timers}}]}


# A walker standing where a building's walls rise is put on the nearest ground outside its
# obstacle (grown by the walker's radius). Ground behind one side, between it and the shore, is a
# trap when both ends of that side come within SHUT_GAP of the shore (no walker gets round the
# corner: the obstacle's margin and the shore's meet) while somewhere along it the shore lies
# more than ROOM_GAP away (room to be put down in). Metres, measured out from the side.
WALKER_RADIUS = 0.5
SHUT_GAP, ROOM_GAP = 1.0, 1.5


def shuts_in_ground(x, z, yaw, hx, hz):
    """Whether a side of the obstacle centred at (x, z), turned by yaw (radians), half hx by hz,
    shuts a strip of ground in against the shore."""
    def world(u, w):
        return x + u * math.cos(yaw) + w * math.sin(yaw), z - u * math.sin(yaw) + w * math.cos(yaw)

    gx, gz = hx + WALKER_RADIUS, hz + WALKER_RADIUS
    for (au, aw), (bu, bw), (nu, nw) in (((-gx, -gz), (-gx, gz), (-1, 0)), ((gx, -gz), (gx, gz), (1, 0)),
                                         ((-gx, -gz), (gx, -gz), (0, -1)), ((-gx, gz), (gx, gz), (0, 1))):
        nx, nz = world(nu, nw)
        nx, nz = nx - x, nz - z
        gaps = []
        for i in range(21):
            px, pz = world(au + (bu - au) * i / 20, aw + (bw - aw) * i / 20)
            d = 0.0
            while d < ROOM_GAP + 0.1 and land_height(px + nx * d, pz + nz * d) is not None:
                d += 0.05
            gaps.append(d)
        if gaps[0] < SHUT_GAP and gaps[-1] < SHUT_GAP and max(gaps) > ROOM_GAP:
            return True
    return False


def check_services():
    """Guards of the market and the farm island: every building, zone and portal on the market,
    its obstacle on land, zones apart and clear of every obstacle; the market reachable by its
    bridge; the farm's landing, trees and rocks on the farm island; each stall's kinds ones the
    level gives."""
    spots = [(x, z) for sp in RESOURCES.values() for x, z, _ in sp]
    boxes, zones = [], []
    for name, template, (x, z), facing, *_ in SERVICE_BUILDINGS:
        hx, hz = SERVICE_FOOTPRINT[template]
        yaw = math.radians(FACING[facing])
        corners = [(x + u * math.cos(yaw) + w * math.sin(yaw), z - u * math.sin(yaw) + w * math.cos(yaw))
                   for u in (-hx, hx) for w in (-hz, hz)]
        for cx, cz in corners + [(x, z)]:
            assert region_of(cx, cz) == "Market" and island_distance("Market", cx, cz) < -0.3, (name, "off the market", cx, cz)
        assert not shuts_in_ground(x, z, yaw, hx, hz), (name, "shuts in ground between its obstacle and the shore")
        boxes.append((name, corners))
        zones.append((name, zone_at(x, z, facing, SERVICE_ZONE_DEPTH[template])))
    (px, pz), facing = PORTAL
    zones.append(("portal", zone_at(px, pz, facing, 2.2)))
    boxes.append(("portal", [zone_at(px, pz, facing, d) for d in (-0.4, 0.4)]))
    for name, (zx, zz) in zones:
        assert region_of(zx, zz) == "Market" and island_distance("Market", zx, zz) < -1.2, (name, "zone off the market")
        for other, (ox, oz) in zones:
            assert other == name or math.dist((zx, zz), (ox, oz)) >= 3.2, (name, "zone crowds", other)
        for other, corners in boxes:
            xs, zs = [c[0] for c in corners], [c[1] for c in corners]
            inside = min(xs) - 1.3 < zx < max(xs) + 1.3 and min(zs) - 1.3 < zz < max(zs) + 1.3
            assert other == name or not inside, (name, "zone against the obstacle of", other)
        for sx, sz in spots:
            assert math.dist((sx, sz), (zx, zz)) >= 2.5, (name, "zone crowded by", (sx, sz))
    for bridge in SERVICE_BRIDGES:
        (ax, az), (bx, bz), _, a, b = bridge
        assert island_distance(a, ax, az) < -1 and island_distance(b, bx, bz) < -1, ("bridge ends off", a, b)
        for sx, sz in spots:
            assert bridge_distance(bridge, sx, sz)[0] > 1.0, ("a tree or rock stands on the bridge to", b, (sx, sz))
    qx, qz = FARM_EXIT
    assert region_of(qx, qz) == "Market", "the return lies off the market"

    def within(point, corners, margin):
        xs, zs = [c[0] for c in corners], [c[1] for c in corners]
        return min(xs) - margin < point[0] < max(xs) + margin and min(zs) - margin < point[1] < max(zs) + margin
    for i, (name, corners) in enumerate(boxes):
        assert not within((qx, qz), corners, 0.8), ("the return stands in the obstacle of", name)
        for other, others in boxes[i + 1:]:
            assert not any(within(c, others, 0.5) for c in corners), (name, "overlaps", other)
    for name, (zx, zz) in zones:
        assert math.dist((zx, zz), (qx, qz)) >= 2.4, ("the return stands in the zone of", name)
    assert island_distance("Farm", *FARM_ENTER) < -2, "the landing lies off the farm island"
    for i, (x, z, t) in enumerate(FARM_RESOURCES):
        assert region_of(x, z) == "Farm" and island_distance("Farm", x, z) < -1.0, ("off the farm", x, z)
        assert math.dist((x, z), FARM_ENTER) >= 1.8, ("crowds the landing", x, z)
        for x2, z2, _ in FARM_RESOURCES[i + 1:]:
            assert math.dist((x, z), (x2, z2)) >= 2.5, ("farm resources too close", (x, z), (x2, z2))
    if "Lair" in ISLANDS:
        kinds = level_yields()
        for name, (take, give, ratio, ad) in STALL_TRADES.items():
            assert take in kinds and give in kinds and take != give and ratio > 0 and ad > 0, (name, "trade")


check()


# ---- the monster region ---------------------------------------------------------------------

# The wood behind the fourth cloud. Levels are the monsters' stats levels (the unit stats table);
# a player arrives here at level 0 to 2 with the starting sword and meets, west to east: sleeping
# slimes and a slime pond (level 0, a few hits each), a goblin patrol (level 1), a sleeping wolf
# (level 2), the goblin camp (level 3 goblins, up to three at once: standing among them knocks
# the player out in about ten seconds) with its shaman. The far regions beyond it (see "the far
# regions" below) raise the levels region by region up to the troll on the last island.
MONSTER_ISLANDS = {
    "Beyond": (28, 21, 10, 8, 1.4),
}
MONSTER_BRIDGES = []
MONSTER_COLS = 74   # the grid reaches x = 70.5: room for the crystal hollow and the lair
WOOD = [
    (22.5, 26.0, "Tree_DarkPine"), (31.0, 26.0, "Tree_DarkPine"), (34.0, 18.0, "Tree_DarkPine"),
    (26.5, 15.5, "Tree_Oak"), (34.5, 24.5, "Tree_Oak"), (20.5, 22.5, "Tree_DarkPine"),
    (32.5, 15.5, "Rock_Mossy"), (35.5, 21.5, "Rock_Mossy"),
]
# The monsters placed by hand: name, template, x, z, stats level, base state (0 sleep, 1 idle,
# 2 patrol), patrol route (names of points) and the seconds until a killed one comes back. Each
# wakes with the island it stands on.
MONSTERS = [
    ("Slime Sleeping 1", "Monster_Slime", 22.5, 21.5, 0, 0, (), 90),
    ("Slime Sleeping 2", "Monster_Slime", 23.0, 18.5, 0, 0, (), 90),
    ("Goblin Patrol 1", "Monster_Goblin", 26.0, 19.0, 1, 2, ("Patrol A", "Patrol B", "Patrol C", "Patrol D"), 120),
    ("Goblin Patrol 2", "Monster_Goblin", 30.0, 23.5, 1, 2, ("Patrol C", "Patrol D", "Patrol A", "Patrol B"), 120),
    ("Wolf Sleeping", "Monster_Wolf", 30.5, 16.5, 2, 0, (), 120),
    ("Goblin Shaman", "Monster_GoblinShaman", 34.5, 20.0, 3, 1, (), 150),
]
PATROL_POINTS = {"Patrol A": (24.5, 17.5), "Patrol B": (31.0, 18.5), "Patrol C": (31.5, 24.0),
                 "Patrol D": (25.5, 25.0)}
# Spawn points: name, template, x, z, seconds between spawns, most alive at once, scatter radius.
SPAWN_POINTS = [
    ("Slime Pond", "Monster_Slime", 26.5, 26.0, 40, 2, 1.0),
    ("Goblin Camp", "Monster_Goblin", 33.5, 23.0, 60, 3, 1.5),
]
# Where a knocked-out player could come back in each monster region: its edge at the way in.
RESPAWN_PLACES = {"Beyond": (20.5, 20.0)}
RESPAWN_PLACE = RESPAWN_PLACES["Beyond"]
# The cannon on the troll's island (see the far regions), its barrel turned on the troll's
# ground: standing in the ring behind it fires it every two seconds. Position and yaw (degrees).
LAIR_CANNON = ((49.5, 47.5), 135)
MONSTER_PREVIEW = [False]


def enable_monster_region(preview=False):
    """Switches the whole island on: the monster wood, the far regions behind it and the lair,
    their bridges and clouds, the wider and longer grid, and the monsters. `preview` places the
    monsters' models instead of the monsters, so the regions can be looked at before the unit
    modules exist."""
    global COLS, ROWS
    ISLANDS.update(MONSTER_ISLANDS)
    BRIDGES.extend(MONSTER_BRIDGES)
    COLS = MONSTER_COLS
    RESOURCES["Beyond"] = RESOURCES["Beyond"] + WOOD
    MONSTER_PREVIEW[0] = preview
    REGION_EXTRAS["Beyond"] = lambda: monster_objects("Beyond")
    enable_far_regions()
    ROWS = FAR_ROWS
    build_terrain()
    check()
    check_monsters()
    check_far_regions()


def monster_objects(region):
    """A region's patrol points, placed monsters, spawn points, respawn place (and on the lair
    its cannon); they wake with the rest of the region when its cloud opens."""
    preview = MONSTER_PREVIEW[0]
    points = {}
    out = []
    for name, (x, z) in PATROL_POINTS.items():
        if region_of(x, z) != region:
            continue
        points[name] = oid()
        out.append({"id": points[name], "name": name, "position": v3(x, ground(x, z), z)})
    for name, template, x, z, level, base, route, respawn in MONSTERS:
        if region_of(x, z) != region:
            continue
        if preview:
            out.append({"template": template.replace("Monster_", "MonsterModel_"), "name": name,
                        "position": v3(x, ground(x, z), z), "euler": v3(0, -90, 0)})
            continue
        ai = {"aiBaseState": base, "respawnAfterDeath": True, "respawnTimer": respawn}
        if route:
            ai["patrolPoints"] = [{"ref": points[p]} for p in route]
        out.append({"template": template, "name": name, "position": v3(x, ground(x, z), z),
                    "euler": v3(0, -90, 0), "components": [
                        {"type": "UnitBase", "fields": {"level": level}},
                        {"type": "UnitStatsModule", "fields": {"level": level}},
                        {"type": "UnitAIModule", "fields": ai}]})
    for name, template, x, z, cooldown, alive, radius in SPAWN_POINTS:
        if region_of(x, z) != region:
            continue
        o = {"name": name, "position": v3(x, ground(x, z), z), "euler": v3(0, -90, 0)}
        if preview:
            o["children"] = [{"template": template.replace("Monster_", "MonsterModel_"), "name": "Model"}]
        else:
            o["components"] = [{"type": "UnitSpawnPoint", "fields": {
                "template": {"template": template}, "spawnCooldown": cooldown, "maxAliveUnitAmount": alive,
                "randomRadius": radius}}]
        out.append(o)
    if region in RESPAWN_PLACES:
        x, z = RESPAWN_PLACES[region]
        out.append({"name": f"Respawn Place {region}", "position": v3(x, ground(x, z), z),
                    "components": [{"type": "PlayerRespawnPlace"}]})
    (x, z), yaw = LAIR_CANNON
    if not preview and region_of(x, z) == region:
        out.append({"template": "Building_Cannon", "name": "Lair Cannon", "position": v3(x, ground(x, z), z),
                    "euler": v3(0, yaw, 0)})
    return out


def check_monsters():
    """Guards of the region: every monster, point and spawn on its island, clear of the trees;
    the cannon and its ring on the Lair, clear of trees and monsters."""
    spots = [(x, z) for s in RESOURCES.values() for x, z, _ in s]
    (cx, cz), yaw = LAIR_CANNON
    ring = (cx - math.sin(math.radians(yaw)) * 2.2, cz - math.cos(math.radians(yaw)) * 2.2)
    for name, (x, z) in (("cannon", (cx, cz)), ("cannon ring", ring)):
        assert region_of(x, z) == "Lair", (name, "off the Lair", x, z)
        assert all(land_height(x + dx, z + dz) is not None for dx in (-1.1, 1.1) for dz in (-1.1, 1.1)), (
            name, "too near the shore", x, z)
        others = spots + [(mx, mz) for _, _, mx, mz, *_ in MONSTERS]
        assert min(math.dist((x, z), o) for o in others) >= 3.0, (name, "crowded", x, z)
    placed = [(n, x, z) for n, _, x, z, *_ in MONSTERS] + [(n, x, z) for n, (x, z) in PATROL_POINTS.items()]
    placed += [(n, x, z) for n, _, x, z, *_ in SPAWN_POINTS] + [(f"respawn place {r}", *p) for r, p in RESPAWN_PLACES.items()]
    for name, x, z in placed:
        region = region_of(x, z)
        assert region in MONSTER_ISLANDS or region in FAR_ISLANDS, (name, "off the monster regions", x, z)
        assert island_distance(region, x, z) < -1.5, (name, "too close to the shore", x, z)
        for s in spots:
            assert math.dist(s, (x, z)) >= 1.8, (name, "crowded by a tree or rock at", s)


# ---- the far regions -----------------------------------------------------------------------
# Beyond the wood the island goes on north and east, each region behind its cloud on the
# bridge that leads there, each asking for what the regions before it make:
#
#     Marsh    north of the wood: willows, amber trees (resin), bog slimes and goblins; the paper
#              mill and the amber stall (resin for granite)
#     Frost    north of the marsh: snow pines, iron rock, wolves and their den; the frost storage
#     Crystal  east of the ridge: amethyst and basalt, golems; the crystal stall (amethyst for
#              paper) and a paper mill of its own
#     Lair     south of the hollow, behind the last cloud: iron, the troll, two wolves and their
#              den, the cannon and the forge
#
# The clouds on the way ask for boards, granite and paper: the mills of the first region and
# the marsh's paper mill keep a player coming back (a factory's stock stops at its capacity, so
# one visit brings at most one stock), and the gather-all barn by the market fetches them all.
FAR_ISLANDS = {
    "Marsh": (22, 49, 15, 8, 1.1),
    "Frost": (18, 73, 14, 8, 2.0),
    "Crystal": (52.5, 71, 12.5, 8, 1.8),
    "Lair": (53.5, 44, 12.5, 8, 1.6),
}
FAR_BRIDGES = [
    ((28, 26.0), (28, 45.0), 2.0, "Beyond", "Marsh"),
    ((22, 54.0), (22, 68.0), 2.0, "Marsh", "Frost"),
    ((29.0, 71), (43.0, 71), 2.0, "Frost", "Crystal"),
    ((50, 49.0), (50, 66.0), 2.0, "Lair", "Crystal"),
]
FAR_ROWS = 71   # the grid reaches z = 84: room for the frost ridge and the crystal hollow
FAR_CLOUDS = [
    ("Cloud Wood", "Cloud_Small", (28, 35.5), "south", [(BOARD, 115), (GRANITE, 80), (QUARTZ, 25), (PINE, 65)], "Marsh"),
    ("Cloud Marsh", "Cloud_Small", (22, 61.0), "south", [(RESIN, 320), (BOARD, 115), (PAPER, 65), (OAK, 65)], "Frost"),
    ("Cloud Frost", "Cloud_Small", (36, 71), "west", [(IRON, 320), (PAPER, 100), (GRANITE, 115), (PINE, 65)], "Crystal"),
    ("Cloud Crystal", "Cloud_Large", (50, 57.5), "north",
     [(AMETHYST, 420), (IRON, 160), (PAPER, 100), (BOARD, 145), (GRANITE, 115)], "Lair"),
]
FAR_BUILDINGS = [
    ("Paper Mill", "Building_PaperMill", (17, 50), "east", [(BOARD, 40), (RESIN, 30), (OAK, 35)], "Cloud Wood"),
    ("Amber Stall", "Building_ExchangeStall", (27, 53.5), "south", [(RESIN, 20), (OAK, 30), (GRANITE, 25)],
     "Cloud Wood"),
    ("Frost Storage", "Building_Storage", (14, 74), "east", [(PINE, 50), (PAPER, 40), (IRON, 20)], "Cloud Marsh"),
    ("Crystal Stall", "Building_ExchangeStall", (54, 74.5), "south", [(AMETHYST, 30), (STONE, 50), (BOARD, 50)],
     "Cloud Frost"),
    # A mill of the marsh's and the ridge's own by their other buildings: boards and granite
    # where the next cloud asks for them, without the walk back to the first region's mills.
    ("Marsh Sawmill", "Building_Sawmill", (10, 48), "north", [(RESIN, 10), (OAK, 40), (STONE, 40), (GRANITE, 20)],
     "Cloud Wood"),
    ("Frost Stonecutter", "Building_Stonecutter", (8, 73), "east", [(IRON, 10), (PINE, 45), (PAPER, 30), (BOARD, 30)],
     "Cloud Marsh"),
    # Paper where the last cloud asks for it, built with the marsh's resin: a walk back west.
    ("Crystal Paper Mill", "Building_PaperMill", (61.5, 74.5), "south", [(AMETHYST, 50), (RESIN, 45), (BOARD, 40)],
     "Cloud Frost"),
    # The forge before the troll: the smithy's tools, weapons and armour by the boss's ground,
    # built with the lair's iron and the hollow's amethyst.
    ("Lair Forge", "Building_Smithy", (60, 47.5), "south", [(IRON, 200), (AMETHYST, 70), (GRANITE, 60), (BOARD, 60)],
     "Cloud Crystal"),
]
FAR_STALL_TRADES = {"Amber Stall": (RESIN, GRANITE, 0.5, 20), "Crystal Stall": (AMETHYST, PAPER, 1.0, 20)}
FAR_RESOURCES = {
    "Marsh": [
        (13.0, 46.0, "Tree_Amber"), (19.0, 44.5, "Tree_Amber"), (31.0, 47.0, "Tree_Amber"), (20.0, 47.0, "Tree_Amber"),
        (14.0, 53.0, "Tree_Willow"), (18.0, 55.0, "Tree_Willow"), (24.5, 44.0, "Tree_Willow"),
        (30.5, 51.0, "Tree_Willow"), (22.5, 48.0, "Rock_Stone"), (12.5, 50.5, "Rock_Stone"),
    ],
    "Frost": [
        (12.0, 70.0, "Tree_SnowPine"), (16.0, 78.0, "Tree_SnowPine"), (24.0, 77.5, "Tree_SnowPine"),
        (27.5, 74.5, "Tree_SnowPine"), (21.5, 73.0, "Tree_SnowPine"), (18.5, 69.5, "Rock_Iron"),
        (20.5, 76.5, "Rock_Iron"), (26.0, 69.0, "Rock_Iron"),
    ],
    "Crystal": [
        (44.0, 67.0, "Rock_Amethyst"), (47.0, 75.5, "Rock_Amethyst"), (56.5, 68.0, "Rock_Amethyst"),
        (50.5, 77.5, "Rock_Amethyst"), (43.5, 73.5, "Rock_Basalt"), (50.0, 71.5, "Rock_Basalt"),
        (58.0, 70.5, "Rock_Basalt"),
    ],
    "Lair": [(47.5, 40.0, "Tree_DarkPine"), (52.5, 48.0, "Tree_DarkPine"), (54.5, 40.5, "Rock_Iron"),
             (60.5, 40.5, "Rock_Iron"), (63.0, 44.0, "Rock_Iron")],
}
FAR_MONSTERS = [
    ("Bog Slime 1", "Monster_Slime", 16.0, 47.5, 3, 0, (), 90),
    ("Bog Slime 2", "Monster_Slime", 28.0, 49.0, 3, 0, (), 90),
    ("Marsh Goblin 1", "Monster_Goblin", 20.5, 51.5, 4, 1, (), 120),
    ("Marsh Goblin 2", "Monster_Goblin", 26.5, 46.0, 4, 1, (), 120),
    ("Marsh Shaman", "Monster_GoblinShaman", 16.5, 53.5, 5, 1, (), 150),
    ("Frost Wolf 1", "Monster_Wolf", 14.5, 71.0, 5, 0, (), 120),
    ("Frost Wolf 2", "Monster_Wolf", 23.5, 73.0, 5, 0, (), 120),
    ("Frost Wolf 3", "Monster_Wolf", 18.0, 79.0, 5, 0, (), 120),
    ("Crystal Golem 1", "Monster_Golem", 47.0, 69.5, 5, 1, (), 75),
    ("Crystal Golem 2", "Monster_Golem", 53.0, 67.5, 6, 1, (), 75),
    ("Crystal Golem 3", "Monster_Golem", 60.0, 67.5, 6, 0, (), 75),
    ("Wolf Guard 1", "Monster_Wolf", 46.5, 46.0, 7, 0, (), 150),
    ("Wolf Guard 2", "Monster_Wolf", 55.0, 48.0, 7, 0, (), 150),
    ("Troll", "Monster_TrollBoss", 53.5, 44.0, 8, 1, (), 300),
]
FAR_SPAWN_POINTS = [("Bog Pond", "Monster_Slime", 23.5, 45.5, 45, 2, 1.0),
                    ("Frost Den", "Monster_Wolf", 10.5, 77.5, 60, 2, 1.0),
                    ("Wolf Den", "Monster_Wolf", 56.5, 38.0, 60, 2, 1.0)]
FAR_RESPAWN_PLACES = {"Marsh": (27.0, 43.5), "Frost": (22.0, 67.0), "Crystal": (42.5, 71.0), "Lair": (50.0, 49.5)}
FAR_REWARDS = [
    ("Marsh", 16.0, 45.0, "Chest_Ground", True, [(RESIN, 8), (BOARD, 6)]),
    ("Marsh", 23.5, 52.5, "Booster", True, "Lumberjack"),
    ("Frost", 13.5, 77.5, "Chest_Ground", False, [(PAPER, 8), (IRON, 6)]),
    ("Frost", 16.0, 70.0, "Booster", True, "Stonebreaker"),
    ("Crystal", 46.5, 72.5, "Chest_Ground", True, [(AMETHYST, 8), (GRANITE, 8)]),
    ("Crystal", 48.0, 66.0, "Booster", False, "Strength"),
    ("Lair", 56.0, 46.5, "Chest_Ground", True, [(GOLD, 60), (IRON, 6)]),
]
FAR_AMBIENCE_ZONES = [
    ("Marsh", "surr_marsh", 22, 49, 26, 18),
    ("Frost", "surr_snow", 20, 73, 26, 18),
    ("Crystal", "surr_cave", 52.5, 71, 27, 18),
]
FAR_FOOTSTEP_AREAS = [
    ("Frost Snow", "steps_snow", 20, 73, 24, 16),
    ("Crystal Rock", "steps_stone", 52.5, 71, 25, 16),
]
def enable_far_regions():
    ISLANDS.update(FAR_ISLANDS)
    BRIDGES.extend(FAR_BRIDGES)
    CLOUDS.extend(FAR_CLOUDS)
    BUILDINGS.extend(FAR_BUILDINGS)
    STALL_TRADES.update(FAR_STALL_TRADES)
    RESOURCES.update(FAR_RESOURCES)
    MONSTERS.extend(FAR_MONSTERS)
    SPAWN_POINTS.extend(FAR_SPAWN_POINTS)
    RESPAWN_PLACES.update(FAR_RESPAWN_PLACES)
    REWARDS.extend(FAR_REWARDS)
    AMBIENCE_ZONES.extend(FAR_AMBIENCE_ZONES)
    FOOTSTEP_AREAS.extend(FAR_FOOTSTEP_AREAS)
    QUESTS.extend(FAR_QUESTS)
    for region in FAR_ISLANDS:
        REGION_EXTRAS[region] = (lambda r: lambda: monster_objects(r))(region)


def site_sources():
    """What each site, once finished, makes available: a factory's products, a stall's trade
    (what it gives, when what it takes is available)."""
    sources = {}
    for name, template, *_ in BUILDINGS:
        kinds = set()
        for production in fields_named(template_doc(template), "resourcesProduction"):
            entries = production["resourcesList"] if isinstance(production, dict) else production
            kinds.update(e["name"] for e in entries)
        sources[name] = (kinds, STALL_TRADES.get(name))
    return sources


def renewable_kinds(region):
    """What a region gives again and again: its trees and rocks, its monsters' drops."""
    kinds = set()
    for _, _, t in RESOURCES.get(region, []):
        kinds.update(fields_named(template_doc(t), "resourceType"))
    for _, template, x, z, *_ in MONSTERS + SPAWN_POINTS:
        if region_of(x, z) == region:
            for drops in fields_named(template_doc(template), "unitDrops"):
                kinds.update(d["resourceType"] for d in drops)
    return kinds


def payable_order():
    """Plays the level's openings in order and returns, per step, the sites open then with the
    kinds a player can get while they wait: every region woken so far, and what the sites
    finished before (or finishable in the same step, without needing this one) make. A site is
    payable when every kind it asks for is among them; a chest's or quest's one-off gift does not
    count, nor does a site's own product."""
    sources = site_sources()
    have = renewable_kinds("Beach")
    for *_, unlocks in MASTERS:
        for _, _, t in unlocks:
            have.update(fields_named(template_doc(t), "resourceType"))
    finished = set()
    steps = []
    cloud_names = [c[0] for c in CLOUDS]
    open_sites = [CLOUDS[0]]
    for i, cloud in enumerate(CLOUDS):
        step = []
        pending = list(open_sites)
        changed = True
        while changed:
            changed = False
            for s in list(pending):
                name, required = s[0], s[4]
                kinds = set(have)
                for other in finished:
                    made, trade = sources.get(other, (set(), None))
                    kinds |= made
                    if trade and trade[0] in kinds:
                        kinds.add(trade[1])
                if all(k in kinds for k, _ in required):
                    step.append((name, sorted(kinds)))
                    pending.remove(s)
                    if name not in cloud_names:
                        finished.add(name)
                    changed = True
        assert not pending, ("asks for a kind nothing before it gives", [(s[0], [k for k, _ in s[4]]) for s in pending])
        steps.append(step)
        have |= renewable_kinds(cloud[5])
        for region in ALSO_LAND.get(cloud[5], ()):
            have |= renewable_kinds(region)
        open_sites = [b for b in BUILDINGS if b[5] == cloud[0]] + ([CLOUDS[i + 1]] if i + 1 < len(CLOUDS) else [])
    return steps


def check_far_regions():
    """Guards of the whole island: every requirement payable in order (payable_order), every
    building kind, monster kind and quest kind of the game in the level, and each far region
    with trees or rocks of its own kinds."""
    first = {t for r in ("Beach", "Quarry", "Meadow", "Grove") for _, _, t in RESOURCES[r]}
    for region in FAR_ISLANDS:
        own = {t for _, _, t in RESOURCES[region]} - first
        assert own, (region, "has no trees or rocks of its own kinds")
    payable_order()
    placed = {t for _, t, *_ in CLOUDS + BUILDINGS} | {"Building_Cannon", "FarmIsland_Portal"}
    kinds = {n[:-5] for n in os.listdir(TEMPLATES) if n.startswith(("Building_", "Cloud_")) and n.endswith(".json")}
    assert kinds <= placed, ("building kinds never placed", sorted(kinds - placed))
    monsters = {n[:-5] for n in os.listdir(TEMPLATES) if n.startswith("Monster_") and n.endswith(".json")}
    used = {m[1] for m in MONSTERS} | {sp[1] for sp in SPAWN_POINTS}
    assert monsters <= used, ("monster kinds never placed", sorted(monsters - used))
    assert {q[0] for q in QUESTS} == {KILL, CLOUD, BUILD, MASTER}, "a quest kind missing from the quest line"
    for name, _, _, _, required, *_ in CLOUDS + BUILDINGS:
        assert len({k for k, _ in required}) == len(required), (name, "asks for a kind twice")


# ---- the quest line -------------------------------------------------------------------------

# The quests in play order: kind, target, reward (kind, amount), the site the camera shows when
# the quest becomes active. Cloud quests count any cloud opened while they are active, building
# quests name a site's built-once key, master quests a master's found-once key. Each reward pays
# toward what the next step asks for. The masters (asleep on the island) come last, so the
# earlier quests play the same whether they are there or not.
KILL, CLOUD, BUILD, MASTER = 0, 1, 2, 3
QUESTS = [
    (CLOUD, 1, (STONE, 6), "Cloud North"),              # the sawmill asks for stone
    # East, west and the quarry cloud to the monster region. Clouds count only while their
    # quest is active, buildings are caught by the re-check whenever they were built: so every
    # cloud quest comes before any building quest, and no cloud can open unseen between them.
    (CLOUD, 3, (ORE, 6), "Cloud East"),
    (BUILD, "Sawmill", (OAK, 8), "Sawmill"),
    (BUILD, "Stonecutter", (PINE, 6), "Stonecutter"),  # the storage asks for pine
    (BUILD, "Smithy", (OAK, 8), "Smithy"),             # toward the second axe
    (BUILD, "Storage", (GOLD, 20), "Storage"),
    (KILL, 5, (GOLD, 25), None),                       # slimes and goblins of the wood
    (KILL, 8, (GOLD, 50), None),                       # the camp and, across the bridge, the troll
    (MASTER, "Master Woodcutter", (GOLD, 40), None),
    (MASTER, "Master Mason", (GOLD, 40), None),
]
# A few fights at a time: five of the region's monsters, about two minutes of play between two
# quests while the region's own kind is gathered; four in the crystal hollow, which has only its
# three golems. Each region's part runs a little longer than the region, so that the line never
# waits on the building quest of a site still under the next cloud.
FIGHTS = 5
GOLEM_FIGHTS = 4
# The far regions' quests, after the masters: a building quest is caught whenever its site was
# finished, so a player who built ahead loses nothing; the last asks for the lair's fights.
FAR_QUESTS = [
    # The marsh: its slimes and goblins, its three sites.
    (KILL, FIGHTS, (RESIN, 8), None),
    (BUILD, "Paper Mill", (RESIN, 10), "Paper Mill"),     # the marsh cloud asks for resin
    (KILL, FIGHTS, (PAPER, 8), None),
    (BUILD, "Amber Stall", (BOARD, 10), "Amber Stall"),
    (KILL, FIGHTS, (RESIN, 10), None),
    (BUILD, "Marsh Sawmill", (RESIN, 10), "Marsh Sawmill"),
    (KILL, FIGHTS, (BOARD, 15), None),
    (KILL, FIGHTS, (RESIN, 10), None),
    *[(KILL, FIGHTS, (GOLD, 20), None)] * 9,
    # The frost ridge: its wolves, the storage and the stonecutter.
    (KILL, FIGHTS, (IRON, 8), None),
    (BUILD, "Frost Storage", (IRON, 10), "Frost Storage"),  # the frost cloud asks for iron
    (KILL, FIGHTS, (PAPER, 10), None),
    (BUILD, "Frost Stonecutter", (IRON, 10), "Frost Stonecutter"),
    (KILL, FIGHTS, (IRON, 10), None),
    (KILL, FIGHTS, (GRANITE, 15), None),
    (KILL, FIGHTS, (IRON, 10), None),
    *[(KILL, FIGHTS, (GOLD, 20), None)] * 9,
    # The crystal hollow: its three golems, the stall and the paper mill.
    (KILL, GOLEM_FIGHTS, (AMETHYST, 8), None),
    (BUILD, "Crystal Stall", (AMETHYST, 10), "Crystal Stall"),  # the last cloud asks for amethyst
    (KILL, GOLEM_FIGHTS, (RESIN, 10), None),                    # the paper mill asks for resin
    (BUILD, "Crystal Paper Mill", (AMETHYST, 10), "Crystal Paper Mill"),
    (KILL, GOLEM_FIGHTS, (AMETHYST, 10), None),
    (KILL, GOLEM_FIGHTS, (IRON, 10), None),
    (KILL, GOLEM_FIGHTS, (AMETHYST, 10), None),
    *[(KILL, GOLEM_FIGHTS, (GOLD, 20), None)] * 6,
    # The lair: its wolves (the den sends more), the forge, the troll.
    *[(KILL, FIGHTS, (IRON, 10), None)] * 5,
    (KILL, FIGHTS, (AMETHYST, 10), None),                       # the forge asks for amethyst too
    (BUILD, "Lair Forge", (GOLD, 40), "Lair Forge"),
    (KILL, 12, (GOLD, 100), None),                              # the lair's wolves and the troll
]
QUEST_LINE_ID = 5990


def quest_line(sites):
    """The level's quest line (its panel is the game screen's, tools/make_ui_popups.py)."""
    ids = {s["name"]: s["id"] for s in sites}
    quests = []
    for kind, target, (res, amount), place in QUESTS:
        q = {"questType": kind, "reward": {"name": res, "amount": amount}}
        if kind == KILL:
            q["killMobs"] = {"mobsToKill": target}
        elif kind == CLOUD:
            q["openCloud"] = {"cloudsToOpen": target}
        elif kind == BUILD:
            assert target in ids, ("a building quest names no site of the level", target)
            q["completeBuilding"] = {"buildingName": target, "nameForDescription": f"the {target.lower()}"}
        else:
            q["findMaster"] = {"masterName": target, "nameForDescription": f"the {target[7:].lower()} master"}
        if place:
            # Glide to the site, look a moment; the trigger then glides back to the player.
            q["cameraTrigger"] = {"commandsQueue": [
                {"commandType": 0, "commandTransform": {"ref": ids[place]}, "transitionTime": 1.0},
                {"commandType": 4, "transitionTime": 1.2}]}
        quests.append(q)
    return {"id": QUEST_LINE_ID, "name": "QuestLine", "components": [
        {"type": "QuestLineManager", "fields": {"quests": quests}}]}


# ---- the masters ---------------------------------------------------------------------------
# Two masters sleep on the islands behind the clouds; woken, each runs to his workplace by a
# building of the first region and, arriving, brings what he knows: fresh trees by the sawmill,
# fresh stones by the stonecutter. Their names are the preference keys that mark them found.
# name, template, region he sleeps on, where he sleeps, his workplace (beside which building),
# the yaw he faces there, his words, what he unlocks (x, z, template).
MASTERS = [
    ("Master Woodcutter", "NPS_Master_Woodcutter", "Grove", (-29.8, -11.0), (-3.2, -2.8), -90,
     "You woke me! I am off to the sawmill, and I will plant new oaks beside it.",
     [(-1.0, -3.5, "Tree_Oak"), (-3.3, -4.5, "Tree_Oak"), (1.0, -1.5, "Tree_Oak")]),
    ("Master Mason", "NPS_Master_Mason", "Quarry", (5.5, 21.0), (24.8, -2.0), 90,
     "Ah, daylight! I will work by the stonecutter; look for fresh stone there.",
     [(23.2, -5.0, "Rock_Stone"), (25.3, -6.8, "Rock_Stone"), (22.3, -2.2, "Rock_Stone")]),
]


_gifts = []


def take_master_gifts():
    """What the masters bring, hidden until they arrive: it stands in the first region, so it is
    no part of the islands the masters sleep on."""
    out = list(_gifts)
    _gifts.clear()
    return out


def master_objects(region):
    """A region's sleeping master, his workplace marker and the trigger his arrival fires, which
    wake with the region; what the trigger switches on waits in the first region (see
    take_master_gifts)."""
    out = []
    for name, template, where, (x, z), (wx, wz), yaw, words, unlocks in MASTERS:
        if where != region:
            continue
        work_id, gift_id, holder_id = oid(), oid(), oid()
        out.append({"id": work_id, "name": f"{name} Workplace", "position": v3(wx, ground(wx, wz), wz),
                    "euler": v3(0, yaw, 0), "components": []})
        _gifts.append({"id": gift_id, "name": f"{name} Gift", "active": False, "children": [
            resource(ux, uz, t, f"{t} {name} {i + 1}") for i, (ux, uz, t) in enumerate(unlocks)]})
        out.append({"id": holder_id, "name": f"On {name} Arrival", "components": [
            {"type": "TriggerObjectSwitcher", "fields": {"activated": False,
                                                         "activateObjects": [{"ref": gift_id}]}}]})
        out.append({"template": template, "name": name, "position": v3(x, ground(x, z), z),
                    "euler": v3(0, 200, 0), "components": [{"type": "UnitAINPSModule", "fields": {
                        "NPSInfo": words, "targetPosition": {"ref": work_id},
                        "triggersAfterReturn": {"ref": holder_id}}}]})
    return out


def check_masters():
    spots = [(x, z) for s in RESOURCES.values() for x, z, _ in s]
    for name, _, region, at, work, _, _, unlocks in MASTERS:
        assert region_of(*at) == region, (name, "not on his island")
        for x, z in [at, work] + [(ux, uz) for ux, uz, _ in unlocks]:
            assert land_height(x, z) is not None, (name, "off the land at", x, z)
            for s in spots:
                assert math.dist(s, (x, z)) >= 1.8, (name, "crowded by a tree or rock at", s)


for _region in ("Grove", "Quarry"):
    REGION_EXTRAS[_region] = (lambda r: lambda: master_objects(r))(_region)


# ---- the world's life: ambience, footsteps, gates, wheels, swaying scenery -------------------
# What the level sounds and moves like. Nothing here stands in anyone's way: the zones and areas
# are trigger volumes, the props have no colliders, and the one gate opens with the cloud that
# hides it (the cloud's own cut blocks the same bridge until then).

# Ambience zones: name, loop, centre x, z, size x, z (boxes, 6 m high). Beach forest and shore
# leave a 2 m gap between them, so walking along their border does not flip the loop.
AMBIENCE_ZONES = [
    ("Shore", "surr_sea", 0, -13.75, 28, 4.5),
    ("Beach Forest", "surr_forest", 0, -2.25, 28, 14.5),
    ("Quarry", "surr_wind", 0, 20, 21, 17),
    ("Meadow", "surr_meadow", 27, -5, 14, 17),
    ("Grove", "surr_forest", -27, -5, 14, 17),
]
MONSTER_AMBIENCE_ZONES = [
    ("Monster Wood", "surr_lair", 28, 21, 21, 17),
    ("Lair", "surr_lair", 53.5, 44, 26, 15),
]
# Footstep areas besides the grass everywhere: name, sound, centre x, z, size x, z. The bridges'
# boardwalks are added from BRIDGES (see bridge_spans).
FOOTSTEP_AREAS = [
    ("Strand", "steps_sand", 0, -14, 28, 5),
    ("Quarry Rock", "steps_stone", 0, 20, 16, 12),
]
WORLD_IDS = [8000]


def world_id():
    WORLD_IDS[0] += 1
    return WORLD_IDS[0]


def trigger_box(name, x, z, sx, sz, component, y=None, height=6.0):
    y = ground(x, z) - 1.0 if y is None else y
    # Layer 11 (TagManager::LayerPlayerZone) touches only the player's layer.
    return {"name": name, "layer": 11, "position": v3(x, y + height / 2, z), "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": v3(sx, height, sz)}}, component]}


def bridge_spans():
    """Each bridge's stretch over the water between its two islands: (bridge, from t, to t)."""
    spans = []
    for bridge in BRIDGES:
        (ax, az), (bx, bz), _, _, _ = bridge
        inside = [i / 200 for i in range(201) if region_of(ax + (bx - ax) * i / 200, az + (bz - az) * i / 200) is None]
        spans.append((bridge, min(inside), max(inside)))
    return spans


def ambience_zones():
    zones = AMBIENCE_ZONES + (MONSTER_AMBIENCE_ZONES if "Lair" in ISLANDS else [])
    return [trigger_box(f"Ambience {name}", x, z, sx, sz, {"type": "PlaySurroudings", "fields": {"_nextSound": sound}})
            for name, sound, x, z, sx, sz in zones]


def footstep_areas():
    """The sand strand, the quarry's rock and a boardwalk on every bridge (the planks drawn, the
    area's sound wood)."""
    out = [trigger_box(f"Footsteps {name}", x, z, sx, sz, {"type": "CustomFootstepSound", "fields": {"soundToPlay": s}})
           for name, s, x, z, sx, sz in FOOTSTEP_AREAS]
    plank = {"r": 0.55, "g": 0.38, "b": 0.22, "a": 1}
    for i, ((bridge, t0, t1)) in enumerate(bridge_spans()):
        (ax, az), (bx, bz), half, _, _ = bridge
        length = math.hypot(bx - ax, bz - az)
        mid = (t0 + t1) / 2
        x, z = ax + (bx - ax) * mid, az + (bz - az) * mid
        along = (t1 - t0) * length
        yaw = math.degrees(math.atan2(bx - ax, bz - az))
        h = bridge_height(bridge)
        area = trigger_box(f"Footsteps Boardwalk {i + 1}", x, z, 2 * half + 0.6, along - 0.6,
                           {"type": "CustomFootstepSound", "fields": {"soundToPlay": "steps_wood"}}, y=h - 1.0, height=4.0)
        area["euler"] = v3(0, yaw, 0)
        area["children"] = [{"name": "Planks", "position": v3(0, 1.0 - 2.0 + 0.03, 0), "components": [
            {"type": "BoxShape", "fields": {"color": plank, "size": v3(2 * half - 0.2, 0.06, along + 1.0)}}]}]
        out.append(area)
    return out


def gate_of_the_wood():
    """The gate at the wood's end of the bridge from the quarry: shut while the fourth cloud hides
    the bridge, opened by the cloud's opening (its holder calls "Open", see world_triggers)."""
    bridge, _, t1 = [s for s in bridge_spans() if s[0][3:] == ("Quarry", "Beyond")][0]
    (ax, az), (bx, bz), half, _, _ = bridge
    x, z = ax + (bx - ax) * t1 + 0.3, az + (bz - az) * t1
    wood = {"r": 0.48, "g": 0.31, "b": 0.18, "a": 1}
    iron = {"r": 0.25, "g": 0.25, "b": 0.28, "a": 1}
    gate_id, blocker_id, effects_id = world_id(), world_id(), world_id()

    def leaf(side):
        return {"name": f"Leaf{'R' if side > 0 else 'L'}", "position": v3(0, 0, side * (half + 0.1)), "children": [
            {"name": "Boards", "position": v3(0, 1.0, -side * (half + 0.1) / 2), "components": [
                {"type": "BoxShape", "fields": {"color": wood, "size": v3(0.12, 1.8, half + 0.05)}}]},
            {"name": "Band", "position": v3(0, 1.4, -side * (half + 0.1) / 2), "components": [
                {"type": "BoxShape", "fields": {"color": iron, "size": v3(0.16, 0.12, half + 0.05)}}]}]}

    posts = [{"name": f"Post {i + 1}", "position": v3(0, 1.1, s * (half + 0.25)), "components": [
        {"type": "BoxShape", "fields": {"color": wood, "size": v3(0.3, 2.2, 0.3)}}]} for i, s in enumerate((-1, 1))]
    return {"name": "Gate Of The Wood", "position": v3(x, bridge_height(bridge), z), "components": [
        {"type": "Animator", "fields": {"controller": "Gate"}},
        {"type": "AO_Gate", "id": gate_id, "fields": {
            "gateCollider": {"ref": blocker_id}, "effectsPosition": {"ref": effects_id},
            "openEffect": {"template": "Effect_BuildingUpgrade"}}}],
        "children": posts + [leaf(1), leaf(-1),
                             {"id": blocker_id, "name": "Blocker", "components": [
                                 {"type": "NavMeshCut", "fields": {"center": v3(0, 1.0, 0), "width": 0.6,
                                                                    "depth": 2 * half + 0.8, "height": 3.0}}]},
                             {"id": effects_id, "name": "EffectsPosition", "position": v3(0, 1.0, 0)}]}


# The mills' wheels: the building, where the wheel stands (x, z) and the yaw of its axle.
MILL_WHEELS = [("Sawmill", (-6.0, -3.2), 90), ("Stonecutter", (27.5, -0.6), 90)]


def mill_wheel(building, x, z, yaw, site_ids):
    """A wheel on a frame behind a mill, turning while the mill is in service."""
    wood = {"r": 0.50, "g": 0.34, "b": 0.20, "a": 1}
    dark = {"r": 0.36, "g": 0.24, "b": 0.14, "a": 1}
    wheel_id = world_id()
    spokes = [{"name": f"Spoke {i + 1}", "euler": v3(a, 0, 0), "components": [
        {"type": "BoxShape", "fields": {"color": dark, "size": v3(0.1, 1.5, 0.12)}}]} for i, a in enumerate((0, 60, 120))]
    rim = {"name": "Rim", "euler": v3(0, 0, 90), "components": [
        {"type": "CylinderShape", "fields": {"color": wood, "radius": 0.8, "height": 0.18, "segments": 14}}]}
    return {"name": f"{building} Wheel", "position": v3(x, ground(x, z), z), "euler": v3(0, yaw, 0), "components": [
        {"type": "FactoryWheels", "fields": {"factory": {"ref": site_ids[building]}, "wheels": [{"ref": wheel_id}],
                                             "speed": 1}}],
        "children": [
            {"name": f"Stand {i + 1}", "position": v3(s * 0.2, 0.5, 0), "components": [
                {"type": "BoxShape", "fields": {"color": dark, "size": v3(0.08, 1.0, 0.16)}}]} for i, s in enumerate((-1, 1))
        ] + [{"name": "Axle", "position": v3(0, 1.0, 0), "components": [
            {"type": "Animator", "fields": {"controller": "Wheel"}}, {"type": "AO_Wheel", "id": wheel_id}],
            "children": [{"name": "Turn", "children": [rim] + spokes}]}]}


# Swaying scenery, each group started by an OffsetAnimation one piece after another, from a
# start delay of its own (seeded, so every run sways alike): (group, controller, pieces (x, z)).
SWAYING = [
    ("Strand Flags", "Flag", [(-5.0, -13.2), (-1.5, -13.9), (2.5, -13.9), (5.5, -12.8)]),
    ("Beach Bushes", "Sway", [(-11.0, -5.0), (11.5, -3.0), (9.0, 2.5), (-7.5, 2.0)]),
    ("Meadow Bushes", "Sway", [(22.5, -3.0), (31.5, -8.5), (28.0, 1.8)]),
    ("Grove Bushes", "Sway", [(-22.5, -3.0), (-31.5, -8.0), (-28.0, 1.8)]),
]


def swaying_groups():
    order = random.Random(29)
    out = []
    for group, controller, spots in SWAYING:
        pieces = []
        for i, (x, z) in enumerate(spots):
            if controller == "Flag":
                pole = {"name": "Pole", "position": v3(0, 1.2, 0), "components": [
                    {"type": "CylinderShape", "fields": {"color": {"r": 0.45, "g": 0.32, "b": 0.2, "a": 1},
                                                         "radius": 0.05, "height": 2.4, "segments": 8}}]}
                cloth = {"name": "Cloth", "position": v3(0, 2.15, 0), "components": [
                    {"type": "Animator", "fields": {"controller": "Flag"}}], "children": [
                    {"name": "Pennant", "position": v3(0.35, 0, 0), "components": [
                        {"type": "BoxShape", "fields": {"color": {"r": 0.95, "g": 0.35 + 0.15 * (i % 2), "b": 0.25, "a": 1},
                                                        "size": v3(0.7, 0.4, 0.03)}}]}]}
                pieces.append({"name": f"Flag {i + 1}", "position": v3(x, ground(x, z), z), "children": [pole, cloth]})
            else:
                leaves = {"r": 0.30 + 0.03 * (i % 3), "g": 0.58 + 0.04 * (i % 2), "b": 0.26, "a": 1}
                crown = {"name": "Crown", "components": [{"type": "Animator", "fields": {"controller": "Sway"}}],
                         "children": [{"name": "Leaves", "position": v3(0, 0.45, 0), "components": [
                             {"type": "SphereShape", "fields": {"color": leaves, "radius": 0.5, "segments": 8}}]}]}
                pieces.append({"name": f"Bush {i + 1}", "position": v3(x, ground(x, z), z), "children": [crown]})
        out.append({"name": group, "components": [{"type": "OffsetAnimation", "fields": {
            "startDelay": round(order.uniform(0.1, 0.8), 2), "delay": round(order.uniform(0.3, 0.7), 2)}}],
            "children": pieces})
    return out


def world_objects(sites, holders):
    """The level's ambience zones, footstep areas, the wood's gate, the mills' wheels and the
    swaying scenery; wires the gate's opening into the holder of the fourth cloud."""
    check_world()
    WORLD_IDS[0] = 8000
    site_ids = {s["name"]: s["id"] for s in sites}
    gate = gate_of_the_wood()
    gate_component = gate["components"][1]["id"]
    for h in holders:
        if h["name"] == f"On {CLOUDS[3][0]} Open":
            h["components"].append({"type": "TriggerCustomEvent", "fields": {
                "activated": False, "CustomFunctions": {"calls": [{"target": {"ref": gate_component}, "method": "Open"}]}}})
    wheels = [mill_wheel(b, x, z, yaw, site_ids) for b, (x, z), yaw in MILL_WHEELS]
    return [{"name": "Ambience Zones", "children": ambience_zones()},
            {"name": "Footstep Areas", "children": footstep_areas()},
            gate, {"name": "Mill Wheels", "children": wheels}, {"name": "Scenery", "children": swaying_groups()}]


def world_animators():
    """The controllers of the world's moving props, by file name (data/animators/)."""
    def rot(path, *keys):
        return {"path": path, "property": 1, "keys": [{"time": t, "value": v3(*e)} for t, e in keys]}

    # "Shut" holds the leaves closed from the start; "Close" swings them shut from open.
    gate = {"parameters": [], "layers": [{"name": "Base", "defaultState": "Shut", "defaultWeight": 1, "states": [
        {"name": "Shut", "length": 1.0, "curves": [rot("LeafR", (0, (0, 0, 0))), rot("LeafL", (0, (0, 0, 0)))]},
        {"name": "Close", "length": 1.0, "curves": [rot("LeafR", (0, (0, 100, 0)), (1, (0, 0, 0))),
                                                     rot("LeafL", (0, (0, -100, 0)), (1, (0, 0, 0)))]},
        {"name": "Open", "length": 1.5, "curves": [rot("LeafR", (0, (0, 0, 0)), (1, (0, 100, 0))),
                                                    rot("LeafL", (0, (0, 0, 0)), (1, (0, -100, 0)))]}]}]}
    spin = lambda sign: [rot("Turn", (0, (0, 0, 0)), (0.5, (sign * 180, 0, 0)), (1, (sign * 360, 0, 0)))]  # noqa: E731
    wheel = {"parameters": [{"name": "Speed", "type": 2, "defaultFloat": 1}], "layers": [
        {"name": "Base", "defaultState": "Default", "defaultWeight": 1, "states": [
            {"name": "Default", "length": 1, "loop": True, "curves": []},
            {"name": "RotateForward", "length": 4, "loop": True, "speedParameter": "Speed", "curves": spin(1)},
            {"name": "RotateBackward", "length": 4, "loop": True, "speedParameter": "Speed", "curves": spin(-1)}]}]}
    sway = {"parameters": [], "layers": [{"name": "Base", "defaultState": "Idle", "defaultWeight": 1, "states": [
        {"name": "Idle", "length": 3.2, "loop": True, "curves": [
            rot("", (0, (0, 0, -4)), (0.5, (2, 0, 4)), (1, (0, 0, -4)))]}]}]}
    flag = {"parameters": [], "layers": [{"name": "Base", "defaultState": "Wave", "defaultWeight": 1, "states": [
        {"name": "Wave", "length": 1.4, "loop": True, "curves": [
            rot("", (0, (0, -12, 0)), (0.25, (0, 6, 3)), (0.5, (0, 14, 0)), (0.75, (0, 4, -3)), (1, (0, -12, 0)))]}]}]}
    return {"Gate": gate, "Wheel": wheel, "Sway": sway, "Flag": flag}


def check_world():
    """Guards of the world's life: every island's trees and rocks under an ambience zone, the
    zones apart, every bridge with a stretch over the water for its boardwalk."""
    zones = AMBIENCE_ZONES + (MONSTER_AMBIENCE_ZONES if "Lair" in ISLANDS else [])

    def inside(box, x, z, margin=0.0):
        _, _, bx, bz, sx, sz = box
        return abs(x - bx) <= sx / 2 - margin and abs(z - bz) <= sz / 2 - margin

    for name in ISLANDS:
        for spot in [(x, z) for s in RESOURCES.values() for x, z, _ in s if region_of(x, z) == name]:
            # within a metre: in the gap between the beach's two zones the loop stays as it was
            assert any(inside(b, *spot, margin=-1.0) for b in zones), (name, "has ground under no ambience zone", spot)
    for i, a in enumerate(zones):
        for b in zones[i + 1:]:
            apart_x = abs(a[2] - b[2]) >= (a[4] + b[4]) / 2
            apart_z = abs(a[3] - b[3]) >= (a[5] + b[5]) / 2
            assert apart_x or apart_z, ("ambience zones overlap", a[0], b[0])
    for bridge, t0, t1 in bridge_spans():
        assert t1 > t0, ("a bridge with no stretch over the water", bridge)
