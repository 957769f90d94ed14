#!/usr/bin/env python3
"""Writes the rewards lying in the level and the buffs they offer:
  data/templates/Chest_Ground.json     a ground chest (ResourceGroundPack): a low-poly chest on a
                                       gold ring; standing on the ring a moment opens its popup
  data/templates/Booster.json          a booster (PickableBuff): a glowing crystal on a stone plinth
  data/templates/Buff_<Name>.json      the catalog of buffs (UnitBuffScriptable), one per file
A placement sets a chest's contents (its InventoryModule) and whether it is free, and a
booster's buff. Deterministic; run again after changing it:  tools/make_reward_objects.py
"""
import make_building_templates as t

# The buffs boosters offer: name, icon, seconds, bonus kind (0 absolute, 1 multiplier), combat
# bonus, gathering bonus, effects.
BUFFS = [
    ("Lumberjack", "\U0001FA93", 60, 1, {}, {"gatherTreeSpeed": 0.5, "gatherTreeDamage": 0.5}, {"toolFireEffect": True}),
    ("Stonebreaker", "\u26CF\uFE0F", 60, 1, {}, {"gatherStoneSpeed": 0.5, "gatherStoneDamage": 0.5},
     {"toolFireEffect": True}),
    ("Strength", "\U0001F4AA", 90, 1, {"attackDamage": 0.3, "attackSpeed": 0.2}, {}, {"weaponFireEffect": True}),
    ("Swiftness", "\U0001F45F", 60, 1, {"movementSpeed": 0.25}, {}, {}),
]


def buff(name, icon, seconds, kind, combat, gather, effects):
    return {"object": t.obj(f"Buff_{name}", [t.comp("UnitBuffScriptable", buffData={
        "name": name, "timeType": 0, "timeDefault": seconds, "timeLeft": seconds, "bonusType": kind,
        "stackType": 0, "bonusStats": combat, "bonusStatsGather": gather, "icon": icon, "buffEffects": effects})])}


def zone(root_id, ring, top):
    """The ring on the ground the player stands on; entering arms the object's trigger (it fires
    after the trigger's timer), leaving disarms it."""
    marking = t.shape("Model", "CylinderShape", (0, 0.04, 0), radius=1.05, height=0.08, segments=24,
                      color=ring, topColor=top, castShadows=False)
    trigger = t.obj("Trigger", [t.comp("BoxCollider", isTrigger=True, size=t.v3(2.4, 2, 2.4), center=t.v3(0, 1, 0))],
                    tag="TriggerZone")
    fields = dict(onEnterActivateTriggers=[{"ref": root_id}], onExitDeactivateTriggers=[{"ref": root_id}])
    return t.obj("TriggerZoneCore", children=[marking, trigger]), t.comp("TriggerZone", **fields)


def chest():
    t._ids[0] = 0
    root_id = 9500
    wood, dark, gold = t.col(0.62, 0.38, 0.18), t.col(0.42, 0.24, 0.12), t.col(0.98, 0.80, 0.25)
    model = t.obj("PackCore", children=[
        t.box("Body", (0.9, 0.5, 0.6), wood, (0, 0.25, 0), topColor=t.col(0.70, 0.45, 0.22)),
        t.shape("Lid", "CylinderShape", (0, 0.5, 0), euler=(0, 0, 90), radius=0.3, height=0.9, segments=10,
                color=dark, topColor=wood),
        t.box("Band Left", (0.08, 0.56, 0.64), gold, (-0.3, 0.28, 0)),
        t.box("Band Right", (0.08, 0.56, 0.64), gold, (0.3, 0.28, 0)),
        t.box("Lock", (0.16, 0.2, 0.06), gold, (0, 0.42, -0.32)),
        t.shape("Glow", "SphereShape", (0, 0.95, 0), radius=0.14, segments=10, color=t.col(1.0, 0.93, 0.45, 0.8),
                castShadows=False),
    ])
    core, trigger_zone = zone(root_id, t.col(1.0, 0.80, 0.30, 0.75), t.col(1.0, 0.92, 0.55, 0.75))
    return {"object": t.obj("Chest_Ground", [
        t.comp("Rigidbody"), trigger_zone,
        t.comp("InventoryModule", resourceStore={"resourcesList": []}),
        t.comp("ResourceObjectStatusBarModule"),
        t.comp("ResourceGroundPack", activated=False, timerDefault=0.5, timerCurrent=0.5,
               chestPopup={"template": "UI_PopupChest"}, isFree=True)],
        [core, model], tag="ResourcePack", id_=root_id)}


def booster():
    t._ids[0] = 0
    root_id = 9600
    stone, crystal, glow = t.col(0.55, 0.55, 0.6), t.col(0.35, 0.75, 1.0, 0.9), t.col(0.75, 0.95, 1.0, 0.9)
    model = t.obj("BuffCore", children=[
        t.shape("Plinth", "CylinderShape", (0, 0.15, 0), radius=0.45, height=0.3, segments=8, color=stone,
                topColor=t.col(0.68, 0.68, 0.72)),
        t.shape("Crystal Low", "ConeShape", (0, 0.7, 0), euler=(180, 0, 0), radius=0.28, height=0.5, segments=6,
                color=crystal),
        t.shape("Crystal High", "ConeShape", (0, 0.7, 0), radius=0.28, height=0.6, segments=6, color=glow),
        t.shape("Spark", "SphereShape", (0, 1.45, 0), radius=0.1, segments=8, color=t.col(1, 1, 0.8, 0.9),
                castShadows=False),
    ])
    core, trigger_zone = zone(root_id, t.col(0.35, 0.75, 1.0, 0.7), t.col(0.7, 0.92, 1.0, 0.7))
    return {"object": t.obj("Booster", [
        t.comp("Rigidbody"), trigger_zone,
        t.comp("PickableBuff", activated=False, timerDefault=0.5, timerCurrent=0.5,
               templatePopupBooster={"template": "UI_PopupBooster"}, buffIsFree=True,
               unitBuff={"template": "Buff_Lumberjack"})],
        [core, model], tag="PickableBuff", id_=root_id)}


def main():
    for b in BUFFS:
        t.write(f"Buff_{b[0]}", buff(*b))
    t.write("Chest_Ground", chest())
    t.write("Booster", booster())


if __name__ == "__main__":
    main()
