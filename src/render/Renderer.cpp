/*
 * Draws one frame of a game's scene with OpenGL, then the 2D overlay on top. Create builds the
 * programs, shadow map and fixed meshes once; RenderFrame then gathers the scene's shapes into
 * per-mesh instance lists, uploads them and runs the passes in a fixed order: shadow map, sky,
 * terrain and parts, silhouetted models, water, clouds, canvas. Each pass relies on the depth and
 * blend state set by the one before it. Part meshes are cached by primitive key and terrain meshes
 * by instance id, so most GPU data carries over between frames. A GL context must be current for
 * all of this, destruction included.
 */
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "platform/core/Camera.h"
#include "platform/core/Game.h"
#include "platform/graphics/Lighting.h"
#include "platform/graphics/MeshShapes.h"
#include "platform/graphics/Silhouette.h"
#include "platform/math/Angles.h"
#include "render/GlCanvas.h"
#include "render/GlProgram.h"
#include "render/Shaders.h"

namespace isle {
namespace {

using gl::Program;

// Side of the square shadow map in texels. ShadowMatrix snaps to this grid and the lit shader's
// sample offset is derived from it, so both follow a change here.
constexpr int kShadowMapSize = 2048;
constexpr int kCloudSegments = 16;
// One grid of unit size is shared by all waters and stretched to each one's size, so larger waters
// get coarser cells.
constexpr int kWaterCells = 120;

// One instance of an instanced mesh: its matrix (column-major) and two colours.
struct Instance {
  float model[16];
  float color[4];
  float top[4];
};
// The attribute offsets and the stride in Upload expect no padding: 24 floats are 96 bytes per
// instance.
static_assert(sizeof(Instance) == 24 * sizeof(float));

void CopyColor(float* out, Color c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

// Geometry on the GPU with an optional per-instance buffer.
struct GpuMesh {
  // `instances` stays 0 for a mesh uploaded without instancing, and Release skips handles that are
  // 0. There is no destructor on purpose of ownership: the struct is copied as plain handles when
  // a vector of batches grows, so the owner has to call Release.
  GLuint vao = 0, vbo = 0, ibo = 0, instances = 0;
  GLsizei indexCount = 0;
  size_t instanceCapacity = 0;  // bytes

  // Creates new GL objects without freeing old ones, so call Release first when replacing a mesh.
  // Without `instanced` the per-instance attributes stay disabled in the VAO, and a draw reads the
  // constant values from SetSingleInstance instead.
  void Upload(const MeshData& mesh, bool instanced) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(MeshVertex), mesh.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(shaders::kColor);
    glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(shaders::kGradient);
    glVertexAttribPointer(shaders::kGradient, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, gradient)));
    // The index buffer binding is part of the VAO's state, so it is made while the VAO is bound;
    // drawing later needs only the VAO.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(uint32_t), mesh.indices.data(), GL_STATIC_DRAW);
    indexCount = static_cast<GLsizei>(mesh.indices.size());
    if (instanced) {
      glGenBuffers(1, &instances);
      glBindBuffer(GL_ARRAY_BUFFER, instances);
      const GLsizei istride = sizeof(Instance);
      // A matrix attribute takes four consecutive locations, one per column. Column 3, the
      // translation, starts 3 * 4 * 4 = 48 bytes into the instance. A divisor of 1 moves to the
      // next value once per instance rather than once per vertex.
      for (int c = 0; c < 4; ++c) {
        GLuint loc = shaders::kInstanceMatrix + c;
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, istride,
                              reinterpret_cast<void*>(offsetof(Instance, model) + c * 4 * sizeof(float)));
        glVertexAttribDivisor(loc, 1);
      }
      glEnableVertexAttribArray(shaders::kInstanceColor);
      glVertexAttribPointer(shaders::kInstanceColor, 4, GL_FLOAT, GL_FALSE, istride,
                            reinterpret_cast<void*>(offsetof(Instance, color)));
      glVertexAttribDivisor(shaders::kInstanceColor, 1);
      glEnableVertexAttribArray(shaders::kInstanceTop);
      glVertexAttribPointer(shaders::kInstanceTop, 4, GL_FLOAT, GL_FALSE, istride,
                            reinterpret_cast<void*>(offsetof(Instance, top)));
      glVertexAttribDivisor(shaders::kInstanceTop, 1);
    }
    glBindVertexArray(0);
  }

  // Only for meshes uploaded with `instanced`. An empty list leaves the old contents in place,
  // which is harmless because the draw calls are skipped at a count of 0. Growing reallocates the
  // storage under the same buffer name, so the attribute pointers in the VAO stay valid.
  void UploadInstances(const std::vector<Instance>& list) {
    if (list.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    size_t bytes = list.size() * sizeof(Instance);
    if (bytes > instanceCapacity) {
      instanceCapacity = std::max(bytes, instanceCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, list.data());
  }

  // Resets every field, so the mesh can be uploaded again or released twice.
  void Release() {
    if (instances) glDeleteBuffers(1, &instances);
    if (ibo) glDeleteBuffers(1, &ibo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    *this = GpuMesh{};
  }
};

// All parts drawn with one cached primitive mesh; shadow casters first in `instances`.
struct PartBatch {
  // After UploadBatches, the first `casterCount` entries of `instances` cast shadows and the rest
  // do not, so one buffer serves both the shadow pass and the main pass.
  PrimitiveKey key;
  GpuMesh mesh;
  std::vector<Instance> instances;
  std::vector<Instance> nonCasters;
  GLsizei casterCount = 0;
};

// `revision` tells which state of the shape the mesh was built from; `seen` marks use in the
// current frame, for DropUnusedTerrains.
struct TerrainMesh {
  uint64_t revision = 0;
  GpuMesh mesh;
  bool seen = false;
};

// The constant per-instance values for meshes drawn one at a time (terrain).
void SetSingleInstance(const Mat4& model) {
  // These values belong to the GL context, not to a VAO, and apply only where the attribute array
  // is disabled. They are set before each terrain draw. White leaves the terrain's own vertex
  // colours to decide the look.
  for (int c = 0; c < 4; ++c) {
    GLuint loc = shaders::kInstanceMatrix + c;
    glVertexAttrib4f(loc, model.m[c * 4], model.m[c * 4 + 1], model.m[c * 4 + 2], model.m[c * 4 + 3]);
  }
  glVertexAttrib4f(shaders::kInstanceColor, 1, 1, 1, 1);
  glVertexAttrib4f(shaders::kInstanceTop, 1, 1, 1, 1);
}

Vec3 ColorVec(Color c) { return {c.r, c.g, c.b}; }

}  // namespace

// Owns all GL objects and the per-frame lists. The scratch vectors are members so that their
// memory is reused from frame to frame.
struct Renderer::Impl {
  Log& log;
  Program lit, shadow, sky, water, cloud, silhouette;
  // Uniform locations, looked up once. Init fills these structs by position, so the order of the
  // fields must match the order of the look-ups there.
  struct {
    GLint viewProj, shadowMatrix, cameraPos, toSun, sunColor, ambientSky, ambientGround, shadowMap, shadow,
        fogColor, fog;
  } litU{};
  GLint shadowLightViewProj = -1;
  struct {
    GLint viewProj, cameraPos;
  } silhouetteU{};
  struct {
    GLint inverseViewProj, cameraPos, skyTop, skyHorizon, toSun, sunColor;
  } skyU{};
  struct {
    GLint viewProj, model, wave, time, cameraPos, toSun, sunColor, skyHorizon, waterColor, crestColor, fogColor, fog;
  } waterU{};
  struct {
    GLint viewProj, time, cameraPos, toSun, sunColor, ambientSky, fogColor, fog;
  } cloudU{};

  gl::GlCanvas canvas;
  std::function<void(CanvasBatch&)> overlay;

  // Bound for the sky, which has no vertex data; the core profile refuses to draw without a VAO.
  GLuint emptyVao = 0;
  GLuint shadowFbo = 0, shadowTexture = 0;
  std::vector<PartBatch> batches;
  // The parts of silhouetted models (Silhouette.h): drawn after the rest of the scene, once as
  // their tint where the scene hides them (`tintBatches`), then as themselves on top.
  std::vector<PartBatch> heroBatches, tintBatches;
  std::vector<const MeshShape*> heroParts;  // sorted, for the look-up while gathering
  // Each silhouetted part with its tint, in the order of the walk. Render also tests it to decide
  // whether the silhouette pass runs.
  std::vector<std::pair<const MeshShape*, Color>> heroScratch;
  std::unordered_map<int64_t, TerrainMesh> terrains;
  GpuMesh waterGrid;
  GpuMesh cloudMesh;
  std::vector<Instance> cloudInstances;
  std::vector<CloudPuff> puffScratch;
  RenderStats stats;

  explicit Impl(Log& l) : log(l) {}

  // The meshes have no destructors of their own, so each is released here. The programs and the
  // canvas free themselves afterwards as members.
  ~Impl() {
    for (PartBatch& b : batches) b.mesh.Release();
    for (PartBatch& b : heroBatches) b.mesh.Release();
    for (PartBatch& b : tintBatches) b.mesh.Release();
    for (auto& [id, t] : terrains) t.mesh.Release();
    waterGrid.Release();
    cloudMesh.Release();
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
  }

  // Stops at the first failure, which has already been logged. Objects made up to then are freed
  // by the destructor.
  bool Init() {
    if (!lit.Build(log, "lit", shaders::kLitVertex, shaders::kLitFragment) ||
        !shadow.Build(log, "shadow", shaders::kShadowVertex, shaders::kShadowFragment) ||
        !sky.Build(log, "sky", shaders::kSkyVertex, shaders::kSkyFragment) ||
        !water.Build(log, "water", shaders::kWaterVertex, shaders::kWaterFragment) ||
        !cloud.Build(log, "cloud", shaders::kCloudVertex, shaders::kCloudFragment) ||
        !silhouette.Build(log, "silhouette", shaders::kSilhouetteVertex, shaders::kSilhouetteFragment) ||
        !canvas.Init(log))
      return false;
    silhouetteU = {silhouette.Uniform("uViewProj"), silhouette.Uniform("uCameraPos")};
    litU = {lit.Uniform("uViewProj"),     lit.Uniform("uShadowMatrix"), lit.Uniform("uCameraPos"),
            lit.Uniform("uToSun"),        lit.Uniform("uSunColor"),     lit.Uniform("uAmbientSky"),
            lit.Uniform("uAmbientGround"), lit.Uniform("uShadowMap"),   lit.Uniform("uShadow"),
            lit.Uniform("uFogColor"),     lit.Uniform("uFog")};
    shadowLightViewProj = shadow.Uniform("uLightViewProj");
    skyU = {sky.Uniform("uInverseViewProj"), sky.Uniform("uCameraPos"), sky.Uniform("uSkyTop"),
            sky.Uniform("uSkyHorizon"),      sky.Uniform("uToSun"),     sky.Uniform("uSunColor")};
    waterU = {water.Uniform("uViewProj"),  water.Uniform("uModel"),      water.Uniform("uWave"),
              water.Uniform("uTime"),      water.Uniform("uCameraPos"),  water.Uniform("uToSun"),
              water.Uniform("uSunColor"),  water.Uniform("uSkyHorizon"), water.Uniform("uWaterColor"),
              water.Uniform("uCrestColor"), water.Uniform("uFogColor"),  water.Uniform("uFog")};
    cloudU = {cloud.Uniform("uViewProj"), cloud.Uniform("uTime"),       cloud.Uniform("uCameraPos"),
              cloud.Uniform("uToSun"),    cloud.Uniform("uSunColor"),   cloud.Uniform("uAmbientSky"),
              cloud.Uniform("uFogColor"), cloud.Uniform("uFog")};

    glGenVertexArrays(1, &emptyVao);

    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // With the compare mode below, a sample returns the result of a depth comparison instead of a
    // depth. Linear filtering then blends neighbouring results, which softens the shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // The framebuffer has only a depth attachment, so colour output and reading are turned off;
    // some GL versions call it incomplete otherwise.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      log.Error("Renderer : the shadow map framebuffer is incomplete (status " + std::to_string(status) + ")");
      return false;
    }

    waterGrid.Upload(BuildGrid({1, 1}, kWaterCells), false);
    cloudMesh.Upload(BuildSphere(kCloudSegments), true);
    return true;
  }

  // Builds the mesh when a key first appears and keeps it for the renderer's life, even in frames
  // where no part uses it. The search is linear, which suits a small number of distinct
  // primitives. Adding a batch may move the others, so don't hold the returned reference across
  // another call.
  static PartBatch& BatchFor(std::vector<PartBatch>& list, PrimitiveKey key) {
    for (PartBatch& b : list)
      if (b.key == key) return b;
    PartBatch& b = list.emplace_back();
    b.key = key;
    b.mesh.Upload(BuildPrimitive(key), true);
    return b;
  }

  // Empties the instance lists but keeps the meshes and the vectors' memory for the next frame.
  static void ClearBatches(std::vector<PartBatch>& list) {
    for (PartBatch& b : list) {
      b.instances.clear();
      b.nonCasters.clear();
    }
  }

  // `tint`: the colour to draw the part in; none: its own colours.
  static void AddPart(std::vector<PartBatch>& list, const MeshShape& part, const Color* tint) {
    PartBatch& b = BatchFor(list, part.mesh());
    std::vector<Instance>& to = part.castShadows ? b.instances : b.nonCasters;
    Instance& in = to.emplace_back();
    Mat4 m = part.MeshMatrix();
    std::copy(std::begin(m.m), std::end(m.m), in.model);
    // A tint replaces both colours, so the part becomes one flat colour. Otherwise a part with no
    // top colour uses its main colour at both ends.
    CopyColor(in.color, tint ? *tint : part.color);
    CopyColor(in.top, tint ? *tint : part.topColor.value_or(part.color));
  }

  // Counts the casters before the others are appended: 5 casters and 2 others give casterCount 5
  // and 7 instances. Run it once per gather, because a second run would count the appended parts
  // as casters.
  void UploadBatches(std::vector<PartBatch>& list) {
    for (PartBatch& b : list) {
      b.casterCount = static_cast<GLsizei>(b.instances.size());
      b.instances.insert(b.instances.end(), b.nonCasters.begin(), b.nonCasters.end());
      b.mesh.UploadInstances(b.instances);
      stats.instances += static_cast<int>(b.instances.size());
    }
  }

  // The enabled parts under each enabled silhouette (a walk of those models only: a few dozen
  // parts for a character).
  void GatherSilhouetted(const Game& game) {
    // Everything is rebuilt each frame, so pointers to parts that have since been destroyed do not
    // linger.
    heroScratch.clear();
    for (const Silhouette* s : const_cast<Game&>(game).Statics<SilhouetteSet>().items) {
      if (!s->isActiveAndEnabled()) continue;
      CollectParts(s->transform(), s->color);
    }
    heroParts.clear();
    for (const auto& [part, tint] : heroScratch) heroParts.push_back(part);
    // Sorted by address, as the binary search in GatherParts requires.
    std::sort(heroParts.begin(), heroParts.end());
  }

  // Passes one tint down the whole subtree. An inactive object ends the walk there, and its
  // children are not visited; a disabled part is skipped on its own.
  void CollectParts(const Transform& t, Color tint) {
    const GameObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    const_cast<GameObject&>(o).ForEachComponent<MeshShape>([&](MeshShape& part) {
      if (part.enabled()) heroScratch.emplace_back(&part, tint);
    });
    for (const Transform* c : t.children()) CollectParts(*c, tint);
  }

  // Silhouettes are gathered first because the split depends on them: a silhouetted part is kept
  // out of `batches`, otherwise its own depth would be in the buffer when the tint pass tests what
  // hides it.
  void GatherParts(const Game& game, const ShapeSet& set) {
    GatherSilhouetted(game);
    ClearBatches(batches);
    ClearBatches(heroBatches);
    ClearBatches(tintBatches);
    for (const MeshShape* part : set.parts)
      if (heroParts.empty() || !std::binary_search(heroParts.begin(), heroParts.end(), part))
        AddPart(batches, *part, nullptr);
    // Each of these parts goes into two lists, one with its own colours and one in its tint, and
    // so counts twice in stats.instances.
    for (const auto& [part, tint] : heroScratch) {
      AddPart(heroBatches, *part, nullptr);
      AddPart(tintBatches, *part, &tint);
    }
    UploadBatches(batches);
    UploadBatches(heroBatches);
    UploadBatches(tintBatches);
    stats.cachedMeshes = static_cast<int>(batches.size() + heroBatches.size() + tintBatches.size());
  }

  // Turns each puff into one instance of the shared sphere, so all clouds are drawn together.
  void GatherClouds(const ShapeSet& set) {
    cloudInstances.clear();
    for (const CloudShape* c : set.clouds) {
      c->Puffs(puffScratch);
      Mat4 world = c->transform().localToWorldMatrix();
      // Gives clouds different starting phases, so they do not move in step. Id 100 gives 100 % 97
      // = 3 and 3 * 0.37 = 1.11; its puff 2 then gets 1.11 + 1.8 = 2.91.
      float phase = static_cast<float>(c->InstanceId() % 97) * 0.37f;
      for (size_t i = 0; i < puffScratch.size(); ++i) {
        const CloudPuff& p = puffScratch[i];
        Instance& in = cloudInstances.emplace_back();
        // The scale is the puff's diameter, which takes the sphere mesh as one unit across: radius
        // 3 scales by 6.
        Mat4 m = world * Mat4::TRS(p.center, Quat::Identity(), Vec3::One() * (2 * p.radius));
        std::copy(std::begin(m.m), std::end(m.m), in.model);
        CopyColor(in.color, c->color);
        // For clouds the `top` slot holds motion and softness values rather than a colour, so the
        // cloud shader must read it that way.
        in.top[0] = c->bob;
        in.top[1] = phase + static_cast<float>(i) * 0.9f;
        in.top[2] = std::clamp(c->softness, 0.0f, 1.0f);
        in.top[3] = 0;
      }
    }
    cloudMesh.UploadInstances(cloudInstances);
    stats.instances += static_cast<int>(cloudInstances.size());
  }

  // Rebuilds the mesh only when the shape's revision differs from the one stored. The entry is
  // marked as seen, which keeps it through this frame's DropUnusedTerrains.
  TerrainMesh& TerrainFor(const TerrainShape& t) {
    TerrainMesh& tm = terrains[t.InstanceId()];
    if (tm.revision != t.revision()) {
      tm.mesh.Release();
      tm.mesh.Upload(BuildHeightfield(t.Desc()), false);
      tm.revision = t.revision();
    }
    tm.seen = true;
    return tm;
  }

  // The caller binds the program. The shadow pass skips terrains that cast no shadow, but the main
  // pass visits every terrain, so all of them are marked as seen before the clean-up.
  void DrawTerrains(const ShapeSet& set, bool castersOnly) {
    for (const TerrainShape* t : set.terrains) {
      if (castersOnly && !t->castShadows) continue;
      TerrainMesh& tm = TerrainFor(*t);
      if (!tm.mesh.indexCount) continue;
      glBindVertexArray(tm.mesh.vao);
      SetSingleInstance(t->transform().localToWorldMatrix());
      glDrawElements(GL_TRIANGLES, tm.mesh.indexCount, GL_UNSIGNED_INT, nullptr);
      ++stats.drawCalls;
    }
  }

  void DrawParts(bool castersOnly) { DrawBatches(batches, castersOnly); }

  // For casters, only the front part of each instance list is drawn, which relies on the order
  // made by UploadBatches.
  void DrawBatches(const std::vector<PartBatch>& list, bool castersOnly) {
    for (const PartBatch& b : list) {
      GLsizei count = castersOnly ? b.casterCount : static_cast<GLsizei>(b.instances.size());
      if (!count) continue;
      glBindVertexArray(b.mesh.vao);
      glDrawElementsInstanced(GL_TRIANGLES, b.mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
      ++stats.drawCalls;
    }
  }

  // Call once per frame after the main terrain pass. It frees meshes whose shape was not drawn and
  // clears the mark on the others, ready for the next frame.
  void DropUnusedTerrains() {
    for (auto it = terrains.begin(); it != terrains.end();) {
      if (!it->second.seen) {
        it->second.mesh.Release();
        it = terrains.erase(it);
      } else {
        it->second.seen = false;
        ++it;
      }
    }
  }

  // The sun's view-projection: an orthographic box around the point the camera looks at,
  // snapped to whole shadow-map texels so the shadows do not shimmer as the camera moves.
  Mat4 ShadowMatrix(const Camera& cam, float aspect, Vec3 toSun) {
    // Finds where the view ray meets the plane y = 0: from height 20 with fwd.y = -0.5 the
    // distance is 20 / 0.5 = 40. A view that is level or looks upward has no useful hit and uses
    // 30.
    Vec3 eye = cam.transform().position();
    Vec3 fwd = cam.transform().forward();
    float dist = 30;
    if (fwd.y < -0.05f) dist = std::clamp(-eye.y / fwd.y, 5.0f, 150.0f);
    Vec3 focus = eye + fwd * dist;
    // Half the visible height at that distance; the division by 360 turns degrees into half the
    // angle in radians. At 60 degrees and distance 40 it is about 23.1, and an aspect of 1.5 gives
    // a radius of 23.1 * 1.5 * 2.2, about 76.
    float halfView = dist * std::tan(cam.fieldOfView * kPi / 360.0f);
    float radius = std::clamp(halfView * std::max(1.0f, aspect) * 2.2f, 12.0f, 120.0f);
    // LookAt cannot build its axes when the up vector is parallel to the view, so a sun almost
    // straight overhead or below uses z instead.
    Vec3 up = std::fabs(toSun.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Mat4 view = Mat4::LookAt(focus + toSun * 200.0f, focus, up);
    // Shifts the view so the world origin lands on a texel boundary. With radius 64 a texel is 128
    // / 2048 = 0.0625; an origin at x = 10.03 is 0.03 past a boundary, and that much is taken off
    // the translation.
    float texel = 2 * radius / kShadowMapSize;
    Vec3 o = view.MultiplyPoint({0, 0, 0});
    view.m[12] -= std::fmod(o.x, texel);
    view.m[13] -= std::fmod(o.y, texel);
    // The light's eye is 200 units from the focus, so this depth range reaches about as far behind
    // the focus as in front of it.
    return Mat4::Ortho(-radius, radius, -radius, radius, 1, 400 + radius) * view;
  }

  // Runs the whole frame. Without a main camera the scene passes are skipped, and the result is
  // the fog colour with the overlay on top.
  void Render(const Game& game, int width, int height, double seconds) {
    stats = RenderStats{};
    // At least 1 each way, so the aspect never divides by zero.
    width = std::max(width, 1);
    height = std::max(height, 1);
    float aspect = static_cast<float>(width) / height;
    // Default settings for a game that has none. It lives to the end of the call because `rs` may
    // point to it.
    const RenderSettings fallback;
    const RenderSettings* rs = RenderSettings::Current(game);
    if (!rs) rs = &fallback;
    const Light* sun = Light::Sun(game);
    // Points from the scene towards the sun, so the light's direction is negated. With no sun
    // light a fixed direction and colour stand in, and a direction that is nearly zero becomes
    // straight up.
    Vec3 toSun = sun ? -sun->direction() : Vec3{0.3f, 0.8f, -0.5f}.Normalized();
    if (toSun.SqrLength() < 0.5f) toSun = Vec3{0, 1, 0};
    Vec3 sunColor = sun ? ColorVec(sun->color) * sun->intensity : Vec3{0.9f, 0.88f, 0.82f};
    const Camera* cam = Camera::Main(game);
    ShapeSet empty;
    ShapeSet& set = const_cast<Game&>(game).Statics<ShapeSet>();
    // Wraps every hour so that the float keeps enough precision for smooth animation: 3600.5
    // seconds becomes 0.5.
    float time = static_cast<float>(std::fmod(seconds, 3600.0));

    // glClear obeys the scissor test and the write masks, so leftover state could keep parts of
    // the buffers from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    Mat4 viewProj, inverseViewProj;
    Vec3 eye;
    Mat4 shadowMatrix;
    bool shadows = false;
    if (cam) {
      viewProj = cam->ProjectionMatrix(aspect) * cam->ViewMatrix();
      inverseViewProj = viewProj.Inverse();
      eye = cam->transform().position();
      // Gathers and uploads before the first pass, because the shadow pass and the main pass share
      // the same instance buffers.
      GatherParts(game, set);
      GatherClouds(set);

      shadows = sun && sun->shadows;
      if (shadows) {
        shadowMatrix = ShadowMatrix(*cam, aspect, toSun);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // Both sides of a triangle write depth, so one-sided terrain casts a shadow whichever way
        // it faces the sun.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth slightly away from the light, more on steep slopes. Without it,
        // lit surfaces would shadow themselves in stripes.
        glPolygonOffset(1.5f, 3.0f);
        shadow.Use();
        gl::SetMat4(shadowLightViewProj, shadowMatrix);
        DrawTerrains(set, true);
        DrawParts(true);
        // Silhouetted models are not in `batches`, so their shadows need this call. The tinted
        // copies are left out because they are the same parts.
        DrawBatches(heroBatches, true);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
      }
    }

    // The shadow pass set the viewport to the map's size, so it is set back to the frame's.
    glViewport(0, 0, width, height);
    Color fog = rs->fogColor;
    glClearColor(fog.r, fog.g, fog.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cam) {
      // Sky behind everything.
      glDisable(GL_DEPTH_TEST);
      // The sky leaves the depth buffer at its cleared value, so everything drawn later passes in
      // front of it.
      glDepthMask(GL_FALSE);
      sky.Use();
      gl::SetMat4(skyU.inverseViewProj, inverseViewProj);
      gl::SetVec3(skyU.cameraPos, eye);
      gl::SetColor3(skyU.skyTop, rs->skyTopColor);
      gl::SetColor3(skyU.skyHorizon, rs->skyHorizonColor);
      gl::SetVec3(skyU.toSun, toSun);
      gl::SetVec3(skyU.sunColor, sunColor);
      // One triangle of three vertices with no buffers behind it; the vertex shader has to derive
      // the positions itself.
      glBindVertexArray(emptyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++stats.drawCalls;

      // The world is left-handed and the view mirrors it (see Camera::ViewMatrix).
      glFrontFace(GL_CW);
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LESS);
      glDepthMask(GL_TRUE);
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      // The third value switches fog on or off in the shaders.
      Vec3 fogParams{rs->fogStart, rs->fogEnd, rs->fog ? 1.0f : 0.0f};

      lit.Use();
      gl::SetMat4(litU.viewProj, viewProj);
      gl::SetMat4(litU.shadowMatrix, shadowMatrix);
      gl::SetVec3(litU.cameraPos, eye);
      gl::SetVec3(litU.toSun, toSun);
      gl::SetVec3(litU.sunColor, sunColor);
      gl::SetColor3(litU.ambientSky, rs->ambientColor);
      gl::SetColor3(litU.ambientGround, rs->groundAmbientColor);
      gl::SetColor3(litU.fogColor, rs->fogColor);
      gl::SetVec3(litU.fog, fogParams);
      // On or off, strength, and an offset of 0.7 texels as a fraction of the map's width, about
      // 0.00034. When shadows are off the map and matrix hold nothing current, so the shader must
      // go by the first value.
      glUniform3f(litU.shadow, shadows ? 1.0f : 0.0f, sun ? std::clamp(sun->shadowStrength, 0.0f, 1.0f) : 0.0f,
                  0.7f / kShadowMapSize);
      // The shadow map uses unit 1, apart from the canvas textures on unit 0.
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, shadowTexture);
      glUniform1i(litU.shadowMap, 1);
      glDisable(GL_CULL_FACE);  // terrain is one-sided but may be seen from below at the rim
      DrawTerrains(set, false);
      glEnable(GL_CULL_FACE);
      DrawParts(false);
      if (!heroScratch.empty()) {
        // Silhouetted models: their tint wherever the scene drawn so far is nearer (their own
        // parts are not in the depth buffer yet, so they never hide themselves), blended and
        // leaving the depth alone; then the models themselves over it where they are in view.
        silhouette.Use();
        gl::SetMat4(silhouetteU.viewProj, viewProj);
        gl::SetVec3(silhouetteU.cameraPos, eye);
        glDepthFunc(GL_GREATER);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawBatches(tintBatches, false);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        // Uniform values stay with their program, so the ones set above still apply after the
        // switch.
        lit.Use();
        DrawBatches(heroBatches, false);
      }

      // Water: blended over the sea floor, no depth writes.
      glDisable(GL_CULL_FACE);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      // Drawn before the clouds, because clouds write depth: water behind a puff would fail the
      // depth test if it came later.
      if (!set.waters.empty()) {
        water.Use();
        gl::SetMat4(waterU.viewProj, viewProj);
        glUniform1f(waterU.time, time);
        gl::SetVec3(waterU.cameraPos, eye);
        gl::SetVec3(waterU.toSun, toSun);
        gl::SetVec3(waterU.sunColor, sunColor);
        gl::SetColor3(waterU.skyHorizon, rs->skyHorizonColor);
        gl::SetColor3(waterU.fogColor, rs->fogColor);
        gl::SetVec3(waterU.fog, fogParams);
        glBindVertexArray(waterGrid.vao);
        for (const WaterShape* w : set.waters) {
          // Stretches the unit grid to the water's size, with size.y going to the z axis. The y
          // scale is 1, so the size does not change the wave height.
          Mat4 model = w->transform().localToWorldMatrix() * Mat4::TRS({}, Quat::Identity(), {w->size.x, 1, w->size.y});
          gl::SetMat4(waterU.model, model);
          glUniform3f(waterU.wave, w->waveHeight, w->waveLength, w->waveSpeed);
          gl::SetColor4(waterU.waterColor, w->color);
          gl::SetColor3(waterU.crestColor, w->crestColor);
          glDrawElements(GL_TRIANGLES, waterGrid.indexCount, GL_UNSIGNED_INT, nullptr);
          ++stats.drawCalls;
        }
      }

      // Clouds: depth of the nearest puff first, then only that surface is shaded and blended,
      // so overlapping puffs read as one soft mass.
      if (!cloudInstances.empty()) {
        glEnable(GL_CULL_FACE);
        cloud.Use();
        gl::SetMat4(cloudU.viewProj, viewProj);
        glUniform1f(cloudU.time, time);
        gl::SetVec3(cloudU.cameraPos, eye);
        gl::SetVec3(cloudU.toSun, toSun);
        gl::SetVec3(cloudU.sunColor, sunColor);
        gl::SetColor3(cloudU.ambientSky, rs->ambientColor);
        gl::SetColor3(cloudU.fogColor, rs->fogColor);
        gl::SetVec3(cloudU.fog, fogParams);
        glBindVertexArray(cloudMesh.vao);
        GLsizei n = static_cast<GLsizei>(cloudInstances.size());
        // First pass: depth only, with colour writes masked off.
        glDisable(GL_BLEND);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_TRUE);
        glDrawElementsInstanced(GL_TRIANGLES, cloudMesh.indexCount, GL_UNSIGNED_INT, nullptr, n);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_FALSE);
        // The second pass draws the same triangles at the same depths, so it needs LEQUAL; LESS
        // would reject the very surface the first pass stored.
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_BLEND);
        glDrawElementsInstanced(GL_TRIANGLES, cloudMesh.indexCount, GL_UNSIGNED_INT, nullptr, n);
        stats.drawCalls += 2;
        glDepthFunc(GL_LESS);
      }
      // Puts back the state the scene passes changed, so the canvas does not inherit the clockwise
      // winding or the masked depth writes.
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      glDisable(GL_CULL_FACE);
      glFrontFace(GL_CCW);
      glBindVertexArray(0);
      // Only reached with a camera. Without one no terrain is marked as seen, and the clean-up
      // would throw away every mesh.
      DropUnusedTerrains();
    }

    // Outside the camera check, so the overlay appears even when there is no scene to draw.
    canvas.Begin(width, height);
    if (overlay) overlay(canvas);
    stats.drawCalls += canvas.Flush();
  }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type, as unique_ptr needs that to delete it.
Renderer::~Renderer() = default;

// Needs a current GL context, and `log` must outlive the renderer because Impl keeps a reference
// to it. Returns null when Init fails.
std::unique_ptr<Renderer> Renderer::Create(Log& log) {
  auto impl = std::make_unique<Impl>(log);
  if (!impl->Init()) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::RenderFrame(const Game& game, int width, int height, double seconds) {
  impl_->Render(game, width, height, seconds);
}

// Replaces any earlier hook; an empty function turns the overlay off.
void Renderer::SetOverlay(std::function<void(CanvasBatch&)> overlay) { impl_->overlay = std::move(overlay); }
// Useful between frames for creating and updating textures. Quads added outside the overlay hook
// are lost, because Render calls Begin before the hook.
CanvasBatch& Renderer::canvas() { return impl_->canvas; }
// The reference stays valid, but its values are reset at the start of every frame.
const RenderStats& Renderer::stats() const { return impl_->stats; }

// Reads the framebuffer bound at the time, which is the default one after RenderFrame. The result
// is RGBA with the top row first, and empty when either size is 0 or negative.
std::vector<uint8_t> Renderer::ReadPixels(int width, int height) const {
  std::vector<uint8_t> rgba(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
  if (rgba.empty()) return rgba;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's rows run bottom to top.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> line(row);
  // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3 change
  // places, and the middle row stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + y * row;
    uint8_t* b = rgba.data() + (height - 1 - y) * row;
    std::copy(a, a + row, line.begin());
    std::copy(b, b + row, a);
    std::copy(line.begin(), line.end(), b);
  }
  return rgba;
}

// glGetString returns null on an error, such as having no current context, and that part then
// reads "?".
std::string Renderer::DescribeContext() const {
  auto text = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

}  // namespace isle
