"""The character choice of the main level, as scene objects (used by make_level_scenes.py):
the preview stage and the window's canvas with its HUD button.

The stage stands in the sky far from the island, out of its sight: a round floor with a podium
per character, the preview models of the male and the female character (the BodyArmor_1
templates of make_player_models.py, turned to face the stage's camera) and the stage's own
camera. It is switched off until the window opens; it comes before the game's camera in the
scene, so that while it is on its camera is the main one (its virtual camera, of a higher
priority than the game's, holds it in place).

The window is a phone-portrait panel over the stage: a title, two character cards through which
the dancing models show (each card a button with a name plate and a golden selection frame)
and the confirm button. The HUD button that opens the window again sits above the interface
switch at the bottom right; it hides with the rest of the interface while the window is open.
"""
import math

import make_building_templates as t

# Far out in the sky: beyond the island's camera range, above the sea's far edge.
STAGE = (0.0, 120.0, 900.0)
# The stage camera: height over the floor, distance in front of the models, vertical view.
CAMERA_HEIGHT, CAMERA_DISTANCE, CAMERA_PITCH, CAMERA_FOV = 1.45, 8.5, 4, 40
# Where the two models stand, left and right of the camera's axis (metres): behind the middles
# of the two cards on a 720 x 1280 screen.
MODEL_X = 0.82
# The stage keeps the width it shows on a 720 x 1280 screen on any other, as the cards (scaled by
# the screen's width) do.
HORIZONTAL_FOV = round(2 * math.degrees(math.atan(math.tan(math.radians(CAMERA_FOV / 2)) * 720 / 1280)), 3)
GOLD = t.col(1.0, 0.80, 0.25)
# The HUD button's centre over the bottom right corner and its side (canvas units).
HUD_BUTTON_CENTRE, HUD_BUTTON_SIZE = (-68, 455), 88
NAMES = ["Lambert", "Triss"]
MODELS = ["BodyArmor_1", "BodyArmor_1_Female"]


def stage(ids):
    x, y, z = STAGE
    podiums = [t.obj(f"Podium {NAMES[i]}", [t.comp("CylinderShape", radius=0.5, height=0.12, segments=20,
                                                     color=t.col(0.55, 0.42, 0.75), topColor=t.col(0.85, 0.75, 1.0))],
                     pos=(side * MODEL_X, 0.06, 0)) for i, side in enumerate((-1, 1))]
    models = [{"template": MODELS[i], "id": ids["model"][i], "name": f"Preview {NAMES[i]}",
               "position": t.v3(side * MODEL_X, 0.12, 0), "euler": t.v3(0, 180, 0)}
              for i, side in enumerate((-1, 1))]
    camera = t.obj("Stage Camera", [t.comp("Camera", fieldOfView=CAMERA_FOV, nearClipPlane=0.3, farClipPlane=60),
                                    t.comp("CameraFitWidth", horizontalFieldOfView=HORIZONTAL_FOV),
                                    t.comp("VirtualCamera", priority=100)],
                   pos=(0, CAMERA_HEIGHT, -CAMERA_DISTANCE), euler=(CAMERA_PITCH, 0, 0), tag="MainCamera")
    floor = t.obj("Floor", [t.comp("CylinderShape", radius=6.0, height=0.3, segments=32,
                                   color=t.col(0.42, 0.30, 0.22), topColor=t.col(0.50, 0.78, 0.42))],
                  pos=(0, -0.15, 0))
    return t.obj("Choose Player Stage", [], [camera, floor] + podiums + models, pos=(x, y, z), active=False,
                 id_=ids["stage"])


def card(i, ids):
    """A character's card: a button as a whole, see-through where the model stands, its name
    on a plate at the bottom and the selection frame around it."""
    image = t.oid()
    side = -1 if i == 0 else 1
    w, h = 320, 640
    bars = [t.panel("Top", GOLD, (0, 0), (w, 10), radius=5, anchor=(0.5, 1), pivot=(0.5, 1)),
            t.panel("Bottom", GOLD, (0, 0), (w, 10), radius=5, anchor=(0.5, 0), pivot=(0.5, 0)),
            t.panel("Left", GOLD, (0, 0), (10, h), radius=5, anchor=(0, 0.5), pivot=(0, 0.5)),
            t.panel("Right", GOLD, (0, 0), (10, h), radius=5, anchor=(1, 0.5), pivot=(1, 0.5))]
    frame = t.obj("Frame", [t.rect((0, 0), (0, 0), stretch=True)], bars, active=False, id_=ids["frame"][i])
    plate = t.panel("NamePlate", t.col(0.08, 0.12, 0.2, 0.9), (0, 22), (240, 64), radius=32, anchor=(0.5, 0),
                    pivot=(0.5, 0), children=[t.text("Name", NAMES[i], (0, 0), (220, 56), font=34,
                                                     anchor=(0.5, 0.5), pivot=(0.5, 0.5))])
    return t.obj(f"Card {NAMES[i]}", [
        # Centred on the screen's middle, where the stage camera's view is centred.
        t.rect((side * 170, -10), (w, h), anchor=(0.5, 0.5), pivot=(0.5, 0.5)),
        {"type": "Image", "id": image, "fields": {"color": t.col(1, 1, 1, 0.14), "cornerRadius": 24,
                                                   "raycastTarget": True}},
        {"type": "Button", "id": ids["card"][i], "fields": {"targetGraphic": {"ref": image}}}],
        [plate, frame])


def window(ids):
    confirm_text = t.oid()
    title = t.panel("TitleBar", t.col(0.08, 0.12, 0.2, 0.92), (0, -150), (600, 150), radius=32, anchor=(0.5, 1),
                    pivot=(0.5, 1), children=[
        t.text("Title", "Choose your hero", (0, -22), (560, 60), font=44),
        t.text("Hint", "Tap a character, then play", (0, -88), (560, 40), font=26, bold=False,
               color=t.col(0.85, 0.9, 1))])
    confirm = t.button("ButtonConfirm", "Play", t.col(0.30, 0.75, 0.35), (0, 110), (320, 96), ids["confirm"],
                       confirm_text)
    confirm["components"][0] = t.rect((0, 110), (320, 96), anchor=(0.5, 0), pivot=(0.5, 0))
    confirm["children"][0]["components"][1]["fields"]["fontSize"] = 40
    # A see-through backdrop that keeps taps off the world while the window is open.
    return t.obj("ChoosePlayerWindow", [t.rect((0, 0), (0, 0), stretch=True),
                                        t.comp("Image", color=t.col(0, 0, 0, 0), raycastTarget=True),
                                        # and no label of the world runs across the open window
                                        t.comp("WorldUICover")],
                 [title, card(0, ids), card(1, ids), confirm], active=False, id_=ids["window"])


def hud_button(ids):
    image = t.oid()
    return t.obj("ButtonChoosePlayer", [
        t.rect(HUD_BUTTON_CENTRE, (HUD_BUTTON_SIZE, HUD_BUTTON_SIZE), anchor=(1, 0), pivot=(0.5, 0.5)),
        {"type": "Image", "id": image, "fields": {"color": t.col(0.08, 0.12, 0.2, 0.75), "cornerRadius": 44,
                                                   "raycastTarget": True}},
        {"type": "Button", "id": ids["hud"], "fields": {"targetGraphic": {"ref": image}}}],
        [t.icon("Icon", "\U0001F465", (0, 0), size=56, anchor=(0.5, 0.5), pivot=(0.5, 0.5))], id_=ids["hudObject"])


def objects(ui_root_id, first_id=97000):
    """The stage (to be placed before the game's camera) and the window's canvas. `ui_root_id`
    is the scene id of the interface, hidden while the window is open."""
    t._ids[0] = first_id
    ids = {k: t.oid() for k in ("stage", "window", "confirm", "hud", "hudObject")}
    ids["model"] = [t.oid(), t.oid()]
    ids["frame"] = [t.oid(), t.oid()]
    ids["card"] = [t.oid(), t.oid()]
    the_stage = stage(ids)
    canvas = t.obj("Choose Player", [
        t.comp("RectTransform"), t.comp("Canvas", sortingOrder=5),
        t.comp("CanvasScaler", uiScaleMode=1, referenceResolution=t.v2(720, 1280), screenMatchMode=1,
               matchWidthOrHeight=0),
        t.comp("ChoosePlayer",
               IDFrame=[{"ref": f} for f in ids["frame"]],
               playerModel=[{"ref": m} for m in ids["model"]],
               CameraCanvas={"ref": ids["stage"]}, ChoosePlayerWindow={"ref": ids["window"]},
               otherUI=[{"ref": ui_root_id}, {"ref": ids["hudObject"]}],
               buttonsChoosePlayerWindow=[{"ref": ids["hud"]}, {"ref": ids["confirm"]}],
               buttonsChoosePlayer=[{"ref": c} for c in ids["card"]])],
        [hud_button(ids), window(ids)])
    return the_stage, canvas
