#!/usr/bin/env python3
"""Writes the one-time tooltip popups of the player:
  data/templates/UI_PopupNewResource.json   a hit that does (almost) nothing: a better tool is needed
  data/templates/UI_PopupFirstDeath.json    the first death: the character comes back at the start
Each is a pausing screen popup (UIPopupMessage) with a title, a line of text and an OK button.
  data/templates/UI_PopupChooseSkill.json   the level-up skill choice: three skill cards to tap
                                            and a button for new cards (a rewarded ad)
And the reward popups and their places in the interface:
  data/templates/UI_PopupChest.json         a ground chest: its contents, free or for an ad
  data/templates/UI_PopupBooster.json       a booster: a timed buff, free or for an ad
  data/templates/UI_PopupCustomInfo.json    a general information card
  data/templates/UI_WPopupItemUpgrade.json  an item upgrade station's world popup, and its row
  data/templates/UI_WPopupItemUpgradeItem.json  (icon, name, level, bonus lines, price, buy / free)
  data/templates/UI_PopupPause.json         the pause panel: resume, sound and vibration toggles
                                            (ON/OFF), the character choice
  data/templates/UI_ScreenGame.json         (its "BoostTab", the buff strip, "QuestArea", the
                                            quest panel and its hint, and "ButtonPause", the
                                            pause button at the top right, are put in or replaced)
  data/templates/UI_Root.json               (its "RateUs" prompt is put in or replaced)
  data/templates/UI_ResourcesTab.json       (the HUD's resource column is given its longest length)
Deterministic; run again after changing it:  tools/make_ui_popups.py
"""
import json
import os

import choose_player
import make_building_templates as t


def message(name, emoji, title, body, accent):
    """A centred card: an icon, the title, the explanation and a button that closes it."""
    t._ids[0] = 500
    close, close_text = t.oid(), t.oid()
    card = t.panel("Card", t.col(0.08, 0.12, 0.2, 0.94), (0, 0), (600, 460), radius=32, raycast=True,
                   anchor=(0.5, 0.5), pivot=(0.5, 0.5), children=[
        t.icon("Icon", emoji, (0, -28), size=96),
        t.text("Title", title, (0, -136), (560, 56), font=38),
        t.obj("Body", [t.rect((0, -200), (540, 140)),
                       {"type": "Text", "fields": {"text": body, "fontSize": 28, "alignment": 1,
                                                   "color": t.col(0.9, 0.95, 1), "fontStyle": 0, "wrap": True,
                                                   "raycastTarget": False}}]),
        t.button("ButtonClose", "OK", accent, (0, -364), (240, 76), close, close_text),
    ])
    # The popup covers the screen (a dim backdrop that also keeps taps off the game).
    root = t.obj(name, [t.rect((0, 0), (0, 0), stretch=True),
                        t.comp("Image", color=t.col(0, 0, 0, 0.45), raycastTarget=True),
                        t.comp("UIPopupMessage", buttonClose={"ref": close})], [card])
    return {"object": root}


def skill_card(name, y, ids):
    """One card of the skill choice, a button as a whole: the icon at the left, name and tooltip
    beside it, the amount it adds at the right with the player's current bonus under it."""
    image = t.oid()
    card = t.obj(name, [t.rect((0, y), (600, 190)),
                        {"type": "Image", "id": image,
                         "fields": {"color": t.col(0.16, 0.23, 0.36), "cornerRadius": 26, "raycastTarget": True}},
                        {"type": "Button", "id": ids["button"], "fields": {"targetGraphic": {"ref": image}}},
                        {"type": "UIPopupChooseSkillItem", "id": ids["card"], "fields": {
                            "imageSkillIcon": {"ref": ids["icon"]}, "buttonSkill": {"ref": ids["button"]},
                            "textSkillName": {"ref": ids["name"]}, "textSkillTooltip": {"ref": ids["tooltip"]},
                            "textBonusValue": {"ref": ids["bonus"]},
                            "textCurrentBonusValue": {"ref": ids["current"]}}}], [
        t.obj("IconBack", [t.rect((22, 0), (132, 132), anchor=(0, 0.5), pivot=(0, 0.5)),
                           t.comp("Image", color=t.col(0.08, 0.12, 0.2, 0.9), cornerRadius=66,
                                  raycastTarget=False)]),
        t.icon("Icon", "\u2B50", (36, 0), size=104, id_=ids["icon"], anchor=(0, 0.5), pivot=(0, 0.5)),
        t.text("Name", "Skill", (174, -24), (270, 48), font=34, align=3, id_=ids["name"], anchor=(0, 1),
               pivot=(0, 1)),
        t.obj("Tooltip", [t.rect((174, -76), (270, 92), anchor=(0, 1), pivot=(0, 1)),
                          {"type": "Text", "id": ids["tooltip"], "fields": {
                              "text": "", "fontSize": 24, "alignment": 0, "color": t.col(0.85, 0.9, 1),
                              "fontStyle": 0, "wrap": True, "raycastTarget": False}}]),
        t.text("Bonus", "+0", (-24, -26), (140, 64), font=46, align=5, color=t.col(0.55, 1.0, 0.55),
               id_=ids["bonus"], anchor=(1, 1), pivot=(1, 1)),
        t.text("Current", "CURRENT: ", (-24, 22), (160, 60), font=20, align=5, bold=False,
               color=t.col(0.75, 0.8, 0.9), id_=ids["current"], anchor=(1, 0), pivot=(1, 0)),
    ])
    return card


def choose_skill():
    """The level-up skill choice: a title, three cards and the button for new cards."""
    t._ids[0] = 600
    cards = []
    refs = []
    for i in range(3):
        ids = {k: t.oid() for k in ("card", "button", "icon", "name", "tooltip", "bonus", "current")}
        cards.append(skill_card(f"Skill {i + 1}", -250 - i * 210, ids))
        refs.append({"ref": ids["card"]})
    reroll, reroll_text = t.oid(), t.oid()
    panel = t.panel("Card", t.col(0.08, 0.12, 0.2, 0.96), (0, 0), (660, 1010), radius=36, raycast=True,
                    anchor=(0.5, 0.5), pivot=(0.5, 0.5), children=[
        t.icon("Icon", "\U0001F31F", (0, -26), size=92),
        t.text("Title", "LEVEL UP!", (0, -122), (600, 64), font=50),
        t.text("Subtitle", "Choose a skill", (0, -186), (600, 44), font=28, bold=False,
               color=t.col(0.85, 0.9, 1)),
    ] + cards + [
        t.button("ButtonNewSkills", "NEW SKILLS", t.col(0.25, 0.50, 0.85), (0, -890), (420, 84), reroll,
                 reroll_text, [t.icon("Ad", "\U0001F4FA", (-160, 0), size=44, anchor=(0.5, 0.5),
                                      pivot=(0.5, 0.5))]),
    ])
    root = t.obj("UI_PopupChooseSkill", [t.rect((0, 0), (0, 0), stretch=True),
                                         t.comp("Image", color=t.col(0, 0, 0, 0.55), raycastTarget=True),
                                         t.comp("UIPopupChooseSkill", items=refs,
                                                buttonShowRewarded={"ref": reroll})], [panel])
    return {"object": root}
def backdrop(name, component, card):
    """A full-screen dim backdrop (it keeps taps off the game) holding the popup's card."""
    return t.obj(name, [t.rect((0, 0), (0, 0), stretch=True),
                        t.comp("Image", color=t.col(0, 0, 0, 0.5), raycastTarget=True), component], [card])


def offer_buttons(free, free_text, ads, ads_text, close, close_text, y):
    """The three buttons of an offer: take it free, take it for an ad, or leave it."""
    return [
        t.button("ButtonGetFree", "TAKE IT", t.col(0.35, 0.75, 0.35), (0, y), (300, 84), free, free_text),
        t.button("ButtonGetForAds", "\u25B6  WATCH AD", t.col(0.95, 0.6, 0.2), (0, y), (300, 84), ads, ads_text),
        t.button("ButtonClose", "No, thanks", t.col(0.45, 0.5, 0.6), (0, y - 100), (240, 64), close, close_text),
    ]


def chest_popup():
    t._ids[0] = 600
    free, free_text, ads, ads_text, close, close_text, tab = (t.oid() for _ in range(7))
    contents = t.obj("ResourcesTab", [t.rect((0, -210), (520, 120)), {"type": "UIResourcesTab", "id": tab, "fields": {
        "templateItem": {"template": "UI_ResourceItem"}, "layoutType": 1, "spacing": 10, "padding": 8,
        "layoutAlignment": 4, "controlChildSize": True, "lockTabSize": True}}], [
        t.obj("Background", [t.rect(stretch=True, size=(0, 0)),
                             t.comp("Image", color=t.col(0, 0, 0, 0.2), cornerRadius=16, raycastTarget=False)]),
        t.obj("Items", [t.rect(stretch=True, size=(0, 0))])])
    card = t.panel("Card", t.col(0.12, 0.10, 0.08, 0.95), (0, 0), (620, 560), radius=32, raycast=True,
                   anchor=(0.5, 0.5), pivot=(0.5, 0.5), children=[
        t.icon("Icon", "\U0001F381", (0, -24), size=96),
        t.text("Title", "A chest!", (0, -128), (560, 56), font=40),
        contents,
        *offer_buttons(free, free_text, ads, ads_text, close, close_text, -356),
    ])
    return {"object": backdrop("UI_PopupChest", t.comp(
        "UIChestPopup", resourcesTab={"ref": tab}, buttonGetForAds={"ref": ads}, buttonGetFree={"ref": free},
        buttonClose={"ref": close}), card)}


def booster_popup():
    t._ids[0] = 700
    free, free_text, ads, ads_text, close, close_text, seconds = (t.oid() for _ in range(7))
    card = t.panel("Card", t.col(0.08, 0.10, 0.18, 0.95), (0, 0), (620, 540), radius=32, raycast=True,
                   anchor=(0.5, 0.5), pivot=(0.5, 0.5), children=[
        t.icon("Icon", "\u26A1", (0, -24), size=96),
        t.text("Title", "A booster!", (0, -128), (560, 56), font=40),
        t.text("Seconds", "FOR 60 SECONDS", (0, -196), (560, 44), font=30, id_=seconds,
               color=t.col(1.0, 0.9, 0.5)),
        t.obj("Body", [t.rect((0, -246), (540, 60)),
                       {"type": "Text", "fields": {"text": "Hit harder and gather faster for a while.",
                                                   "fontSize": 26, "alignment": 1, "color": t.col(0.9, 0.95, 1),
                                                   "fontStyle": 0, "wrap": True, "raycastTarget": False}}]),
        *offer_buttons(free, free_text, ads, ads_text, close, close_text, -336),
    ])
    return {"object": backdrop("UI_PopupBooster", t.comp(
        "UIPopupBooster", buttonGetForAds={"ref": ads}, buttonGetFree={"ref": free}, buttonClose={"ref": close},
        textSeconds={"ref": seconds}, btnForAdsText={"ref": ads_text}, btnCloseText={"ref": close_text}), card)}


def custom_info_popup():
    t._ids[0] = 800
    close, close_text, header, tooltip = (t.oid() for _ in range(4))
    card = t.panel("Card", t.col(0.08, 0.12, 0.2, 0.94), (0, 0), (600, 460), radius=32, raycast=True,
                   anchor=(0.5, 0.5), pivot=(0.5, 0.5), children=[
        t.icon("Icon", "\u2139\uFE0F", (0, -28), size=96),
        t.text("Header", "", (0, -136), (560, 56), font=38, id_=header),
        t.obj("Tooltip", [t.rect((0, -200), (540, 140)),
                          {"type": "Text", "id": tooltip, "fields": {
                              "text": "", "fontSize": 28, "alignment": 1, "color": t.col(0.9, 0.95, 1),
                              "fontStyle": 0, "wrap": True, "raycastTarget": False}}]),
        t.button("ButtonClose", "OK", t.col(0.3, 0.6, 0.95), (0, -364), (240, 76), close, close_text),
    ])
    return {"object": backdrop("UI_PopupCustomInfo", t.comp(
        "UIPopupCustomInfo", textHeader={"ref": header}, textTooltip={"ref": tooltip}, buttonClose={"ref": close},
        showInterstitialOnClose=True), card)}


def rate_us():
    """The rate-us prompt on the interface root: its own object with the prompt, hidden until shown."""
    t._ids[0] = 900
    close, close_text, rate, rate_text, popup = (t.oid() for _ in range(5))
    card = t.panel("Card", t.col(0.10, 0.10, 0.16, 0.96), (0, 0), (600, 440), radius=32, raycast=True,
                   anchor=(0.5, 0.5), pivot=(0.5, 0.5), children=[
        t.icon("Icon", "\u2B50", (0, -28), size=96),
        t.text("Title", "Enjoying Cloud Isle?", (0, -136), (560, 56), font=36),
        t.text("Body", "Tell us with a rating!", (0, -196), (560, 44), font=28, bold=False),
        t.button("ButtonRate", "RATE", t.col(0.95, 0.75, 0.2), (0, -268), (280, 76), rate, rate_text),
        t.button("ButtonClose", "Later", t.col(0.45, 0.5, 0.6), (0, -356), (220, 60), close, close_text),
    ])
    prompt = t.obj("RateUsPopup", [t.rect((0, 0), (0, 0), stretch=True),
                                    t.comp("Image", color=t.col(0, 0, 0, 0.5), raycastTarget=True),
                                    # no label of the world is drawn across the open prompt
                                    t.comp("WorldUICover")], [card],
                   active=False, id_=popup)
    return t.obj("RateUs", [t.rect((0, 0), (0, 0), stretch=True),
                            t.comp("RateUs", rateUsPopup={"ref": popup}, buttonClose={"ref": close},
                                   buttonRate={"ref": rate})], [prompt])


def boost_tab(ids):
    """The HUD's buff strip: four slots (icon and seconds left) in a column under the tools."""
    slots, refs = [], []
    for i in range(4):
        slot, image, time = ids + 3 * i, ids + 3 * i + 1, ids + 3 * i + 2
        refs.append({"ref": slot})
        slots.append(t.obj(f"BoostItem {i + 1}", [
            t.rect((0, -i * 76), (150, 68), anchor=(0, 1), pivot=(0, 1)),
            t.comp("Image", color=t.col(0.08, 0.1, 0.18, 0.7), cornerRadius=18, raycastTarget=False),
            {"type": "UIBoostItem", "id": slot, "fields": {"imageIcon": {"ref": image}, "textTime": {"ref": time}}}], [
            t.obj("Icon", [t.rect((8, -6), (56, 56), anchor=(0, 1), pivot=(0, 1)),
                           {"type": "Image", "id": image, "fields": {"color": t.WHITE, "emoji": "\u26A1",
                                                                     "preserveAspect": True,
                                                                     "raycastTarget": False}}]),
            t.obj("Time", [t.rect((72, -6), (72, 56), anchor=(0, 1), pivot=(0, 1)),
                           {"type": "Text", "id": time, "fields": {"text": "", "fontSize": 28, "alignment": 3,
                                                                   "color": t.WHITE, "fontStyle": 1, "wrap": False,
                                                                   "raycastTarget": False}}])]))
    return t.obj("BoostTab", [t.rect((24, -500), (150, 320), anchor=(0, 1), pivot=(0, 1)),
                              t.comp("UIBoostTab", boostItems=refs)], slots)


def quest_area(ids):
    """The quest panel of the game screen: the active quest's description and its reward (icon
    and amount) on a dark card, a glow shown while a quest completes, and the one-time hint
    under it. The panel slides between places given in the area's own space (the area's origin
    sits 60 units right of and 480 under the screen's top left corner, so the shown panel clears
    the tools column and the counters, and the waiting one is just off the left edge): shown at (280, 260), away above at
    (280, 560), waiting off screen at (-280, 260). The level's quest line fills it."""
    panel, bg, vfx, desc, amount, icon, hint, hide = (ids + i for i in range(8))
    # Two lines for the longer tasks ("Build the stonecutter").
    description = t.text("Description", "", (16, -30), (224, 66), font=24, align=3, id_=desc, anchor=(0, 1),
                         pivot=(0, 1))
    description["components"][1]["fields"]["wrap"] = True
    card = t.obj("QuestPanel", [
        t.rect((-280, 260), (340, 104), anchor=(0, 0), pivot=(0.5, 0.5)),
        t.comp("CanvasGroup", alpha=0, interactable=False, blocksRaycasts=False),
        t.comp("FadingPanel")], [
        t.obj("Glow", [t.rect((0, 0), (364, 128), anchor=(0.5, 0.5), pivot=(0.5, 0.5)),
                       t.comp("Image", color=t.col(1.0, 0.85, 0.3, 0.55), cornerRadius=30, raycastTarget=False)],
              active=False, id_=vfx),
        t.obj("Background", [t.rect((0, 0), (0, 0), stretch=True),
                             {"type": "Image", "id": bg, "fields": {"color": t.col(0, 0, 0, 0.75), "cornerRadius": 24,
                                                                   "raycastTarget": False}}]),
        t.text("Title", "QUEST", (20, -8), (200, 26), font=20, align=3, color=t.col(1.0, 0.85, 0.35),
               anchor=(0, 1), pivot=(0, 1)),
        description,
        t.obj("Reward", [t.rect((-10, 0), (84, 84), anchor=(1, 0.5), pivot=(1, 0.5)),
                         t.comp("Image", color=t.col(1, 1, 1, 0.12), cornerRadius=18, raycastTarget=False)], [
            t.icon("Icon", "\U0001FA99", (0, -6), size=38, id_=icon),
            t.text("Amount", "0", (0, -46), (84, 30), font=24, id_=amount)]),
    ], id_=panel)
    tip = t.obj("QuestHint", [
        t.rect((280, 170), (340, 64), anchor=(0, 0), pivot=(0.5, 0.5)),
        t.comp("CanvasGroup", alpha=0, blocksRaycasts=False), t.comp("FadingPanel"),
        t.comp("Image", color=t.col(0.1, 0.35, 0.7, 0.9), cornerRadius=20, raycastTarget=True),
        {"type": "Button", "id": hide}], [
        t.text("Text", "Do the quests for rewards!", (0, 0), (324, 56), font=20, anchor=(0.5, 0.5),
               pivot=(0.5, 0.5))], id_=hint)
    return t.obj("QuestArea", [
        t.rect((60, -480), (0, 0), anchor=(0, 1), pivot=(0, 1)),
        t.comp("UIQuestPanel", questUiPanel={"ref": panel}, questHint={"ref": hint},
               bgQuestPanelImg={"ref": bg}, questDoneVfx={"ref": vfx}, questsDescription={"ref": desc},
               rewardAmount={"ref": amount}, rewardIcon={"ref": icon}, buttonHideHint={"ref": hide})],
        [card, tip])


# ---- the item upgrade popup ------------------------------------------------------------------

ROW_W, ROW_H = 616, 84
POPUP_W, HEADER_H = 640, 56


def bonus_line(index, ids):
    """One "stat  current -> next" line of a row."""
    stat, current, nxt, line = ids
    y = -6 - index * 24
    return t.obj(f"Bonus {index + 1}", [
        t.rect((242, y), (176, 24), anchor=(0, 1), pivot=(0, 1)),
        {"type": "UIItemStatBonus", "id": line, "fields": {
            "textStat": {"ref": stat}, "textValueCurrent": {"ref": current}, "textValueNext": {"ref": nxt}}}], [
        t.text("Stat", "Stat", (0, 0), (90, 24), font=15, align=3, bold=False, color=t.col(0.8, 0.86, 0.96),
               id_=stat, anchor=(0, 1), pivot=(0, 1)),
        t.text("Current", "0", (88, 0), (32, 24), font=15, align=5, id_=current, anchor=(0, 1), pivot=(0, 1)),
        t.text("Arrow", "\u2192", (120, 0), (18, 24), font=15, color=t.col(0.8, 0.86, 0.96), anchor=(0, 1),
               pivot=(0, 1)),
        t.text("Next", "0", (138, 0), (38, 24), font=15, align=3, color=t.col(0.55, 1.0, 0.5), id_=nxt,
               anchor=(0, 1), pivot=(0, 1)),
    ])


def item_upgrade_row():
    """One offered item: its icon with the level badge, name and "LEVEL n", three bonus lines, the
    buy button carrying the price chips, and the free button (a rewarded ad)."""
    t._ids[0] = 1100
    ids = {k: t.oid() for k in ("row", "icon", "name", "lvl1", "lvl2", "tab", "buy", "buyText", "free", "freeText")}
    lines = [tuple(t.oid() for _ in range(4)) for _ in range(3)]
    chips = t.obj("PriceTab", [t.rect((0, 4), (176, 28), anchor=(0.5, 0), pivot=(0.5, 0)),
                               {"type": "UIResourcesTab", "id": ids["tab"], "fields": {
                                   "templateItem": {"template": "UI_ResourceItem"}, "layoutType": 1, "spacing": 4,
                                   "padding": 0, "layoutAlignment": 4, "useCustomScale": True,
                                   "customScale": t.v2(0.4, 0.4), "controlChildSize": True, "lockTabSize": True}}], [
        t.obj("Background", [t.rect(stretch=True, size=(0, 0)),
                             t.comp("Image", color=t.col(0, 0, 0, 0.0), cornerRadius=8, raycastTarget=False)]),
        t.obj("Items", [t.rect(stretch=True, size=(0, 0))])])
    buy = t.button("ButtonUpgrade", "BUY", t.col(0.30, 0.70, 0.32), (0, 0), (184, 52), ids["buy"], ids["buyText"],
                   [dict(chips, name="CostTab")])
    buy["components"][0] = t.rect((-8, -4), (184, 52), anchor=(1, 1), pivot=(1, 1))
    buy["children"][0]["components"][1]["fields"]["fontSize"] = 17
    buy["children"][0]["components"][0]["fields"]["sizeDelta"] = t.v2(164, 22)
    buy["children"][0]["components"][0]["fields"]["anchoredPosition"] = t.v2(0, -2)
    free = t.button("ButtonUpgradeFree", "\u25B6  FREE", t.col(0.25, 0.50, 0.85), (0, 0), (184, 22), ids["free"],
                    ids["freeText"])
    free["components"][0] = t.rect((-8, -58), (184, 22), anchor=(1, 1), pivot=(1, 1))
    free["children"][0]["components"][1]["fields"]["fontSize"] = 15
    children = [
        t.obj("Card", [t.rect(stretch=True, size=(0, -6)),
                       t.comp("Image", color=t.col(0.16, 0.22, 0.34, 0.95), cornerRadius=16, raycastTarget=False)]),
        t.obj("IconBack", [t.rect((10, 0), (66, 66), anchor=(0, 0.5), pivot=(0, 0.5)),
                           t.comp("Image", color=t.col(0.08, 0.12, 0.2, 0.9), cornerRadius=33, raycastTarget=False)]),
        t.icon("Icon", "\U0001FA93", (17, 0), size=52, id_=ids["icon"], anchor=(0, 0.5), pivot=(0, 0.5)),
        t.obj("LevelBadge", [t.rect((56, 10), (26, 26), anchor=(0, 0), pivot=(0, 0)),
                             t.comp("Image", color=t.col(0.95, 0.75, 0.2), cornerRadius=13, raycastTarget=False)], [
            t.text("Level", "1", (0, 0), (26, 26), font=15, color=t.col(0.12, 0.1, 0.05), id_=ids["lvl1"],
                   anchor=(0.5, 0.5), pivot=(0.5, 0.5))]),
        t.text("Name", "Item", (86, -12), (152, 28), font=18, align=3, id_=ids["name"], anchor=(0, 1), pivot=(0, 1)),
        t.text("LevelText", "LEVEL 1", (86, -42), (152, 22), font=15, align=3, color=t.col(1.0, 0.82, 0.35),
               id_=ids["lvl2"], anchor=(0, 1), pivot=(0, 1)),
    ] + [bonus_line(i, ids_) for i, ids_ in enumerate(lines)] + [buy, free]
    row = t.obj("UI_WPopupItemUpgradeItem", [
        t.rect((0, 0), (ROW_W, ROW_H), anchor=(0.5, 1), pivot=(0.5, 1)),
        {"type": "UIWPopupItemUpgradeItem", "id": ids["row"], "fields": {
            "imageToolIcon": {"ref": ids["icon"]}, "textToolName": {"ref": ids["name"]},
            "textCurrentLevel1": {"ref": ids["lvl1"]}, "textCurrentLevel2": {"ref": ids["lvl2"]},
            "itemStatBonuses": [{"ref": l[3]} for l in lines], "resourcesTab": {"ref": ids["tab"]},
            "buttonUpgrade": {"ref": ids["buy"]}, "buttonUpgradeFree": {"ref": ids["free"]}}}], children)
    return {"object": row}


def item_upgrade_popup():
    """The station's card: the header with a close button, the rows in a column under it and a
    line at the foot. Its height follows the rows (header + 80 + the rows)."""
    t._ids[0] = 1000
    header, header_text, items, layout, close, close_image = (t.oid() for _ in range(6))
    root = t.obj("UI_WPopupItemUpgrade", [
        t.rect((0, 0), (POPUP_W, HEADER_H + 80 + 3 * ROW_H), anchor=(0, 0), pivot=(0.5, 0.15)),
        t.comp("UIWPopupItemUpgrade", maxDistance=7, rowTemplate={"template": "UI_WPopupItemUpgradeItem"},
               itemsParent={"ref": items}, itemsLayout={"ref": layout}, header={"ref": header},
               textHeader={"ref": header_text}, closeButton={"ref": close})], [
        t.panel("Background", t.col(0.08, 0.12, 0.2, 0.92), (0, 0), (0, 0), radius=26, raycast=True, stretch=True),
        t.obj("Header", [{"type": "RectTransform", "id": header, "fields": {
            "anchorMin": t.v2(0, 1), "anchorMax": t.v2(1, 1), "pivot": t.v2(0.5, 1),
            "anchoredPosition": t.v2(0, 0), "sizeDelta": t.v2(0, HEADER_H)}}], [
            t.icon("Icon", "\u2692\uFE0F", (-170, -8), size=40),
            t.text("Title", "Smithy", (0, -6), (360, 44), font=30, id_=header_text),
            t.obj("ButtonClose", [t.rect((-10, -10), (40, 40), anchor=(1, 1), pivot=(1, 1)),
                                  {"type": "Image", "id": close_image,
                                   "fields": {"color": t.col(0.8, 0.3, 0.3, 0.9), "cornerRadius": 20,
                                              "raycastTarget": True}},
                                  {"type": "Button", "id": close, "fields": {"targetGraphic": {"ref": close_image}}}],
                  [t.text("X", "\u2715", (0, 0), (36, 36), font=22, anchor=(0.5, 0.5), pivot=(0.5, 0.5))])]),
        t.obj("Items", [t.rect((0, -HEADER_H - 6), (ROW_W, 0), anchor=(0.5, 1), pivot=(0.5, 1)),
                        {"type": "VerticalLayoutGroup", "id": layout, "fields": {
                            "spacing": 4, "childAlignment": 1, "childControlWidth": False,
                            "childControlHeight": False, "childForceExpandWidth": False,
                            "childForceExpandHeight": False}}], id_=items),
        t.text("Foot", "New gear is put on at once.", (0, 12), (560, 34), font=17, bold=False,
               color=t.col(0.75, 0.82, 0.95), anchor=(0.5, 0), pivot=(0.5, 0)),
    ])
    return {"object": root}


# ---- the pause panel -------------------------------------------------------------------------

def toggle_row(name, emoji, label, y, button, state, knob):
    """A settings row, a button as a whole (a big touch target): the icon and name at the left,
    a pill at the right whose colour and "ON"/"OFF" show the setting."""
    image = t.oid()
    return t.obj(name, [t.rect((0, y), (540, 104)),
                        {"type": "Image", "id": image,
                         "fields": {"color": t.col(0.16, 0.23, 0.36), "cornerRadius": 26, "raycastTarget": True}},
                        {"type": "Button", "id": button, "fields": {"targetGraphic": {"ref": image}}}], [
        t.icon("Icon", emoji, (24, 0), size=60, anchor=(0, 0.5), pivot=(0, 0.5)),
        t.text("Label", label, (104, 0), (240, 60), font=34, align=3, anchor=(0, 0.5), pivot=(0, 0.5)),
        t.obj("Pill", [t.rect((-20, 0), (150, 68), anchor=(1, 0.5), pivot=(1, 0.5)),
                       {"type": "Image", "id": knob,
                        "fields": {"color": t.col(0.30, 0.72, 0.34), "cornerRadius": 34, "raycastTarget": False}}], [
            t.text("State", "ON", (0, 0), (150, 68), font=32, id_=state, anchor=(0.5, 0.5), pivot=(0.5, 0.5))]),
    ])


def pause_popup():
    """The pause panel: a title, the sound and vibration rows, the character choice and Resume."""
    t._ids[0] = 1200
    ids = {k: t.oid() for k in ("sound", "soundText", "soundKnob", "vib", "vibText", "vibKnob", "character",
                                "characterText", "resume", "resumeText")}
    card = t.panel("Card", t.col(0.08, 0.12, 0.2, 0.96), (0, 0), (600, 760), radius=36, raycast=True,
                   anchor=(0.5, 0.5), pivot=(0.5, 0.5), children=[
        t.icon("Icon", "\u23F8\uFE0F", (0, -26), size=88),
        t.text("Title", "Paused", (0, -122), (560, 60), font=46),
        toggle_row("ButtonSound", "\U0001F50A", "Sound", -206, ids["sound"], ids["soundText"], ids["soundKnob"]),
        toggle_row("ButtonVibration", "\U0001F4F3", "Vibration", -326, ids["vib"], ids["vibText"], ids["vibKnob"]),
        t.button("ButtonCharacter", "CHARACTER", t.col(0.25, 0.50, 0.85), (0, -470), (420, 88), ids["character"],
                 ids["characterText"], [t.icon("Icon", "\U0001F465", (-150, 0), size=48, anchor=(0.5, 0.5),
                                               pivot=(0.5, 0.5))]),
        t.button("ButtonResume", "RESUME", t.col(0.30, 0.70, 0.32), (0, -600), (420, 104), ids["resume"],
                 ids["resumeText"], [t.icon("Icon", "\u25B6\uFE0F", (-150, 0), size=52, anchor=(0.5, 0.5),
                                            pivot=(0.5, 0.5))]),
    ])
    card["children"][-1]["children"][0]["components"][1]["fields"]["fontSize"] = 34
    return {"object": backdrop("UI_PopupPause", t.comp(
        "UIPopupPause", buttonResume={"ref": ids["resume"]}, buttonSound={"ref": ids["sound"]},
        buttonVibration={"ref": ids["vib"]}, buttonCharacter={"ref": ids["character"]},
        textSound={"ref": ids["soundText"]}, textVibration={"ref": ids["vibText"]},
        knobSound={"ref": ids["soundKnob"]}, knobVibration={"ref": ids["vibKnob"]}), card)}


def pause_button(ids):
    """The HUD's pause button: a round gear at the top right, clear of the player panel (left)
    and the counters (under it); the pause panel's opener sits on it."""
    image, button = ids, ids + 1
    return t.obj("ButtonPause", [
        t.rect((-24, -24), (88, 88), anchor=(1, 1), pivot=(1, 1)),
        {"type": "Image", "id": image, "fields": {"color": t.col(0.08, 0.12, 0.2, 0.75), "cornerRadius": 44,
                                                   "raycastTarget": True}},
        {"type": "Button", "id": button, "fields": {"targetGraphic": {"ref": image}}},
        t.comp("UIPauseMenu", buttonPause={"ref": button}, templatePopupPause={"template": "UI_PopupPause"})],
        [t.icon("Icon", "\u2699\uFE0F", (0, 0), size=56, anchor=(0.5, 0.5), pivot=(0.5, 0.5))])


def put_child(rel, child, before=None):
    """Puts `child` into the template `rel` (a direct child of its root), replacing one of the
    same name (or, when new, in front of the child named `before`, else last), and writes the
    template back."""
    path = os.path.join(t.ROOT, rel + ".json")
    with open(path) as f:
        doc = json.load(f)
    children = doc["object"].setdefault("children", [])
    names = [c.get("name") for c in children]
    if child["name"] in names:
        children[names.index(child["name"])] = child
    elif before in names:
        children.insert(names.index(before), child)
    else:
        children.append(child)
    t.write(rel, doc)


def scale_root_by_shorter_side():
    """The interface root's canvas scales so that its portrait layout shows whole in any window:
    the side of the screen that is shorter against 720 x 1280 decides (a landscape window keeps
    the layout's full height and gains width)."""
    path = os.path.join(t.ROOT, "UI_Root.json")
    with open(path) as f:
        doc = json.load(f)
    for c in doc["object"]["components"]:
        if c["type"] == "CanvasScaler":
            c.setdefault("fields", {})["screenMatchMode"] = 1
    t.write("UI_Root", doc)


def fit_resources_tab(gap=12):
    """The HUD's resource column hangs from the top right corner down the right edge, where the
    round buttons sit lowest on the screen: its longest length ends `gap` above the highest of
    them, the character choice's button (over the interface switch), on the 1280 high layout.
    A longer list is shrunk evenly to it."""
    path = os.path.join(t.ROOT, "UI_ResourcesTab.json")
    with open(path) as f:
        doc = json.load(f)
    rect = next(c for c in doc["object"]["components"] if c["type"] == "RectTransform")["fields"]
    assert rect["anchorMin"] == rect["anchorMax"] == {"x": 1, "y": 1} and rect["pivot"]["y"] == 1
    top = -rect["anchoredPosition"]["y"]
    button_top = 1280 - (choose_player.HUD_BUTTON_CENTRE[1] + choose_player.HUD_BUTTON_SIZE // 2)
    for c in doc["object"]["components"]:
        if c["type"] == "UIResourcesTab":
            c["fields"]["maxLength"] = button_top - gap - top
    t.write("UI_ResourcesTab", doc)


def celebration_banner(ids):
    """The success banner on the interface root, over the HUD, world popups and flying texts and
    under the pausing popups: a gold ribbon across the upper screen, hidden until a cloud opens,
    a building is completed or a tier reached."""
    t._ids[0] = ids
    panel_id, text_id = t.oid(), t.oid()
    ribbon = t.panel("Ribbon", t.col(0.98, 0.74, 0.18, 0.96), (0, -450), (620, 112), radius=40,
                     anchor=(0.5, 1), pivot=(0.5, 0.5), children=[
        t.panel("Inner", t.col(1.0, 0.86, 0.36, 1), (0, 0), (596, 88), radius=32, anchor=(0.5, 0.5),
                pivot=(0.5, 0.5), children=[
            t.text("Text", "", (0, 0), (580, 80), font=46, color=t.col(0.36, 0.18, 0.04), id_=text_id,
                   anchor=(0.5, 0.5), pivot=(0.5, 0.5))])])
    ribbon["id"] = panel_id
    ribbon["active"] = False
    return t.obj("CelebrationBanner", [t.rect((0, 0), (0, 0), stretch=True),
                                       t.comp("UICelebrationBanner", panel={"ref": panel_id}, text={"ref": text_id})],
                 [ribbon])


def main():
    t.write("UI_PopupNewResource", message(
        "UI_PopupNewResource", "\U0001FA93", "A stronger tool!",
        "This tool barely scratches it. Upgrade your axe or pick to gather tougher trees and rocks.",
        t.col(0.95, 0.6, 0.2)))
    t.write("UI_PopupFirstDeath", message(
        "UI_PopupFirstDeath", "\U0001F4AB", "Knocked down",
        "You lost this fight and woke up at the start. Better armour and weapons keep you standing.",
        t.col(0.3, 0.6, 0.95)))
    t.write("UI_PopupChooseSkill", choose_skill())
    t.write("UI_PopupChest", chest_popup())
    t.write("UI_PopupBooster", booster_popup())
    t.write("UI_PopupCustomInfo", custom_info_popup())
    t.write("UI_WPopupItemUpgrade", item_upgrade_popup())
    t.write("UI_WPopupItemUpgradeItem", item_upgrade_row())
    t.write("UI_PopupPause", pause_popup())
    # Ids far from the hand-laid ones of these two templates.
    put_child("UI_ScreenGame", boost_tab(91000))
    put_child("UI_ScreenGame", quest_area(92000))
    put_child("UI_ScreenGame", pause_button(93000))
    put_child("UI_Root", rate_us())
    scale_root_by_shorter_side()
    fit_resources_tab()
    put_child("UI_Root", celebration_banner(95000), before="UIPopups")


if __name__ == "__main__":
    main()
