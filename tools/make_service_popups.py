#!/usr/bin/env python3
"""Writes the popups of the service buildings:
  data/templates/UI_WPopupExchange.json    an exchange stall (world popup): a tenth of the trade,
                                           the whole trade, and an amount for a rewarded ad
  data/templates/UI_PopupGatherAll.json    a gather-all building (screen popup): the stock of
                                           each factory it serves and a button that collects
                                           them all for a rewarded ad
  data/templates/UI_PopupWishingWell.json  a wishing well (screen popup): what it may give (or a
                                           question mark), the take button (free or for an ad),
                                           the countdown until it is ready, a close button
  data/templates/UI_PopupFarmIsland.json   the farm island's portal (screen popup): the stay's
                                           length and a button that goes there for an ad
Deterministic; run again after changing it:  tools/make_service_popups.py
"""
import json
import os

import make_building_templates as t

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "templates")
GREEN = t.col(0.30, 0.68, 0.32)
BLUE = t.col(0.25, 0.50, 0.85)


def resource_item(name, pos, item_id, size=(150, 56), font=30):
    """A resource icon with its amount (a UIResourceItem)."""
    icon_id, amount_id = t.oid(), t.oid()
    return t.obj(name, [t.rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)),
                        {"type": "UIResourceItem", "id": item_id,
                         "fields": {"imageIcon": {"ref": icon_id}, "textAmount": {"ref": amount_id}}}], [
        t.icon("Icon", "\U0001FAB5", (6, 0), size=size[1] - 8, id_=icon_id, anchor=(0, 0.5), pivot=(0, 0.5)),
        t.text("Amount", "0", (-6, 0), (size[0] - size[1] - 8, size[1]), font=font, align=5, id_=amount_id,
               anchor=(1, 0.5), pivot=(1, 0.5)),
    ])


def offer_button(name, y, color, button_id, cost_id, gift_id, label=None):
    """One offer: what it costs, an arrow and what it gives, on a pressable strip (the ad offer
    shows its label and an ad sign instead of a cost)."""
    image_id = t.oid()
    if cost_id is None:
        left = [t.text("Label", label, (24, 0), (180, 60), font=26, align=3, anchor=(0, 0.5), pivot=(0, 0.5)),
                t.icon("Ad", "\U0001F4FA", (190, 0), size=40, anchor=(0, 0.5), pivot=(0, 0.5))]
    else:
        left = [resource_item("Cost", (-110, 0), cost_id),
                t.text("Arrow", "\u2192", (0, 0), (50, 56), font=34, anchor=(0.5, 0.5), pivot=(0.5, 0.5))]
    return t.obj(name, [t.rect((0, y), (400, 76)),
                        {"type": "Image", "id": image_id,
                         "fields": {"color": color, "cornerRadius": 18, "raycastTarget": True}},
                        {"type": "Button", "id": button_id, "fields": {"targetGraphic": {"ref": image_id}}}],
                 left + [resource_item("Gift", (110, 0), gift_id)])


def popup_exchange():
    t._ids[0] = 700
    ids = {k: t.oid() for k in ("b1", "b2", "b3", "c1", "g1", "c2", "g2", "g3")}
    ref = lambda k: {"ref": ids[k]}
    root = t.obj("UI_WPopupExchange", [
        t.rect((0, 0), (440, 332), anchor=(0, 0), pivot=(0.5, 0.3)),
        t.comp("UIWorldPopupResourceExchange", maxDistance=7, button1=ref("b1"), button2=ref("b2"),
               button3=ref("b3"), resource1Button1=ref("c1"), resource2Button1=ref("g1"),
               resource1Button2=ref("c2"), resource2Button2=ref("g2"), resource1Button3=ref("g3"))], [
        t.panel("Background", t.PANEL, (0, 0), (0, 0), stretch=True),
        t.text("Header", "EXCHANGE", (0, -12), (400, 44), font=32, align=1),
        offer_button("Button1", -64, GREEN, ids["b1"], ids["c1"], ids["g1"]),
        offer_button("Button2", -152, GREEN, ids["b2"], ids["c2"], ids["g2"]),
        offer_button("Button3", -240, BLUE, ids["b3"], None, ids["g3"], label="WATCH AD"),
    ])
    return {"object": root}


def popup_gather_all(slots=4):
    t._ids[0] = 800
    gather, gather_text, close, close_image = t.oid(), t.oid(), t.oid(), t.oid()
    slot_ids = [t.oid() for _ in range(slots)]
    items = [resource_item("Slot%d" % i, (0, 0), slot_ids[i], size=(220, 64), font=34) for i in range(slots)]
    for i, item in enumerate(items):  # two columns
        item["components"][0]["fields"]["anchoredPosition"] = t.v2(-120 if i % 2 == 0 else 120, -40 - 80 * (i // 2))
        item["components"][0]["fields"]["anchorMin"] = item["components"][0]["fields"]["anchorMax"] = t.v2(0.5, 1)
    rows = (slots + 1) // 2
    height = 120 + 80 * rows + 120
    card = t.panel("Card", t.col(0.08, 0.12, 0.2, 0.94), (0, 0), (560, height), radius=32, raycast=True,
                   anchor=(0.5, 0.5), pivot=(0.5, 0.5), children=[
        t.icon("Icon", "\U0001F69C", (0, -20), size=72),
        t.text("Title", "Gather everything", (0, -96), (520, 48), font=36),
        t.obj("Stocks", [t.rect((0, -150), (520, 80 * rows))], items),
        t.button("ButtonGatherAll", "GATHER ALL +10%  \U0001F4FA", BLUE, (0, -(height - 100)), (440, 76), gather,
                 gather_text),
        t.obj("ButtonClose", [t.rect((-12, -12), (56, 56), anchor=(1, 1), pivot=(1, 1)),
                              {"type": "Image", "id": close_image,
                               "fields": {"color": t.col(0.8, 0.3, 0.3, 0.9), "cornerRadius": 28,
                                          "raycastTarget": True}},
                              {"type": "Button", "id": close, "fields": {"targetGraphic": {"ref": close_image}}}],
              [t.text("X", "\u2715", (0, 0), (48, 48), font=28, anchor=(0.5, 0.5), pivot=(0.5, 0.5))]),
    ])
    root = t.obj("UI_PopupGatherAll", [t.rect((0, 0), (0, 0), stretch=True),
                                       t.comp("Image", color=t.col(0, 0, 0, 0.45), raycastTarget=True),
                                       t.comp("UIPopupGatherAll", resourceItems=[{"ref": i} for i in slot_ids],
                                              buttonGatherAll={"ref": gather}, buttonClose={"ref": close})],
                 [card])
    return {"object": root}


def close_button(close, close_image):
    """The round red cross in a card's upper right corner."""
    return t.obj("ButtonClose", [t.rect((-12, -12), (56, 56), anchor=(1, 1), pivot=(1, 1)),
                                 {"type": "Image", "id": close_image,
                                  "fields": {"color": t.col(0.8, 0.3, 0.3, 0.9), "cornerRadius": 28,
                                             "raycastTarget": True}},
                                 {"type": "Button", "id": close, "fields": {"targetGraphic": {"ref": close_image}}}],
                 [t.text("X", "\u2715", (0, 0), (48, 48), font=28, anchor=(0.5, 0.5), pivot=(0.5, 0.5))])


def backdrop(name, component, card):
    """A full-screen dim backdrop (it keeps taps off the game) holding the popup's card."""
    return t.obj(name, [t.rect((0, 0), (0, 0), stretch=True),
                        t.comp("Image", color=t.col(0, 0, 0, 0.5), raycastTarget=True), component], [card])


def popup_wishing_well():
    t._ids[0] = 900
    ids = {k: t.oid() for k in ("tab", "question", "ads", "adsText", "free", "freeText", "close", "closeImage",
                                "info", "timer")}
    ref = lambda k: {"ref": ids[k]}
    contents = t.obj("ResourcesTab", [t.rect((0, -200), (520, 120)), {"type": "UIResourcesTab", "id": ids["tab"],
                                                                       "fields": {
        "templateItem": {"template": "UI_ResourceItem"}, "layoutType": 1, "spacing": 10, "padding": 8,
        "layoutAlignment": 4, "controlChildSize": True, "lockTabSize": True}}], [
        t.obj("Background", [t.rect(stretch=True, size=(0, 0)),
                             t.comp("Image", color=t.col(0, 0, 0, 0.2), cornerRadius=16, raycastTarget=False)]),
        t.obj("Items", [t.rect(stretch=True, size=(0, 0))])])
    card = t.panel("Card", t.col(0.07, 0.12, 0.22, 0.95), (0, 0), (620, 600), radius=32, raycast=True,
                   anchor=(0.5, 0.5), pivot=(0.5, 0.5), children=[
        t.icon("Icon", "\u26F2", (0, -24), size=88),
        t.text("Title", "Wishing well", (0, -118), (560, 56), font=40),
        contents,
        t.icon("Question", "\u2753", (0, -200), size=110, id_=ids["question"]),
        t.obj("Info", [t.rect((0, -330), (540, 60)),
                       {"type": "Text", "id": ids["info"], "fields": {
                           "text": "Make a wish: the well gives one of these.", "fontSize": 26, "alignment": 1,
                           "color": t.col(0.9, 0.95, 1), "fontStyle": 0, "wrap": True, "raycastTarget": False}}]),
        t.text("Timer", "00:00:00", (0, -392), (560, 48), font=36, color=t.col(1.0, 0.9, 0.5), id_=ids["timer"]),
        t.button("ButtonGetFree", "TAKE", t.col(0.35, 0.75, 0.35), (0, -470), (320, 88), ids["free"],
                 ids["freeText"]),
        t.button("ButtonGetForAds", "WATCH AD \U0001F4FA", BLUE, (0, -470), (320, 88), ids["ads"], ids["adsText"]),
        close_button(ids["close"], ids["closeImage"]),
    ])
    return {"object": backdrop("UI_PopupWishingWell", t.comp(
        "UIWishingWellPopup", resourcesTab=ref("tab"), imageQuestion=ref("question"), buttonGetForAds=ref("ads"),
        buttonGetFree=ref("free"), buttonClose=ref("close"), textInfo=ref("info"), textTimer=ref("timer")), card)}


def popup_farm_island():
    t._ids[0] = 950
    seconds, ads, ads_text, close, close_image = (t.oid() for _ in range(5))
    card = t.panel("Card", t.col(0.08, 0.16, 0.12, 0.95), (0, 0), (620, 480), radius=32, raycast=True,
                   anchor=(0.5, 0.5), pivot=(0.5, 0.5), children=[
        t.icon("Icon", "\U0001F3DD", (0, -24), size=96),
        t.text("Title", "Farm island", (0, -128), (560, 56), font=40),
        t.text("Seconds", "FOR 45 SECONDS", (0, -196), (560, 44), font=30, id_=seconds, color=t.col(1.0, 0.9, 0.5)),
        t.obj("Body", [t.rect((0, -250), (540, 60)),
                       {"type": "Text", "fields": {"text": "Gather on a rich island across the water.",
                                                   "fontSize": 26, "alignment": 1, "color": t.col(0.9, 0.95, 1),
                                                   "fontStyle": 0, "wrap": True, "raycastTarget": False}}]),
        t.button("ButtonGetForAds", "WATCH AD \U0001F4FA", BLUE, (0, -360), (320, 88), ads, ads_text),
        close_button(close, close_image),
    ])
    return {"object": backdrop("UI_PopupFarmIsland", t.comp(
        "UIPopupFarmIsland", textSeconds={"ref": seconds}, buttonGetForAds={"ref": ads},
        buttonClose={"ref": close}), card)}


def write(name, doc):
    with open(os.path.join(ROOT, name + ".json"), "w") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write("\n")


def main():
    write("UI_WPopupExchange", popup_exchange())
    write("UI_PopupGatherAll", popup_gather_all())
    write("UI_PopupWishingWell", popup_wishing_well())
    write("UI_PopupFarmIsland", popup_farm_island())


if __name__ == "__main__":
    main()
