/*
 * Each program is a vertex and fragment pair of string constants, with the shared inputs and fog
 * function joined in as text when the C++ is compiled. The mesh vertex stages build a model matrix
 * from four per-instance columns and hand world position, normal and colour on to shading; water
 * displaces a grid, and the sky needs no vertex data. Lit surfaces, water and clouds shade first
 * and apply fog last. The literal attribute locations must agree with the Attribute enum and with
 * the vertex layouts, and packed uniforms rely on their component order.
 */
#include "render/Shaders.h"

namespace isle::shaders {

// ---- shared pieces (pasted into the programs below) -------------------------------------

#define ISLE_MESH_INPUTS                                   \
  "layout(location = 0) in vec3 aPosition;\n"              \
  "layout(location = 1) in vec3 aNormal;\n"                \
  "layout(location = 2) in vec4 aColor;\n"                 \
  "layout(location = 3) in float aGradient;\n"             \
  "layout(location = 4) in vec4 iModel0;\n"                \
  "layout(location = 5) in vec4 iModel1;\n"                \
  "layout(location = 6) in vec4 iModel2;\n"                \
  "layout(location = 7) in vec4 iModel3;\n"                \
  "layout(location = 8) in vec4 iColor;\n"                 \
  "layout(location = 9) in vec4 iTop;\n"

// Linear distance fog toward the fog colour; uFog = (start, end, on).
#define ISLE_FOG                                                              \
  "uniform vec3 uFogColor;\n"                                                 \
  "uniform vec3 uFog;\n"                                                      \
  "vec3 applyFog(vec3 c, float dist) {\n"                                     \
  "  float f = uFog.z * clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);\n" \
  "  return mix(c, uFogColor, f);\n"                                          \
  "}\n"

// The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1), the
// direction (1, 1, 0) becomes (0.5, 1, 0). It needs a non-zero scale on every axis, since a
// singular matrix has no inverse. The normal's length is left for the fragment stage to restore. A
// gradient of 0 picks iColor and 1 picks iTop, each multiplied by the vertex colour.
const char* const kLitVertex =
    "#version 300 es\n" ISLE_MESH_INPUTS
    "uniform mat4 uViewProj;\n"
    "uniform mat4 uShadowMatrix;\n"
    "out vec3 vWorld;\n"
    "out vec3 vNormal;\n"
    "out vec4 vColor;\n"
    "out vec4 vShadow;\n"
    "void main() {\n"
    "  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"
    "  vec4 world = model * vec4(aPosition, 1.0);\n"
    "  mat3 normalMatrix = transpose(inverse(mat3(model)));\n"
    "  vWorld = world.xyz;\n"
    "  vNormal = normalMatrix * aNormal;\n"
    "  vColor = aColor * mix(iColor, iTop, aGradient);\n"
    "  vShadow = uShadowMatrix * world;\n"
    "  gl_Position = uViewProj * world;\n"
    "}\n";

// Points outside the shadow map count as sunlit. Inside it, four diagonal comparisons are averaged
// to soften the edge: if two pass, visibility is 0.5, and at strength 0.6 the sun term keeps 0.7.
// The bias grows from 0.0006 facing the sun to 0.0031 at grazing angles, as a surface would
// otherwise shadow itself in stripes. Back faces flip their normal, so both sides of an open mesh
// are lit correctly. uToSun must be unit length because it is used as it comes.
const char* const kLitFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp sampler2DShadow;\n"
    "in vec3 vWorld;\n"
    "in vec3 vNormal;\n"
    "in vec4 vColor;\n"
    "in vec4 vShadow;\n"
    "uniform vec3 uCameraPos;\n"
    "uniform vec3 uToSun;\n"
    "uniform vec3 uSunColor;\n"
    "uniform vec3 uAmbientSky;\n"
    "uniform vec3 uAmbientGround;\n"
    "uniform sampler2DShadow uShadowMap;\n"
    "uniform vec3 uShadow;\n"  // (on, strength, texel size)
    ISLE_FOG
    "out vec4 fragColor;\n"
    "float sunVisibility(float ndl) {\n"
    "  if (uShadow.x < 0.5) return 1.0;\n"
    "  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;\n"
    "  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;\n"
    "  float bias = 0.0006 + 0.0025 * (1.0 - ndl);\n"
    "  float t = uShadow.z;\n"
    "  float s = 0.0;\n"
    "  s += texture(uShadowMap, vec3(p.xy + vec2(-t, -t), p.z - bias));\n"
    "  s += texture(uShadowMap, vec3(p.xy + vec2( t, -t), p.z - bias));\n"
    "  s += texture(uShadowMap, vec3(p.xy + vec2(-t,  t), p.z - bias));\n"
    "  s += texture(uShadowMap, vec3(p.xy + vec2( t,  t), p.z - bias));\n"
    "  return s * 0.25;\n"
    "}\n"
    "void main() {\n"
    "  vec3 n = normalize(vNormal);\n"
    "  if (!gl_FrontFacing) n = -n;\n"
    "  float ndl = dot(n, uToSun);\n"
    "  float lit = max(ndl, 0.0);\n"
    "  float vis = sunVisibility(lit);\n"
    "  float shade = lit * mix(1.0 - uShadow.y, 1.0, vis);\n"
    "  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);\n"
    "  vec3 c = vColor.rgb * (ambient + uSunColor * shade);\n"
    "  c = applyFog(c, distance(vWorld, uCameraPos));\n"
    "  fragColor = vec4(c, 1.0);\n"
    "}\n";

// The model transform must stay the same as in the lit vertex stage, or shadows shift away from
// the parts that cast them. The lit fragment stage does the step from -1..1 to 0..1 itself, so the
// matrix it receives must be this clip-space one without that step built in.
const char* const kShadowVertex =
    "#version 300 es\n" ISLE_MESH_INPUTS
    "uniform mat4 uLightViewProj;\n"
    "void main() {\n"
    "  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"
    "  gl_Position = uLightViewProj * (model * vec4(aPosition, 1.0));\n"
    "}\n";

// Depth comes from gl_Position, so there is nothing to compute here. The stage still has to exist
// because an OpenGL ES 3.0 program does not link without one.
const char* const kShadowFragment =
    "#version 300 es\n"
    "precision mediump float;\n"
    "void main() {}\n";

// The hidden parts of a silhouetted model: its tint (the instance colour), stronger and lighter
// towards the outline so the shape reads through the scenery.
const char* const kSilhouetteVertex =
    "#version 300 es\n" ISLE_MESH_INPUTS
    "uniform mat4 uViewProj;\n"
    "uniform vec3 uCameraPos;\n"
    "out vec4 vColor;\n"
    "out float vRim;\n"
    "void main() {\n"
    "  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"
    "  vec4 world = model * vec4(aPosition, 1.0);\n"
    "  vec3 n = normalize(mat3(model) * aNormal);\n"
    "  vec3 v = normalize(uCameraPos - world.xyz);\n"
    "  vRim = 1.0 - abs(dot(n, v));\n"
    "  vColor = iColor;\n"
    "  gl_Position = uViewProj * world;\n"
    "}\n";

// With a tint alpha of 0.8, a surface facing the camera gets 0.44 and the outline gets the full
// 0.8, mixed 45% towards white. The clamp absorbs small errors in the interpolated rim. The alpha
// has an effect only with blending on.
const char* const kSilhouetteFragment =
    "#version 300 es\n"
    "precision mediump float;\n"
    "in vec4 vColor;\n"
    "in float vRim;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  float rim = clamp(vRim, 0.0, 1.0);\n"
    "  fragColor = vec4(mix(vColor.rgb, vec3(1.0), rim * 0.45), vColor.a * (0.55 + 0.45 * rim));\n"
    "}\n";

// Three vertices without any buffer: IDs 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), one
// triangle that covers the whole screen. Depth lands exactly on the far plane, so a strict
// less-than test against a depth buffer cleared to 1 would reject it.
const char* const kSkyVertex =
    "#version 300 es\n"
    "out vec2 vNdc;\n"
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;\n"
    "  vNdc = p;\n"
    "  gl_Position = vec4(p, 1.0, 1.0);\n"
    "}\n";

const char* const kSkyFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec2 vNdc;\n"
    "uniform mat4 uInverseViewProj;\n"
    "uniform vec3 uCameraPos;\n"
    "uniform vec3 uSkyTop;\n"
    "uniform vec3 uSkyHorizon;\n"
    "uniform vec3 uToSun;\n"
    "uniform vec3 uSunColor;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);\n"
    "  vec3 dir = normalize(far.xyz / far.w - uCameraPos);\n"
    "  float up = clamp(dir.y, 0.0, 1.0);\n"
    "  vec3 c = mix(uSkyHorizon, uSkyTop, pow(up, 0.6));\n"
    "  float sun = max(dot(dir, uToSun), 0.0);\n"
    "  c += uSunColor * (pow(sun, 300.0) * 0.8 + pow(sun, 8.0) * 0.12);\n"
    "  fragColor = vec4(c, 1.0);\n"
    "}\n";

// The wave weights add up to 1, so the height stays within plus or minus uWave.x and vCrest within
// 0 to 1. grad is the exact slope of h, so a weight or frequency factor changed in one must change
// in the other, or the lighting no longer fits the surface. Phases use world x and z, which lets
// adjoining grids meet without a seam. With wavelength 10 and speed 2, the first wave repeats
// every 5 seconds.
const char* const kWaterVertex =
    "#version 300 es\n"
    "layout(location = 0) in vec3 aPosition;\n"
    "uniform mat4 uViewProj;\n"
    "uniform mat4 uModel;\n"
    "uniform vec3 uWave;\n"  // (height, wavelength, speed)
    "uniform float uTime;\n"
    "out vec3 vWorld;\n"
    "out vec3 vNormal;\n"
    "out float vCrest;\n"
    "void main() {\n"
    "  vec4 world = uModel * vec4(aPosition, 1.0);\n"
    "  float k = 6.2831853 / max(uWave.y, 0.01);\n"
    "  float ph = uWave.z * k * uTime;\n"
    "  vec2 d1 = normalize(vec2(1.0, 0.6)), d2 = normalize(vec2(-0.7, 1.0)), d3 = normalize(vec2(0.2, -1.0));\n"
    "  float a1 = dot(d1, world.xz) * k + ph;\n"
    "  float a2 = dot(d2, world.xz) * k * 1.37 + ph * 1.2;\n"
    "  float a3 = dot(d3, world.xz) * k * 0.61 + ph * 0.8;\n"
    "  float h = uWave.x * (0.5 * sin(a1) + 0.3 * sin(a2) + 0.2 * sin(a3));\n"
    "  vec2 grad = uWave.x * k * (0.5 * cos(a1) * d1 + 0.3 * 1.37 * cos(a2) * d2 + 0.2 * 0.61 * cos(a3) * d3);\n"
    "  world.y += h;\n"
    "  vWorld = world.xyz;\n"
    "  vNormal = normalize(vec3(-grad.x, 1.0, -grad.y));\n"
    "  vCrest = h / max(uWave.x, 0.001) * 0.5 + 0.5;\n"
    "  gl_Position = uViewProj * world;\n"
    "}\n";

// Fresnel is 0 looking straight along the normal and 1 at a grazing angle, where the water turns
// opaque and takes on 60% of the horizon colour. Halfway, at a dot product of 0.5, it is just
// 0.0625. Crest tint starts above 0.55, so flat water at 0.5 gets none. The sun glint is added
// before the fog so that it fades with distance too.
const char* const kWaterFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec3 vWorld;\n"
    "in vec3 vNormal;\n"
    "in float vCrest;\n"
    "uniform vec3 uCameraPos;\n"
    "uniform vec3 uToSun;\n"
    "uniform vec3 uSunColor;\n"
    "uniform vec3 uSkyHorizon;\n"
    "uniform vec4 uWaterColor;\n"
    "uniform vec3 uCrestColor;\n"
    ISLE_FOG
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec3 n = normalize(vNormal);\n"
    "  vec3 v = normalize(uCameraPos - vWorld);\n"
    "  float fresnel = pow(1.0 - max(dot(n, v), 0.0), 4.0);\n"
    "  vec3 c = mix(uWaterColor.rgb, uCrestColor, smoothstep(0.55, 1.0, vCrest) * 0.35);\n"
    "  c = mix(c, uSkyHorizon, fresnel * 0.6);\n"
    "  vec3 h = normalize(uToSun + v);\n"
    "  c += uSunColor * pow(max(dot(n, h), 0.0), 120.0) * 0.7;\n"
    "  float dist = distance(vWorld, uCameraPos);\n"
    "  c = applyFog(c, dist);\n"
    "  float alpha = mix(uWaterColor.a, 1.0, fresnel);\n"
    "  fragColor = vec4(c, alpha);\n"
    "}\n";

// The bob is added after the model transform, so it is in world units and moves a whole puff
// rigidly, about one cycle every nine seconds. Softness travels in the alpha of vColor, and the
// alpha of iColor is dropped.
const char* const kCloudVertex =
    "#version 300 es\n" ISLE_MESH_INPUTS
    "uniform mat4 uViewProj;\n"
    "uniform float uTime;\n"
    "out vec3 vWorld;\n"
    "out vec3 vNormal;\n"
    "out vec4 vColor;\n"
    "void main() {\n"
    "  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"
    "  vec4 world = model * vec4(aPosition, 1.0);\n"
    // iTop: (bob amplitude, phase, softness, unused)
    "  world.y += iTop.x * sin(uTime * 0.7 + iTop.y);\n"
    "  vWorld = world.xyz;\n"
    "  vNormal = mat3(model) * aNormal;\n"
    "  vColor = vec4(iColor.rgb, iTop.z);\n"
    "  gl_Position = uViewProj * world;\n"
    "}\n";

const char* const kCloudFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec3 vWorld;\n"
    "in vec3 vNormal;\n"
    "in vec4 vColor;\n"
    "uniform vec3 uCameraPos;\n"
    "uniform vec3 uToSun;\n"
    "uniform vec3 uSunColor;\n"
    "uniform vec3 uAmbientSky;\n"
    ISLE_FOG
    "out vec4 fragColor;\n"
    // Soft, bright shading: wrapped sun light, a cool tint underneath, a silver rim. The whole
    // front surface shares one alpha so overlapping puffs read as a single mass.
    "void main() {\n"
    "  vec3 n = normalize(vNormal);\n"
    "  vec3 v = normalize(uCameraPos - vWorld);\n"
    "  float wrap = dot(n, uToSun) * 0.5 + 0.5;\n"
    "  float rim = 1.0 - max(dot(n, v), 0.0);\n"
    "  vec3 base = mix(vec3(0.80, 0.85, 0.93), vec3(1.0), smoothstep(-0.6, 0.7, n.y));\n"
    "  vec3 c = vColor.rgb * base * (0.82 + 0.22 * wrap * uSunColor / max(max(uSunColor.r, uSunColor.g), 0.01));\n"
    "  c += vec3(0.10) * pow(rim, 2.5);\n"
    "  c = applyFog(min(c, vec3(1.0)), distance(vWorld, uCameraPos) * 0.6);\n"
    "  fragColor = vec4(c, 1.0 - 0.3 * vColor.a);\n"
    "}\n";

// Flips y on the way to clip space: on an 800 x 600 screen, pixel (200, 150) becomes (-0.5, 0.5).
// Locations 0 to 4 mean something different here than in the mesh programs, so the two vertex
// layouts cannot be swapped. Half size and radius must be equal at all corners of a shape, while
// the offset varies so that each pixel learns its distance from the centre.
const char* const kCanvasVertex =
    "#version 300 es\n"
    "layout(location = 0) in vec2 aPosition;\n"  // pixels, origin top-left
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "layout(location = 3) in vec4 aShape;\n"  // (offset from rect centre xy, half size xy)
    "layout(location = 4) in float aRadius;\n"
    "uniform vec2 uScreen;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "out vec4 vShape;\n"
    "out float vRadius;\n"
    "void main() {\n"
    "  vUv = aUv;\n"
    "  vColor = aColor;\n"
    "  vShape = aShape;\n"
    "  vRadius = aRadius;\n"
    "  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);\n"
    "}\n";

// The texture is sampled for plain rectangles too, so their colour is kept only if the bound
// texture is white. d is the signed pixel distance to the rounded outline, negative inside, and
// alpha fades across one pixel around it. With half size (50, 20) and radius 10, the offset (50,
// 0) gives d = 0 and half alpha, while the corner (50, 20) gives about 4.1 and vanishes. The
// radius should not exceed half the shorter side. Radius 0 skips this and leaves edges hard.
const char* const kCanvasFragment =
    "#version 300 es\n"
    "precision mediump float;\n"
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in vec4 vShape;\n"
    "in float vRadius;\n"
    "uniform sampler2D uTexture;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 c = texture(uTexture, vUv) * vColor;\n"
    "  if (vRadius > 0.0) {\n"
    "    vec2 q = abs(vShape.xy) - vShape.zw + vRadius;\n"
    "    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;\n"
    "    c.a *= clamp(0.5 - d, 0.0, 1.0);\n"
    "  }\n"
    "  fragColor = c;\n"
    "}\n";

#undef ISLE_MESH_INPUTS
#undef ISLE_FOG

}  // namespace isle::shaders
