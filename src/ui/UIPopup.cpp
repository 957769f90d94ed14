/*
 * Implements closing for popups and the pinning of world popups, which are placed by Init and then
 * again in each Update until the player walks too far away.
 */
#include "ui/UIPopup.h"

#include "platform/core/Game.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldLabelPlacement.h"
#include "resources/PlayerBase.h"
#include "ui/CanvasManager.h"

namespace isle {

void UIPopup::Awake() { rectTransform = GetComponent<RectTransform>(); }

void UIPopup::Show() { gameObject().SetActive(true); }
void UIPopup::Hide() { gameObject().SetActive(false); }

void UIPopup::Close() {
  // Listeners run while the popup still exists. A popup destroyed without Close never raises
  // `OnClose`.
  OnClose.Invoke();
  game().Destroy(gameObject());
}

void UIPopup::OnDestroy() { OnClose.Clear(); }

void UIWorldPopup::Init(Vec3 popup, Vec3 distanceControl) {
  // Covers a call that comes before Awake has taken the rectangle.
  if (!rectTransform) rectTransform = GetComponent<RectTransform>();
  popupPosition = popup;
  distanceControlPosition = distanceControl;
  if (!rectTransform) {
    game().log().Warning(name() + " has no canvas rectangle.");
    return;
  }
  if (CanvasManager* canvas = CanvasManager::Instanse(game())) rectTransform->SetAnchoredPosition(PinnedPosition(*canvas));
}

Vec2 UIWorldPopup::PinnedPosition(CanvasManager& canvas) {
  const Vec2 p = canvas.GetScreenPosition(popupPosition);
  const Rect r = rectTransform->rect();  // relative to the pivot, which sits on the point
  // The clamp yields a shift, not a position: with p.x = 10 and r.x = -50 the left edge is at -40,
  // and an area starting at 0 shifts the popup by 40 to x = 50.
  return p + ClampIntoArea(Rect(p.x + r.x, p.y + r.y, r.width, r.height), canvas.SafeArea());
}

void UIWorldPopup::Update() {
  if (PlayerBase* player = PlayerBase::Instanse(game())) {
    float d = Vec3::Distance(distanceControlPosition, player->transform().position());
    if (d > maxDistance && maxDistance != 0) {
      Close();
      return;
    }
  }
  CanvasManager* canvas = CanvasManager::Instanse(game());
  if (canvas && rectTransform) rectTransform->SetAnchoredPosition(PinnedPosition(*canvas));
}

}  // namespace isle
