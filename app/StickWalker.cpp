#include "app/StickWalker.h"

#include <cmath>

#include "app/VirtualThumb.h"
#include "platform/core/Game.h"
#include "platform/navigation/NavigationGraph.h"

namespace isle {

namespace {

float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A corner closer than this counts as reached: the stick turns to the next one.
constexpr float kCornerReach = 0.35f;
// Metres the aim point of a corner lies outside the turn.
constexpr float kTurnMargin = 0.5f;
// The way is planned again this often, so moving obstacles and drift are taken into account.
constexpr float kReplanSeconds = 1.0f;
// Less ground than this covered in this many seconds means the player is held up somewhere.
constexpr float kStuckMetres = 0.3f;
constexpr float kStuckSeconds = 2.0f;
// After this many plans without progress the walker gives up (the caller chooses another goal).
constexpr int kMaxReplansWithoutProgress = 3;

}  // namespace

StickWalker::StickWalker(Game& game, VirtualThumb& thumb) : game_(game), thumb_(thumb) {}

void StickWalker::WalkTo(Vec3 goal, float arriveRadius) {
  goal_ = goal;
  arriveRadius_ = arriveRadius;
  status_ = Status::Walking;
  corners_.clear();
  next_ = 0;
  replanTimer_ = 0;
  watchTime_ = 0;
  replans_ = 0;
}

bool StickWalker::StuckGoingTo(Vec3 goal, float tolerance) const {
  return status_ == Status::Stuck && FlatDistance(goal_, goal) <= tolerance;
}

void StickWalker::Stop() {
  thumb_.Release();
  status_ = Status::Idle;
  corners_.clear();
}

void StickWalker::Plan(Vec3 from) {
  corners_.clear();
  next_ = 0;
  if (auto* graph = game_.FindObjectOfType<NavigationGraph>()) {
    PathResult path = graph->FindPath(from, goal_);
    corners_ = path.corners;
  }
  // Without a mesh or a way, head straight for the goal.
  if (corners_.empty()) corners_ = {from, goal_};
  // The way's corners lie on the edge of the walkable ground, where the walker would graze the
  // obstacle it turns around and stall: aim a little outside each turn instead.
  std::vector<Vec3> aimed = corners_;
  for (size_t i = 1; i + 1 < corners_.size(); ++i) {
    Vec2 in{corners_[i].x - corners_[i - 1].x, corners_[i].z - corners_[i - 1].z};
    Vec2 out{corners_[i + 1].x - corners_[i].x, corners_[i + 1].z - corners_[i].z};
    float li = std::hypot(in.x, in.y), lo = std::hypot(out.x, out.y);
    if (li <= 0 || lo <= 0) continue;
    Vec2 away{in.x / li - out.x / lo, in.y / li - out.y / lo};
    float la = std::hypot(away.x, away.y);
    if (la <= 1e-3f) continue;  // no turn
    aimed[i].x += away.x / la * kTurnMargin;
    aimed[i].z += away.y / la * kTurnMargin;
  }
  corners_ = std::move(aimed);
  replanTimer_ = kReplanSeconds;
}

StickWalker::Status StickWalker::Step(Vec3 position, float dt) {
  if (status_ != Status::Walking) {
    thumb_.Release();
    return status_;
  }
  if (FlatDistance(position, goal_) <= arriveRadius_) {
    thumb_.Release();
    status_ = Status::Arrived;
    return status_;
  }
  replanTimer_ -= dt;
  if (corners_.empty() || replanTimer_ <= 0) Plan(position);

  if (watchTime_ == 0) watchFrom_ = position;
  watchTime_ += dt;
  if (watchTime_ >= kStuckSeconds) {
    if (FlatDistance(position, watchFrom_) < kStuckMetres) {
      if (++replans_ > kMaxReplansWithoutProgress) {
        thumb_.Release();
        status_ = Status::Stuck;
        return status_;
      }
      Plan(position);
    } else {
      replans_ = 0;
    }
    watchTime_ = 0;
  }

  while (next_ + 1 < corners_.size() && FlatDistance(position, corners_[next_]) < kCornerReach) ++next_;
  Vec3 target = corners_[next_];
  if (FlatDistance(position, target) < kCornerReach) target = goal_;
  Vec2 direction{target.x - position.x, target.z - position.z};
  if (direction.x == 0 && direction.y == 0) direction = {goal_.x - position.x, goal_.z - position.z};
  // The stick's up is the world's +z: the movement module walks along (x, 0, y).
  thumb_.Hold(direction);
  return status_;
}

}  // namespace isle
