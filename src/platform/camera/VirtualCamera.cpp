/*
 * Virtual cameras register with the game's one brain while enabled, and the brain holds them by
 * handle. After the late update it picks a winner, asks it for a pose built from target, offset
 * and noise, and copies that pose to the main camera. Nothing is smoothed or carried over between
 * frames.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"

namespace isle {

namespace {
// Sum of a few incommensurate sines: smooth, bounded by 1, repeatable.
float Wave(double t, float a, float b, float c) {
  // The weights 1, 0.6 and 0.4 add up to 2, so the division keeps the result within [-1, 1].
  return static_cast<float>((std::sin(t * a) + std::sin(t * b + 1.3) * 0.6 + std::sin(t * c + 2.1) * 0.4) / 2.0);
}
}  // namespace

void VirtualCamera::OnEnable() { CameraBrain::Of(game()).Add(*this); }

void VirtualCamera::OnDisable() { CameraBrain::Of(game()).Remove(*this); }

void VirtualCamera::ComputePose(Vec3& position, Quat& rotation) const {
  const CameraTransposer* body = GetComponent<CameraTransposer>();
  if (GameObject* target = follow.get())
    position = target->transform().position() + (body ? body->followOffset : Vec3{});
  else
    position = transform().position();
  rotation = transform().rotation();
  if (const CameraNoise* noise = GetComponent<CameraNoise>(); noise && noise->amplitudeGain != 0) {
    Vec3 dp, de;
    noise->Sample(game().time().time, dp, de);
    position += dp;
    rotation = rotation * Quat::Euler(de);
  }
}

void CameraNoise::Sample(double t, Vec3& position, Vec3& euler) const {
  double ft = t * frequencyGain;
  float p = positionAmplitude * amplitudeGain, r = rotationAmplitude * amplitudeGain;
  position = {Wave(ft, 13.1f, 29.3f, 47.7f) * p, Wave(ft, 17.9f, 31.1f, 53.3f) * p, Wave(ft, 11.3f, 23.7f, 41.9f) * p};
  // The third angle gets half the swing: with rotationAmplitude 0.4 and gain 1 it stays within
  // about 0.2 degrees.
  euler = {Wave(ft, 19.3f, 37.1f, 59.9f) * r, Wave(ft, 14.7f, 27.3f, 44.1f) * r, Wave(ft, 12.9f, 33.3f, 51.7f) * r * 0.5f};
}

// Creates the brain on first use, so no scene has to set one up.
CameraBrain& CameraBrain::Of(Game& game) {
  if (CameraBrain* b = game.GetSystem<CameraBrain>()) return *b;
  return game.AddSystem(std::make_unique<CameraBrain>());
}

void CameraBrain::Add(VirtualCamera& camera) { cameras_.emplace_back(&camera); }

void CameraBrain::Remove(VirtualCamera& camera) {
  // Also sweeps out handles that have gone empty.
  cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(),
                                [&](const Handle<VirtualCamera>& h) { return !h || h.get() == &camera; }),
                 cameras_.end());
}

// The strict comparison lets the earliest registered camera win a tie: priorities 10, 20, 20 give
// the second. Re-enabling a camera moves it to the back.
VirtualCamera* CameraBrain::Active() const {
  VirtualCamera* best = nullptr;
  for (const auto& h : cameras_)
    if (VirtualCamera* c = h.get())
      if (c->isActiveAndEnabled() && (!best || c->priority > best->priority)) best = c;
  return best;
}

void CameraBrain::AfterLateUpdate(Game& game) {
  VirtualCamera* vcam = Active();
  // With no active virtual camera the main camera keeps its last placement.
  if (!vcam) return;
  Camera* camera = Camera::Main(game);
  if (!camera) return;
  Vec3 p;
  Quat r;
  vcam->ComputePose(p, r);
  camera->transform().SetPositionAndRotation(p, r);
}

}  // namespace isle
