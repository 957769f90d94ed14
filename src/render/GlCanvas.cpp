/*
 * Queues 2D quads and fans as triangles in CPU memory, then uploads them to OpenGL together. Init
 * must succeed first; after that each frame runs Begin, the drawing calls and Flush. The drawing
 * calls append to vertices_, and RunFor splits that list into runs sharing a texture, each of
 * which becomes one draw call. Plain fills sample a 1 x 1 white texture, so they take the same
 * path through the shader as images.
 */
#include "render/GlCanvas.h"

#include <algorithm>
#include <cstddef>

#include "render/Shaders.h"

namespace isle::gl {

// Needs the GL context to be current still. Handles start at 0, so this also works after an Init
// that failed early.
GlCanvas::~GlCanvas() {
  for (auto& [id, tex] : textures_) glDeleteTextures(1, &tex);
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlCanvas::Init(Log& log) {
  log_ = &log;
  if (!program_.Build(log, "canvas", shaders::kCanvasVertex, shaders::kCanvasFragment)) return false;
  screenLoc_ = program_.Uniform("uScreen");
  program_.Use();
  glUniform1i(program_.Uniform("uTexture"), 0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The VAO stores each attribute pointer together with the buffer bound at that moment, so both
  // are bound before the layout is described. A change to Vertex has to be matched here and in the
  // canvas vertex shader.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, sx)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, radius)));
  glBindVertexArray(0);
  return true;
}

void GlCanvas::Begin(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  vertices_.clear();
  runs_.clear();
}

CanvasTexture GlCanvas::CreateTexture(int width, int height, const uint8_t* rgba, bool smooth) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    log_->Error("CanvasBatch : a texture of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels cannot be created");
    return 0;
  }
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Callers get a counter value, not the GL name. GL may reuse a deleted name, while a stale id
  // just misses the map and draws as a fill.
  CanvasTexture id = nextTexture_++;
  textures_[id] = tex;
  return id;
}

// The pixels change at once but queued quads wait for Flush, so quads added earlier in the frame
// show the new contents too.
void GlCanvas::UpdateTexture(CanvasTexture texture, int x, int y, int width, int height, const uint8_t* rgba) {
  auto it = textures_.find(texture);
  if (it == textures_.end() || !rgba || width <= 0 || height <= 0) return;
  glBindTexture(GL_TEXTURE_2D, it->second);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlCanvas::DestroyTexture(CanvasTexture texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  glDeleteTextures(1, &it->second);
  textures_.erase(it);
}

void GlCanvas::FillRect(const CanvasRect& rect, Color color, float cornerRadius) {
  AddQuad(white_, rect, {0, 0}, {1, 1}, color, cornerRadius);
}

void GlCanvas::DrawImage(CanvasTexture texture, const CanvasRect& rect, Vec2 uv0, Vec2 uv1, Color tint,
                         float cornerRadius) {
  auto it = textures_.find(texture);
  AddQuad(it == textures_.end() ? white_ : it->second, rect, uv0, uv1, tint, cornerRadius);
}

// Each vertex also carries its offset from the rectangle's centre, the half size and the radius,
// which is limited to the shorter half side. A 100 x 40 rectangle with radius 50 gets radius 20,
// and its top-left vertex gets sx = -50, sy = -20.
void GlCanvas::AddQuad(GLuint texture, const CanvasRect& rect, Vec2 uv0, Vec2 uv1, Color c, float radius) {
  if (rect.width <= 0 || rect.height <= 0 || c.a <= 0) return;
  float hw = rect.width / 2, hh = rect.height / 2;
  radius = std::clamp(radius, 0.0f, std::min(hw, hh));
  auto v = [&](float fx, float fy) {
    return Vertex{rect.x + fx * rect.width, rect.y + fy * rect.height, uv0.x + (uv1.x - uv0.x) * fx,
                  uv0.y + (uv1.y - uv0.y) * fy, c.r, c.g, c.b, c.a, (fx - 0.5f) * rect.width,
                  (fy - 0.5f) * rect.height, hw, hh, radius};
  };
  Run& run = RunFor(texture);
  Vertex a = v(0, 0), b = v(1, 0), cc = v(1, 1), d = v(0, 1);
  vertices_.insert(vertices_.end(), {a, d, cc, a, cc, b});
  run.count += 6;
}

// Joins only the last run, never an earlier one, to keep the painter's order: white, white, A,
// white gives three runs. A new run starts at the current vertex count, so call this before adding
// the vertices.
GlCanvas::Run& GlCanvas::RunFor(GLuint texture) {
  if (runs_.empty() || runs_.back().texture != texture)
    runs_.push_back(Run{texture, static_cast<int>(vertices_.size()), 0});
  return runs_.back();
}

// Turns each point into its fraction of `rect`, so it gets the values AddQuad's corners would
// interpolate to there. Five points give three triangles, or nine vertices, all sharing points[0].
void GlCanvas::DrawFan(CanvasTexture texture, const CanvasRect& rect, const Vec2* points, int count, Vec2 uv0,
                       Vec2 uv1, Color c, float radius) {
  if (!points || count < 3 || rect.width <= 0 || rect.height <= 0 || c.a <= 0) return;
  auto it = textures_.find(texture);
  GLuint tex = it == textures_.end() ? white_ : it->second;
  float hw = rect.width / 2, hh = rect.height / 2;
  radius = std::clamp(radius, 0.0f, std::min(hw, hh));
  auto v = [&](Vec2 p) {
    float fx = (p.x - rect.x) / rect.width, fy = (p.y - rect.y) / rect.height;
    return Vertex{p.x, p.y, uv0.x + (uv1.x - uv0.x) * fx, uv0.y + (uv1.y - uv0.y) * fy, c.r, c.g, c.b, c.a,
                  p.x - (rect.x + hw), p.y - (rect.y + hh), hw, hh, radius};
  };
  Run& run = RunFor(tex);
  const Vertex centre = v(points[0]);
  for (int i = 1; i + 1 < count; ++i) {
    vertices_.insert(vertices_.end(), {centre, v(points[i]), v(points[i + 1])});
    run.count += 3;
  }
}

int GlCanvas::Flush() {
  drawCalls_ = 0;
  if (vertices_.empty()) return 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one, so an opaque target stays opaque: 0.5 over 1 gives 0.5
  // + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform2f(screenLoc_, float(width_), float(height_));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  size_t bytes = vertices_.size() * sizeof(Vertex);
  // Growing to at least double keeps reallocations rare: with 3120 bytes allocated, a need of 3432
  // allocates 6240.
  if (bytes > vboCapacity_) {
    vboCapacity_ = std::max(bytes, vboCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, vboCapacity_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
  glActiveTexture(GL_TEXTURE0);
  for (const Run& r : runs_) {
    glBindTexture(GL_TEXTURE_2D, r.texture);
    glDrawArrays(GL_TRIANGLES, r.first, r.count);
    ++drawCalls_;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  vertices_.clear();
  runs_.clear();
  return drawCalls_;
}

}  // namespace isle::gl
