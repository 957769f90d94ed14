// Internal to the renderer: GLSL ES 3.00 sources. The same text compiles in an OpenGL ES 3.0
// context and in a desktop core 3.3+ context (through ES 3 compatibility).
#pragma once

namespace isle::shaders {

// Attribute locations shared by every mesh program.
enum Attribute : unsigned {
  kPosition = 0,
  kNormal = 1,
  kColor = 2,
  kGradient = 3,
  kInstanceMatrix = 4,  // four columns: 4..7
  kInstanceColor = 8,
  kInstanceTop = 9,
};

/// Lit, shadowed, fogged parts and terrain (instanced; terrain uses constant instance values).
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// Depth only, from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// Full-screen sky gradient.
extern const char* const kSilhouetteVertex;
extern const char* const kSilhouetteFragment;

extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Animated water grid.
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
/// Soft cloud puffs (instanced spheres).
extern const char* const kCloudVertex;
extern const char* const kCloudFragment;
/// The 2D canvas: coloured and rounded rectangles and textured quads.
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;

}  // namespace isle::shaders
