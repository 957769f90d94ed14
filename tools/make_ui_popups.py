#!/usr/bin/env python3
"""Writes the one-time tooltip popups of the player:
  data/templates/UI_PopupNewResource.json   a hit that does (almost) nothing: a better tool is needed
  data/templates/UI_PopupFirstDeath.json    the first death: the character comes back at the start
Each is a pausing screen popup (UIPopupMessage) with a title, a line of text and an OK button.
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


def main():
    t.write("UI_PopupNewResource", message(
        "UI_PopupNewResource", "\U0001FA93", "A stronger tool!",
        "This tool barely scratches it. Upgrade your axe or pick to gather tougher trees and rocks.",
        t.col(0.95, 0.6, 0.2)))
    t.write("UI_PopupFirstDeath", message(
        "UI_PopupFirstDeath", "\U0001F4AB", "Knocked down",
        "You lost this fight and woke up at the start. Better armour and weapons keep you standing.",
        t.col(0.3, 0.6, 0.95)))


if __name__ == "__main__":
    main()
