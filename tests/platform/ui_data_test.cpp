/*
 * Loads a HUD from JSON text through the scene manager and checks that the field values reach the
 * components and that layout works on them. The component types are registered first, then the
 * scene is loaded, then objects are looked up by path or type. The expected rectangles combine
 * anchors, padding, spacing and preferred sizes from the data on the fixture's 720 x 1280 screen.
 */
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/platform_registration.h"
#include "platform/ui/Joystick.h"
#include "ui_fixture.h"

namespace isle::test {
namespace {

// A HUD as a level designer writes it: every UI field comes from the data.
constexpr const char* kHud = R"({"objects": [
  {"id": 1, "name": "HUD", "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "fields": {"sortingOrder": 3}},
    {"type": "CanvasScaler", "fields": {"referenceResolution": {"x": 720, "y": 1280}, "matchWidthOrHeight": 0}}],
   "children": [
    {"id": 2, "name": "Panel", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 1}, "anchorMax": {"x": 1, "y": 1},
        "pivot": {"x": 0.5, "y": 1}, "sizeDelta": {"x": 0, "y": 120}}},
      {"type": "Image", "fields": {"color": {"r": 0, "g": 0, "b": 0, "a": 0.5}, "cornerRadius": 12}},
      {"type": "HorizontalLayoutGroup", "fields": {"spacing": 10, "padding": {"left": 20, "right": 20, "top": 10, "bottom": 10},
        "childControlWidth": true, "childControlHeight": true, "childForceExpandWidth": false}},
      {"type": "CanvasGroup", "fields": {"alpha": 0.8}}],
     "children": [
      {"name": "Icon", "components": [{"type": "RectTransform"},
        {"type": "Image", "fields": {"emoji": "\ud83e\udeb5", "preserveAspect": true}},
        {"type": "LayoutElement", "fields": {"preferredWidth": 100, "flexibleWidth": 0}}]},
      {"id": 5, "name": "Count", "components": [{"type": "RectTransform"},
        {"type": "Text", "id": 7, "fields": {"text": "12", "fontSize": 40, "alignment": 4, "fontStyle": 1}},
        {"type": "Button", "fields": {"targetGraphic": {"ref": 7}}}]}]},
    {"name": "Stick", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 0.5}, "sizeDelta": {"x": 0, "y": 0}}},
      {"type": "Joystick", "id": 6, "fields": {"handleRange": 80}}]}]}
]})";

TEST_F(UITest, UIObjectsLoadFromSceneData) {
  // Has to come before the load, which finds component types by the names used in the data.
  RegisterPlatformTypes(game.types());
  ASSERT_TRUE(game.scenes().LoadFromText("Hud", kHud, "hud.json"))
      << (game.scenes().errors().empty() ? "" : game.scenes().errors().front());
  GameObject* panel = game.Find("HUD/Panel");
  ASSERT_TRUE(panel);
  RectTransform& rt = *panel->GetComponent<RectTransform>();
  ExpectRect(rt.worldRect(), {0, 1280 - 120, 720, 120});
  GameObject& icon = panel->transform().Find("Icon")->gameObject();
  // Left padding puts x at 20. The height is the panel's 120 less 10 above and below, so the icon
  // runs from 1170 to 1270.
  ExpectRect(icon.GetComponent<RectTransform>()->worldRect(), {20, 1280 - 110, 100, 100});
  // The data spells the emoji as a surrogate pair, which must be joined into one code point.
  EXPECT_EQ(icon.GetComponent<Image>()->emoji, "\U0001FAB5");
  Text* count = game.FindObjectOfType<Text>();
  ASSERT_TRUE(count);
  // Enum fields are plain numbers in the data: 1 for the style and 4 for the alignment.
  EXPECT_EQ(count->fontStyle, FontStyle::Bold);
  EXPECT_EQ(count->alignment, TextAnchor::MiddleCenter);
  // Padding 20, icon 100 and spacing 10 put the count at 130.
  EXPECT_NEAR(count->rectTransform()->worldRect().xMin(), 130, 1e-3f);
  // The fixture made its canvas with order 0, so 3 shows that the canvas found is the one from the
  // data.
  EXPECT_EQ(game.FindObjectOfType<Canvas>()->sortingOrder, 3);
  EXPECT_EQ(game.FindObjectOfType<Joystick>()->handleRange, 80);
  Frame();
  EXPECT_NEAR(ui.DrawList().front().color.a, 0.4f, 1e-5f) << "panel alpha 0.5 under a group of 0.8";
}

}  // namespace
}  // namespace isle::test
