#!/usr/bin/env python3
"""Writes the one-time tooltip popups of the player:
  data/templates/UI_PopupNewResource.json   a hit that does (almost) nothing: a better tool is needed
  data/templates/UI_PopupFirstDeath.json    the first death: the character comes back at the start
Each is a pausing screen popup (UIPopupMessage) with a title, a line of text and an OK button.
  data/templates/UI_PopupChooseSkill.json   the level-up skill choice: three skill cards to tap
                                            and a button for new cards (a rewarded ad)
Deterministic; run again after changing it:  tools/make_ui_popups.py
"""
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


if __name__ == "__main__":
    main()
