#include "app/VirtualThumb.h"

#include <cmath>

#include "platform/core/Game.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"

namespace isle {

namespace {
// Screen pixels the thumb slides from where it landed: beyond any stick's range on phone-sized
// canvases, so the stick always reads a full push.
constexpr float kPushPixels = 400;
}  // namespace

VirtualThumb::VirtualThumb(Game& game, int fingerId) : game_(game), fingerId_(fingerId) {}

Vec2 VirtualThumb::RestPoint() const {
  Vec2 screen = UISystem::Of(game_).screenSize();
  if (screen.x <= 0 || screen.y <= 0) screen = {720, 1280};
  // The middle of the lower third: below the world popups, above the bottom bar.
  return {screen.x * 0.5f, screen.y * 0.3f};
}

void VirtualThumb::Hold(Vec2 direction) {
  float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (length <= 0) {
    Release();
    return;
  }
  Input& input = Input::Of(game_);
  if (!down_) {
    rest_ = RestPoint();
    input.TouchDown(fingerId_, rest_);
    down_ = true;
    // The stick centres where the thumb lands, so the push starts with the next frame.
    return;
  }
  input.TouchMove(fingerId_, {rest_.x + direction.x / length * kPushPixels, rest_.y + direction.y / length * kPushPixels});
}

void VirtualThumb::Release() {
  if (!down_) return;
  Input::Of(game_).TouchUp(fingerId_, rest_);
  down_ = false;
}

void VirtualThumb::Tap(Vec2 screenPoint) {
  Release();
  Input& input = Input::Of(game_);
  input.TouchDown(fingerId_, screenPoint);
  input.TouchUp(fingerId_, screenPoint);
}

}  // namespace isle
