#!/usr/bin/env python3
"""Writes the cards (shown to the player as artifacts) and their window:
  data/templates/Card_Drop.json                 the card a monster drops (LootCards): a trigger
                                                the player walks into; its look is chosen when
                                                it appears
  data/templates/Card_Look_<type>_<tier>.json   the looks: a floating card in the tier's colour
                                                (common grey, rare blue, legendary gold, epic
                                                purple) with the type's emblem (a sword for
                                                damage, a burst star for critical damage, a gear
                                                for income, a chest for rewards)
  data/templates/Card_Burst_<tier>.json         the burst when a card is collected
  data/templates/UI_Root.json                   (the game screen's copy gets the HUD button with
                                                its badge and hint, and "CardsWindow", the
                                                full-screen window with one row per type, is put
                                                in or replaced)
And the level's card keeper, placed by make_level_scenes.py:  keeper()
Deterministic; run again after changing it:  tools/make_cards.py
"""
import json
import math
import os

import make_building_templates as t

TYPES = ["dmg", "critdmg", "resincome", "rewards"]
TIERS = ["common", "rare", "legendary", "epic"]
# What each type is called in the window and its icon there.
TYPE_TITLES = ["DAMAGE", "CRIT DAMAGE", "INCOME", "REWARDS"]
TYPE_ICONS = ["\u2694\uFE0F", "\U0001F4A5", "\u2699\uFE0F", "\U0001F381"]
TIER_TITLES = ["COMMON", "RARE", "LEGENDARY", "EPIC"]
TIER_COLOURS = [(0.62, 0.64, 0.68), (0.25, 0.55, 0.95), (0.98, 0.68, 0.15), (0.66, 0.36, 0.96)]

# The card rules of the main level. Base percentage per tier; cards spent per stage (five
# stages, so a tier goes up to six times its base); how strongly a monster's tier (1 for an
# ordinary one) pushes the tier roll toward the rarer tiers.
BASE_BUFF = [5, 10, 20, 40]
CARDS_TO_UPGRADE = [2, 4, 6, 10, 15]
MOB_TIER_LOOT_COEF = 40


def shade(c, f, a=1.0):
    return t.col(min(1.0, c[0] * f), min(1.0, c[1] * f), min(1.0, c[2] * f), a)


# ---- the card objects -------------------------------------------------------------------------

def emblem(kind):
    """The type's emblem, as thin parts poking out of both faces of the card."""
    d = 0.09  # deeper than the card, so it shows on both faces
    if kind == "dmg":
        steel, grip = t.col(0.88, 0.9, 0.95), t.col(0.45, 0.28, 0.14)
        return [t.box("Blade", (0.07, 0.42, d), steel, (0, 0.06, 0)),
                t.box("Guard", (0.26, 0.05, d), t.col(0.95, 0.8, 0.3), (0, -0.16, 0)),
                t.box("Grip", (0.05, 0.12, d), grip, (0, -0.24, 0)),
                t.shape("Pommel", "SphereShape", (0, -0.31, 0), radius=0.04, segments=8, color=t.col(0.95, 0.8, 0.3))]
    if kind == "critdmg":
        hot = t.col(1.0, 0.85, 0.2)
        rays = [t.box(f"Ray {i}", (0.07, 0.4, d), hot, (0, 0, 0), euler=(0, 0, 36 * i)) for i in range(5)]
        return rays + [t.shape("Core", "SphereShape", (0, 0, 0), radius=0.09, segments=10, color=t.col(1.0, 0.4, 0.15))]
    if kind == "resincome":
        bronze = t.col(0.85, 0.6, 0.3)
        teeth = [t.box(f"Tooth {i}", (0.07, 0.07, d), bronze,
                       (0.17 * math.sin(math.radians(45 * i)), 0.17 * math.cos(math.radians(45 * i)), 0),
                       euler=(0, 0, -45 * i)) for i in range(8)]
        return teeth + [
            t.shape("Wheel", "CylinderShape", (0, 0, 0), euler=(90, 0, 0), radius=0.15, height=d, segments=16,
                    color=bronze),
            t.shape("Hub", "CylinderShape", (0, 0, 0), euler=(90, 0, 0), radius=0.05, height=d + 0.01, segments=10,
                    color=t.col(0.35, 0.25, 0.15))]
    wood, dark, gold = t.col(0.62, 0.38, 0.18), t.col(0.42, 0.24, 0.12), t.col(0.98, 0.8, 0.25)
    return [t.box("Chest", (0.32, 0.18, d), wood, (0, -0.06, 0)),
            t.box("Lid", (0.34, 0.09, d + 0.005), dark, (0, 0.08, 0)),
            t.box("Band", (0.05, 0.28, d + 0.01), gold, (0, 0.0, 0)),
            t.box("Lock", (0.08, 0.07, d + 0.02), gold, (0, -0.01, 0))]


def look(kind, tier):
    c = TIER_COLOURS[tier]
    card = [
        t.box("Frame", (0.62, 0.84, 0.04), shade(c, 0.6), (0, 0, 0)),
        t.box("Face", (0.54, 0.76, 0.06), shade(c, 1.0), (0, 0, 0)),
        t.box("Shine", (0.5, 0.1, 0.065), shade(c, 1.35), (0, 0.3, 0)),
    ]
    # Rarer cards wear corner gems.
    for i in range(tier):
        x = -0.2 + 0.2 * i
        card.append(t.shape(f"Gem {i + 1}", "SphereShape", (x, -0.33, 0), radius=0.035, segments=8,
                            color=t.col(1, 1, 1)))
    t._ids[0] = 0
    return {"object": t.obj(f"Card_Look_{kind}_{TIERS[tier]}", children=[
        t.obj("Card", children=card + emblem(kind), pos=(0, 0.45, 0), scale=(1.7, 1.7, 1.7))])}


def burst(tier):
    c = TIER_COLOURS[tier]
    rings = [t.shape(f"Ring {i}", "CylinderShape", (0, 0.1 + 0.3 * i, 0), radius=0.6 + 0.35 * i, height=0.04,
                     segments=20, color=shade(c, 1.2, 0.8), castShadows=False) for i in range(2 + tier // 2)]
    sparks = [t.shape(f"Spark {i}", "SphereShape",
                      (0.5 * math.sin(math.radians(60 * i)), 0.8 + 0.15 * (i % 2), 0.5 * math.cos(math.radians(60 * i))),
                      radius=0.08, segments=8, color=shade(c, 1.4), castShadows=False) for i in range(6)]
    return {"object": t.obj(f"Card_Burst_{TIERS[tier]}", [t.comp("DestroyThis")], rings + sparks)}


def drop():
    looks = {field: [{"template": f"Card_Look_{kind}_{tier}"} for tier in TIERS]
             for field, kind in zip(["artsOne", "artsTwo", "artsThree", "artsFour"], TYPES)}
    return {"object": t.obj("Card", [
        t.comp("Rigidbody"),
        t.comp("SphereCollider", isTrigger=True, radius=0.9),
        t.comp("LootCards", explosionVfx=[{"template": f"Card_Burst_{tier}"} for tier in TIERS], **looks)])}


def keeper():
    """The level's card keeper (make_level_scenes.py places it in the main level)."""
    return {"name": "Cards", "components": [{"type": "Cards", "fields": {
        "cardTemplate": {"template": "Card_Drop"}, "baseBuff": BASE_BUFF,
        "cardsAmountToUpgrade": CARDS_TO_UPGRADE, "mobTierLootCoef": MOB_TIER_LOOT_COEF}}]}


# ---- the window -------------------------------------------------------------------------------

IDS = 93000
# The game screen's id in the interface root.
SCREEN_GAME = 5
# The interface root's canvas order: above the character choice's (5).
CANVAS_ORDER = 6


def hud_button(ids):
    """The HUD button (hidden until the first card) with its badge and the hint arrow."""
    button, image, badge, hint = ids["button"], t.oid(), ids["badge"], ids["hint"]
    return t.obj("CardsButton", [
        t.rect((0, 0), (88, 88), anchor=(0, 0), pivot=(0, 0)),
        {"type": "Image", "id": image, "fields": {"color": t.col(0.35, 0.2, 0.55, 0.92), "cornerRadius": 24,
                                                  "raycastTarget": True}},
        {"type": "Button", "id": button, "fields": {"targetGraphic": {"ref": image}}}], [
        t.icon("Icon", "\U0001F0CF", (0, 0), size=56, anchor=(0.5, 0.5), pivot=(0.5, 0.5)),
        t.obj("UpgradeSignal", [t.rect((6, 6), (34, 34), anchor=(1, 1), pivot=(1, 1)),
                                t.comp("Image", color=t.col(0.95, 0.2, 0.2), cornerRadius=17, raycastTarget=False)],
              [t.text("Text", "!", (0, 0), (34, 34), font=24, anchor=(0.5, 0.5), pivot=(0.5, 0.5))],
              active=False, id_=badge),
        t.obj("ArrowHint", [t.rect((96, 0), (120, 88), anchor=(0, 0.5), pivot=(0, 0.5))], [
            t.icon("Arrow", "\u2B05\uFE0F", (0, 0), size=48, anchor=(0, 0.5), pivot=(0, 0.5)),
            t.text("Text", "NEW!", (52, 0), (70, 40), font=24, color=t.col(1.0, 0.9, 0.4), anchor=(0, 0.5),
                   pivot=(0, 0.5))], active=False, id_=hint),
    ], active=False, id_=button + 1)


def tier_slot(kind_index, tier, x, refs):
    c = TIER_COLOURS[tier]
    marker, buff, amount, up, up_text = t.oid(), t.oid(), t.oid(), t.oid(), t.oid()
    refs["markers"][kind_index].append({"ref": marker})
    refs["buffs"][kind_index].append({"ref": buff})
    refs["amounts"][kind_index].append({"ref": amount})
    refs["buttons"][kind_index].append({"ref": up})
    slot = t.obj(f"Tier {TIER_TITLES[tier].title()}", [
        t.rect((x, -56), (160, 196), anchor=(0, 1), pivot=(0, 1)),
        t.comp("Image", color=t.col(0.16, 0.16, 0.2, 0.95), cornerRadius=18, raycastTarget=False)], [
        t.icon("Lock", "\U0001F512", (10, -80), size=24, anchor=(0, 1), pivot=(0, 1)),
        t.obj("Unlocked", [t.rect((0, 0), (0, 0), stretch=True),
                           {"type": "Image", "id": marker, "fields": {"color": shade(c, 0.75, 1.0), "cornerRadius": 18,
                                                                      "raycastTarget": False}}],
              [t.obj("Band", [t.rect((0, 0), (160, 34), anchor=(0.5, 1), pivot=(0.5, 1)),
                              t.comp("Image", color=shade(c, 1.1), cornerRadius=18, raycastTarget=False)])],
              active=False),
        t.text("Tier", TIER_TITLES[tier], (0, -6), (156, 24), font=18),
        t.text("Buff", "+0%", (0, -40), (156, 30), font=19, id_=buff),
        t.text("Amount", "0 / 0", (0, -78), (156, 30), font=24, id_=amount, color=t.col(1.0, 0.95, 0.8)),
        t.button("Upgrade", "UPGRADE", t.col(0.3, 0.72, 0.35), (0, -136), (140, 48), up, up_text),
    ])
    # A button that cannot pay yet looks greyed out, not just a shade darker.
    upgrade = slot["children"][-1]
    for c in upgrade["components"]:
        if c["type"] == "Button":
            c["fields"]["disabledColor"] = t.col(0.42, 0.42, 0.45, 0.7)
    return slot


def type_row(kind_index, y, refs):
    total_obj, total = t.oid(), t.oid()
    refs["totals_obj"].append({"ref": total_obj})
    refs["totals"].append({"ref": total})
    slots = [tier_slot(kind_index, tier, 8 + tier * 170, refs) for tier in range(4)]
    header = [
        t.icon("Icon", TYPE_ICONS[kind_index], (12, -6), size=40, anchor=(0, 1), pivot=(0, 1)),
        t.text("Title", TYPE_TITLES[kind_index], (62, -10), (300, 34), font=26, align=3, anchor=(0, 1), pivot=(0, 1)),
        t.obj("Total", [t.rect((-12, -8), (150, 38), anchor=(1, 1), pivot=(1, 1)),
                        {"type": "Image", "id": total_obj, "fields": {"color": t.col(1, 1, 1, 0.12), "cornerRadius": 18,
                                                                      "raycastTarget": False}}],
              [t.text("Text", "+0%", (0, 0), (150, 38), font=26, id_=total, color=t.col(1.0, 0.88, 0.4),
                      anchor=(0.5, 0.5), pivot=(0.5, 0.5))]),
    ]
    return t.obj(f"Row {TYPE_TITLES[kind_index].title()}", [
        t.rect((0, y), (688, 262), anchor=(0.5, 1), pivot=(0.5, 1)),
        t.comp("Image", color=t.col(0.1, 0.1, 0.16, 0.9), cornerRadius=24, raycastTarget=False)], header + slots)


def window(ids):
    refs = {"markers": [[] for _ in TYPES], "buffs": [[] for _ in TYPES], "amounts": [[] for _ in TYPES],
            "buttons": [[] for _ in TYPES], "totals_obj": [], "totals": []}
    canvas, arts, close, close_text = ids["canvas"], ids["arts"], t.oid(), t.oid()
    rows = [type_row(i, -120 - 276 * i, refs) for i in range(4)]
    panel = t.obj("ArtsWindow", [t.rect((0, 0), (0, 0), stretch=True)], [
        t.text("Title", "ARTIFACTS", (0, -36), (500, 56), font=44, color=t.col(1.0, 0.88, 0.4)),
        t.text("Hint", "Collect cards from monsters; spend them to upgrade.", (0, -84), (680, 30), font=20,
               bold=False, color=t.col(0.85, 0.88, 0.95)),
        t.button("ButtonClose", "\u2715", t.col(0.8, 0.3, 0.3), (-20, -24), (72, 72), close, close_text),
        *rows], active=False, id_=arts)
    # The close button sits in the top right corner.
    for c in panel["children"][2]["components"]:
        if c["type"] == "RectTransform":
            c["fields"].update(anchorMin=t.v2(1, 1), anchorMax=t.v2(1, 1), pivot=t.v2(1, 1))
    backdrop = t.obj("CameraCanvas", [t.rect((0, 0), (0, 0), stretch=True),
                                      t.comp("Image", color=t.col(0.04, 0.03, 0.08, 0.94), raycastTarget=True),
                                      t.comp("WorldUICover")],
                     [panel], active=False, id_=canvas)
    names = ["first", "second", "therd", "fourth"]
    fields = {"cardWindowBtn": {"ref": ids["button"] + 1}, "CameraCanvas": {"ref": canvas}, "ArtsWindow": {"ref": arts},
              "otherUI": {"ref": SCREEN_GAME}, "upgradeSignal": {"ref": ids["badge"]}, "arrowHint": {"ref": ids["hint"]},
              "fullTypeBuffObject": refs["totals_obj"], "fullTypeBuffText": refs["totals"],
              "buttonClose": {"ref": close}}
    for i, n in enumerate(names):
        fields[f"{n}SignalTypeTierBtn"] = refs["markers"][i]
        fields[f"{n}TypeTierBuffText"] = refs["buffs"][i]
        fields[f"{n}TypeTierCardsAmountText"] = refs["amounts"][i]
        fields[f"upgrade{n.title()}TypeTierBtn"] = refs["buttons"][i]
    return t.obj("CardsWindow", [t.rect((0, 0), (0, 0), stretch=True), t.comp("CardsUI", **fields)], [backdrop])


def put_root(hud, win):
    """Into the interface root: the HUD button joins the game screen (a child added to its copy,
    in the place of the screen's bottom-left cards container, which the screen then shows and
    hides with the rest of the HUD), and the window goes in after the flying texts, so it covers
    the whole interface (the joystick, the HUD, world popups and flying texts) but not the
    pausing popups above it."""
    path = os.path.join(t.ROOT, "UI_Root.json")
    with open(path) as f:
        doc = json.load(f)
    children = doc["object"]["children"]
    screen = next(c for c in children if c.get("template") == "UI_ScreenGame")
    container = t.obj("CardsButtonContainer", [
        t.rect((16, 300), (200, 88), anchor=(0, 0), pivot=(0, 0))], [hud], id_=IDS)
    screen["components"] = [{"type": "UIScreenGame", "fields": {"cardsContainer": {"ref": IDS}}}]
    screen["children"] = [container]
    children[:] = [c for c in children if c.get("name") != "CardsWindow"]
    at = next(i for i, c in enumerate(children) if c.get("name") == "FlyingTexts") + 1
    children.insert(at, win)
    # The interface is drawn over the character choice's canvas (order 5), so that the open
    # window covers that canvas's HUD button too. The choice hides the interface while its own
    # window is open, so that window still shows.
    for c in doc["object"]["components"]:
        if c["type"] == "Canvas":
            c.setdefault("fields", {})["sortingOrder"] = CANVAS_ORDER
    t.write("UI_Root", doc)


def main():
    for kind in TYPES:
        for tier in range(4):
            t.write(f"Card_Look_{kind}_{TIERS[tier]}", look(kind, tier))
    for tier in range(4):
        t.write(f"Card_Burst_{TIERS[tier]}", burst(tier))
    t.write("Card_Drop", drop())
    t._ids[0] = IDS
    ids = {"button": t.oid(), "badge": 0, "hint": 0, "canvas": 0, "arts": 0}
    t.oid()  # the button's object id (ids["button"] + 1)
    for k in ("badge", "hint", "canvas", "arts"):
        ids[k] = t.oid()
    hud = hud_button(ids)
    put_root(hud, window(ids))


if __name__ == "__main__":
    main()
