/*
 * Samples touches in Update and publishes them in per-game statics, so the static queries need no
 * instance. A swipe's points and phase outlast the lift until an Update sees a touch count other
 * than one, which resets them.
 */
#include "camera/Swipe.h"

#include "platform/core/Game.h"
#include "platform/input/Input.h"

namespace isle {

namespace {
struct ZoomState {
  float distance = 0;
};
}  // namespace

isle::SwipePhase Swipe::SwipePhase(Game& game) { return game.Statics<State>().swipePhase; }

std::vector<Vec2> Swipe::Points(Game& game) { return game.Statics<State>().points; }

float Swipe::Time(Game& game) { return game.Statics<State>().time; }

// Straight line from first to last point, not path length: a drag out and back gives nearly zero.
Vec2 Swipe::Vector(Game& game) {
  const auto& p = game.Statics<State>().points;
  return p.size() < 2 ? Vec2{} : p.back() - p.front();
}

// Compares the last two recorded points. A finger held still records none, so the previous step
// remains the answer.
Vec2 Swipe::VectorLastFrame(Game& game) {
  const auto& p = game.Statics<State>().points;
  return p.size() < 2 ? Vec2{} : p.back() - p[p.size() - 2];
}

float Swipe::Distance(Game& game) { return Vector(game).Length(); }

float Swipe::DistanceLastFrame(Game& game) { return VectorLastFrame(game).Length(); }

bool Swipe::IsVertical(Game& game) {
  if (game.Statics<State>().points.size() < 2) return false;
  Vec2 v = Vector(game);
  // A tie counts as horizontal: (3, 3) is false here and true in IsHorizontal.
  return std::abs(v.y) - std::abs(v.x) > 0;
}

bool Swipe::IsHorizontal(Game& game) {
  if (game.Statics<State>().points.size() < 2) return false;
  Vec2 v = Vector(game);
  return std::abs(v.x) - std::abs(v.y) >= 0;
}

void Swipe::Update() {
  State& s = game().Statics<State>();
  const Input& input = Input::Of(game());
  if (input.touchCount() == 1) {
    const Touch& t = input.GetTouch(0);
    switch (t.phase) {
      case TouchPhase::Began:
        s.points.clear();
        s.swipePhase = isle::SwipePhase::Began;
        s.points.push_back(t.position);
        s.time = 0;
        break;
      case TouchPhase::Moved:
        s.swipePhase = isle::SwipePhase::Moved;
        s.points.push_back(t.position);
        s.time += game().time().deltaTime;
        break;
      case TouchPhase::Ended:
        s.points.push_back(t.position);
        s.swipePhase = isle::SwipePhase::Ended;
        break;
      // A resting finger changes nothing, so time adds up only frames with movement.
      case TouchPhase::Stationary:
      case TouchPhase::Canceled:
        break;
    }
    return;
  }
  s.points.clear();
  s.swipePhase = isle::SwipePhase::Nothing;
  s.time = 0;
}

float Zoom::Distance(Game& game) { return game.Statics<ZoomState>().distance; }

void Zoom::Update() {
  ZoomState& z = game().Statics<ZoomState>();
  const Input& input = Input::Of(game());
  if (input.touchCount() == 2) {
    float w = Vec2::Distance(input.GetTouch(0).position, input.GetTouch(1).position);
    // The first pinch frame only stores a width; after that, 200 followed by 230 gives 30, and
    // narrowing gives a negative value.
    if (previousDistance != 0) z.distance = w - previousDistance;
    previousDistance = w;
    return;
  }
  // Zero marks "no earlier width", so the next pinch does not jump from the old one.
  previousDistance = 0;
  z.distance = 0;
}

}  // namespace isle
