// The scene's light and look: the sun (`Light`) and the scene-wide settings (`RenderSettings`:
// ambient light, distance fog, sky gradient). The renderer uses the first enabled, active one
// of each (hierarchy order) and built-in defaults when a scene has none.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Record.h"

namespace isle {

class Game;

/// A directional light shining along its object's forward (+z) axis.
class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.88f, 1};
  /// Multiplies the colour; with the default ambient light, 0.7 lights a flat colour facing the
  /// sun at about its own brightness.
  float intensity = 0.7f;
  /// Whether the sun casts shadows (one shadow map around the camera's view).
  bool shadows = true;
  /// 0..1: how dark the shadowed side gets relative to the lit one (1 = full shadow).
  float shadowStrength = 0.6f;

  static void Describe(FieldList<Light>& f) {
    f.Add("color", &Light::color).Add("intensity", &Light::intensity).Add("shadows", &Light::shadows)
        .Add("shadowStrength", &Light::shadowStrength);
  }

  /// Unit direction the light travels (world space).
  Vec3 direction() const;
  /// The sun of `game`, or null.
  static Light* Sun(const Game& game);
};

class RenderSettings : public Component {
 public:
  /// Light that reaches every surface, from the sky above and bounced from the ground below.
  Color ambientColor{0.46f, 0.50f, 0.58f, 1};
  Color groundAmbientColor{0.36f, 0.34f, 0.30f, 1};
  bool fog = true;
  Color fogColor{0.78f, 0.88f, 0.97f, 1};
  /// Distances from the camera, metres: no fog before `fogStart`, full fog at `fogEnd`.
  float fogStart = 40;
  float fogEnd = 140;
  /// Sky gradient: straight up, and at the horizon.
  Color skyTopColor{0.35f, 0.62f, 0.95f, 1};
  Color skyHorizonColor{0.78f, 0.88f, 0.97f, 1};

  static void Describe(FieldList<RenderSettings>& f) {
    f.Add("ambientColor", &RenderSettings::ambientColor).Add("groundAmbientColor", &RenderSettings::groundAmbientColor)
        .Add("fog", &RenderSettings::fog).Add("fogColor", &RenderSettings::fogColor)
        .Add("fogStart", &RenderSettings::fogStart).Add("fogEnd", &RenderSettings::fogEnd)
        .Add("skyTopColor", &RenderSettings::skyTopColor).Add("skyHorizonColor", &RenderSettings::skyHorizonColor);
  }

  /// The settings of `game`, or null (the renderer then uses a default-constructed one).
  static RenderSettings* Current(const Game& game);
};

}  // namespace isle
