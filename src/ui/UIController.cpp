/*
 * Copies templates into the transient parts of the interface and decides which whole screen is
 * active. Awake registers the instance first, and only then subscribes to flying-text requests and
 * fills the list ShowScreen works on. A creation call instantiates a copy, puts it under its layer
 * when that layer is set, looks up the component it needs and hands it its values. Popups are
 * remembered in lists of handles, while a flying text is left to end by itself.
 */
#include "ui/UIController.h"

#include "frame/base/GameManager.h"
#include "frame/base/TemplateManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIFlyingText.h"
#include "ui/UIPopup.h"

namespace isle {

namespace {
// Copies are made far outside the view and positioned by their own set-up.
constexpr Vec3 kOutOfView{0, 10000, 0};

// No label of the world is drawn across an open popup, nor shows through its panel.
void CoverWorldLabels(GameObject& popup) {
  // A cover that the template already carries is kept, so a popup does not end up with a second
  // one.
  if (!popup.GetComponent<WorldUICover>()) popup.AddComponent<WorldUICover>();
}
}  // namespace

void UIController::Describe(FieldList<UIController>& f) {
  // Only the handles set from data are listed. The three vectors are left out because Awake and
  // the two popup methods fill them at run time.
  f.Add("joystick", &UIController::joystick)
      .Add("screenLoadScene", &UIController::screenLoadScene)
      .Add("screenStart", &UIController::screenStart)
      .Add("screenGame", &UIController::screenGame)
      .Add("screenOnTop", &UIController::screenOnTop)
      .Add("screenFlyingText", &UIController::screenFlyingText)
      .Add("screenWorldPopup", &UIController::screenWorldPopup)
      .Add("screenUIPopup", &UIController::screenUIPopup);
}

void UIController::Awake() {
  // An instance that is refused registration stops here. Had it subscribed as well, two
  // controllers would answer the same request and the text would appear twice.
  if (!game().RegisterInstance(*this)) return;
  GameEvents::Of(game()).Subscribe<&UIController::OnFlyingTextRequested>(GameEventRank::Interface, *this);
  // The order has no meaning: ShowScreen walks this list to hide the screens, but picks the one to
  // show by its own named handle.
  screens = {Handle<UIScreenBase>(screenStart.get()), Handle<UIScreenBase>(screenGame.get()),
             Handle<UIScreenBase>(screenLoadScene.get())};
}

void UIController::ShowScreen(UIScreenType screenType) {
  // The requested screen is switched off along with the others, so asking for the one already
  // visible deactivates and reactivates it.
  for (const Handle<UIScreenBase>& screen : screens)
    if (screen) screen->Deactivate();
  UIScreenBase* shown = nullptr;
  switch (screenType) {
    case UIScreenType::LoadScene: shown = screenLoadScene.get(); break;
    case UIScreenType::Game: shown = screenGame.get(); break;
    case UIScreenType::Start: shown = screenStart.get(); break;
    default: break;
  }
  if (shown) shown->Activate();
}

void UIController::ShowScreenOnTop(bool show) {
  if (!screenOnTop) return;
  show ? screenOnTop->Activate() : screenOnTop->Deactivate();
}

void UIController::OnFlyingTextRequested(const FlyingTextRequested& request) {
  static const Gradient kWhite;
  static const AnimationCurve kConstantOne = AnimationCurve::Constant(0, 1, 1);
  // A custom template without a UIFlyingText yields null here, which makes CreateFlyingText fall
  // back to the shared template instead of failing.
  const UIFlyingText* customTemplate =
      request.customTemplate ? request.customTemplate->GetComponent<UIFlyingText>() : nullptr;
  CreateFlyingText(customTemplate, request.position, request.text, request.icon,
                   request.color ? *request.color : kWhite, request.startFontSize, request.finishFontSize,
                   request.fontSizeCurve ? *request.fontSizeCurve : kConstantOne, request.startVelocity,
                   request.finishVelocity, request.delay, request.lifeTime, request.sender);
}

UIFlyingText* UIController::CreateFlyingText(Vec3 position, std::string_view text, std::string_view image,
                                             const Gradient& color, float startFontSize, float finishFontSize,
                                             const AnimationCurve& fontSizeCurve, Vec3 startVelocity,
                                             Vec3 finishVelocity, float delay, float lifeTime,
                                             const GameObject* requester) {
  // The null template selects the shared one, so both overloads run through the same code.
  return CreateFlyingText(nullptr, position, text, image, color, startFontSize, finishFontSize, fontSizeCurve,
                          startVelocity, finishVelocity, delay, lifeTime, requester);
}

UIFlyingText* UIController::CreateFlyingText(const UIFlyingText* customTemplate, Vec3 position,
                                             std::string_view text, std::string_view image,
                                             const Gradient& color, float startFontSize, float finishFontSize,
                                             const AnimationCurve& fontSizeCurve, Vec3 startVelocity,
                                             Vec3 finishVelocity, float delay, float lifeTime,
                                             const GameObject*) {
  // The search ends with one null check that covers every way to come up empty: no template
  // manager, no shared template, or a shared template without the component.
  const UIFlyingText* source = customTemplate;
  if (!source)
    if (TemplateManager* templates = TemplateManager::Instanse(game()))
      if (GameObject* shared = templates->templateGameUIFlyingText.get()) source = shared->GetComponent<UIFlyingText>();
  if (!source) {
    game().log().Warning(name() + " : there is no flying text template.");
    return nullptr;
  }
  GameObject& copy = game().Instantiate(source->gameObject(), kOutOfView, Quat{});
  if (screenFlyingText) copy.transform().SetParent(&screenFlyingText->transform(), false);
  UIFlyingText* flying = copy.GetComponent<UIFlyingText>();
  if (!flying) return nullptr;
  // Init comes after the parenting and replaces the out-of-view position with the canvas position
  // of the world point.
  flying->Init(position, text, image, color, startFontSize, finishFontSize, fontSizeCurve, startVelocity,
               finishVelocity, delay, lifeTime);
  return flying;
}

UIWorldPopup* UIController::CreateWorldPopup(const GameObject& popupTemplate, Vec3 worldPosition) {
  GameObject& copy = game().Instantiate(popupTemplate, kOutOfView, Quat{});
  if (screenWorldPopup) copy.transform().SetParent(&screenWorldPopup->transform(), false);
  UIWorldPopup* popup = copy.GetComponent<UIWorldPopup>();
  if (!popup) {
    game().log().Warning(popupTemplate.name() + " : the template has no UIWorldPopup.");
    // Without its component the copy could be neither placed nor closed through UIWorldPopup, so
    // it is removed at once rather than left under the layer.
    game().Destroy(copy);
    return nullptr;
  }
  CoverWorldLabels(copy);
  // The same point serves as pin and as centre of the distance check: the popup closes once the
  // player is more than its `maxDistance` away from where it is pinned.
  popup->Init(worldPosition, worldPosition);
  worldPopups.emplace_back(popup);
  return popup;
}

UIPopup* UIController::CreateUIPopup(const GameObject& popupTemplate, Vec2 position, bool pauseGame) {
  GameObject& copy =
      game().Instantiate(popupTemplate, screenUIPopup ? &screenUIPopup->transform() : nullptr);
  // A popup without a RectTransform still opens, but `position` then has no effect.
  if (auto* rt = copy.GetComponent<RectTransform>()) rt->SetAnchoredPosition(position);
  UIPopup* popup = copy.GetComponent<UIPopup>();
  if (!popup) {
    game().log().Warning(popupTemplate.name() + " : the template has no UIPopup.");
    game().Destroy(copy);
    return nullptr;
  }
  CoverWorldLabels(copy);
  uiPopups.emplace_back(popup);
  // The pause is tied to the copy handed to the manager, so no matching resume call is made here.
  // Without a manager the popup opens all the same and the game runs on.
  if (pauseGame) {
    if (GameManager* manager = GameManager::Instanse(game()))
      manager->AddPauseObject(copy);
    else
      game().log().Warning(name() + " : there is no game manager to pause the game.");
  }
  return popup;
}

void UIController::SetLoadSceneProgress(float value) {
  if (screenLoadScene) screenLoadScene->SetProgress(value);
}

void UIController::SetPlayerName(const std::string& name) {
  if (screenGame) screenGame->SetPlayerName(name);
}

}  // namespace isle
