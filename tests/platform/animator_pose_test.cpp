/*
 * Poses a small rig from JSON curves and checks the resulting transforms. Two routes are covered:
 * Play with a chosen time followed by ApplyPose samples one exact moment, while running game
 * frames advances the clip by itself. The rig's rest pose matters throughout, since parts return
 * to it when a state has no curve for them and weighted layers blend away from it. The last test
 * covers bad data, found either by Validate or while the animator runs.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/data/JsonRecord.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Two layers over a small rig: the base layer swings the arm and bobs the body, the upper
// layer (the "legs" layer of a character) only drives the leg, so its weight must leave the
// arm alone.
const char* kRig = R"({
  "layers": [
    {"name": "Base", "defaultState": "Swing", "states": [
      {"name": "Swing", "length": 1, "curves": [
        {"path": "Body/Arm", "property": 1, "keys": [{"time": 0, "value": {"x": 0, "y": 0, "z": 0}},
                                                     {"time": 1, "value": {"x": -90, "y": 0, "z": 0}}]},
        {"path": "Body", "property": 0, "keys": [{"time": 0, "value": {"x": 0, "y": 1, "z": 0}},
                                                 {"time": 0.5, "value": {"x": 0, "y": 2, "z": 0}},
                                                 {"time": 1, "value": {"x": 0, "y": 1, "z": 0}}]}]},
      {"name": "Still", "length": 1}]},
    {"name": "Legs", "defaultState": "Kick", "defaultWeight": 0, "states": [
      {"name": "Kick", "length": 1, "loop": true, "curves": [
        {"path": "Leg", "property": 1, "keys": [{"time": 0, "value": {"x": 60, "y": 0, "z": 0}}]},
        {"path": "Leg", "property": 2, "keys": [{"time": 0, "value": {"x": 2, "y": 2, "z": 2}}]}]}]}]})";

// Strict reading reports malformed JSON through the context, and Validate then checks what the
// curves mean. The result is copied into a shared constant object, the form SetController is
// given.
std::shared_ptr<const AnimatorControllerData> Parse(const char* text) {
  JsonReadContext ctx(ReadMode::Strict, "rig.json");
  auto data = FromJson<AnimatorControllerData>(text, ctx);
  EXPECT_TRUE(data) << (ctx.errors.empty() ? "" : ctx.errors.front());
  EXPECT_TRUE(data->Validate("rig.json").empty());
  return std::make_shared<const AnimatorControllerData>(*data);
}

class AnimatorPose : public ::testing::Test {
 protected:
  // Object names and nesting have to match the curve paths, which start below the animator's own
  // object: "Body/Arm" is the Arm under Body under Rig.
  AnimatorPose() {
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    GameObject& rig = game.CreateObject("Rig");
    body = &game.CreateObject("Body", &rig.transform()).transform();
    arm = &game.CreateObject("Arm", body).transform();
    leg = &game.CreateObject("Leg", &rig.transform()).transform();
    // Away from zero on purpose: a leg position wrongly reset by the animator would show up in the
    // layer test.
    leg->SetLocalPosition(Vec3{0.2f, 0.5f, 0});
    animator = &rig.AddComponent<Animator>();
    animator->SetController(Parse(kRig));
  }
  // Turns angles above 180 into negative ones so they compare with the curve values: 315 becomes
  // -45.
  static float Pitch(const Transform& t) {
    float x = t.localEulerAngles().x;
    return x > 180 ? x - 360 : x;
  }
  Game game;
  Transform* body = nullptr;
  Transform* arm = nullptr;
  Transform* leg = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorPose, CurvesAreSampledAtTheStatesNormalisedTime) {
  struct Case {
    float time;
    float armPitch;
    float bodyHeight;
  };
  // At 0.25 the arm is a quarter of the way to -90, so -22.5, and the body is halfway between its
  // keys at 0 and 0.5, so 1.5. Time 3 lies past the end and gives the same pose as time 1.
  for (Case c : {Case{0, 0, 1}, Case{0.25f, -22.5f, 1.5f}, Case{0.5f, -45, 2}, Case{1, -90, 1}, Case{3, -90, 1}}) {
    animator->Play("Swing", 0, c.time);
    animator->ApplyPose();
    EXPECT_NEAR(Pitch(*arm), c.armPitch, 0.05f) << "at " << c.time << " (a one-shot state holds its end)";
    EXPECT_NEAR(body->localPosition().y, c.bodyHeight, 1e-4f) << "at " << c.time;
  }
}

TEST_F(AnimatorPose, AdvancingPlaysTheClipAndStatesWithoutCurvesReturnPartsToRest) {
  // 30 frames are half a second, where the body peaks at 2 and the arm is near -45. The looser
  // limits leave room for a frame's difference.
  for (int i = 0; i < 30; ++i) game.Frame(kStep);
  EXPECT_NEAR(body->localPosition().y, 2, 0.05f) << "halfway through the swing after 0.5 s";
  EXPECT_LT(Pitch(*arm), -40);
  animator->Play("Still", 0, 0);
  game.Frame(kStep);
  EXPECT_NEAR(Pitch(*arm), 0, 1e-3f) << "the arm's rest pose is where it was first posed from";
  // Back to 0, the height the body was created with, and not to 1, the curve's first key.
  EXPECT_NEAR(body->localPosition().y, 0, 1e-4f);
}

TEST_F(AnimatorPose, ALaterLayerOverridesOnlyItsOwnPartsByItsWeight) {
  struct Case {
    float weight;
    float legPitch;
    float legScale;
  };
  // The leg's rest is pitch 0 and scale 1, so weight 0.5 gives half of 60 degrees and a scale
  // midway between 1 and 2.
  for (Case c : {Case{0, 0, 1}, Case{0.5f, 30, 1.5f}, Case{1, 60, 2}}) {
    animator->SetLayerWeight(1, c.weight);
    // Replayed for each weight so that the base layer stands at the same moment and the arm can be
    // expected at -45 each time.
    animator->Play("Swing", 0, 0.5f);
    animator->ApplyPose();
    EXPECT_NEAR(Pitch(*leg), c.legPitch, 0.1f) << "weight " << c.weight;
    EXPECT_NEAR(leg->localScale().x, c.legScale, 1e-4f) << "weight " << c.weight;
    EXPECT_NEAR(leg->localPosition().x, 0.2f, 1e-5f) << "no curve for the leg's position";
    EXPECT_NEAR(Pitch(*arm), -45, 0.05f) << "the upper layer has no arm curve: the base layer's arm stays";
  }
}

// Curve X has no keys, and curve Y's second key goes back from 0.5 to 0.2. Both are readable JSON,
// so parsing succeeds and it is Validate that reports one problem for each, with the path to the
// place.
TEST(AnimatorPoseData, BrokenCurvesAndMissingPartsAreReported) {
  JsonReadContext ctx(ReadMode::Strict, "bad.json");
  auto data = FromJson<AnimatorControllerData>(R"({"layers": [{"defaultState": "A", "states": [
      {"name": "A", "curves": [{"path": "X", "keys": []},
                               {"path": "Y", "keys": [{"time": 0.5}, {"time": 0.2}]}]}]}]})",
                                               ctx);
  ASSERT_TRUE(data);
  std::vector<std::string> problems = data->Validate("bad.json");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("/states/0/curves/0/keys"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("/curves/1/keys/1/time"), std::string::npos) << problems[1];

  Game game;
  game.log().SetCapture(true);
  game.log().SetQuiet(true);
  GameObject& o = game.CreateObject("Lonely");
  Animator& a = o.AddComponent<Animator>();
  // This curve is well formed but names a part the object does not have, which can come to light
  // only once the controller is used on an actual object.
  a.SetController(std::make_shared<const AnimatorControllerData>(*FromJson<AnimatorControllerData>(
      R"({"layers": [{"states": [{"name": "A", "curves": [{"path": "Gone", "keys": [{"time": 0}]}]}]}]})", ctx)));
  game.Frame(kStep);
  game.Frame(kStep);
  bool reported = false;
  // Searches the captured lines for part of the message, so the rest of its wording may change
  // without breaking the test.
  for (const auto& line : game.log().Lines()) reported |= line.text.find("finds no part Gone") != std::string::npos;
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace isle
