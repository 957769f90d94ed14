// Internal to the renderer: the OpenGL implementation of CanvasBatch.
#pragma once

#include <unordered_map>
#include <vector>

#include "render/CanvasBatch.h"
#include "render/GlProgram.h"

namespace isle::gl {

class GlCanvas final : public CanvasBatch {
 public:
  ~GlCanvas() override;
  bool Init(Log& log);

  /// Starts a frame of `width` x `height` pixels (clears the queued quads).
  void Begin(int width, int height);
  /// Draws everything queued since Begin, in order; returns the draw calls made.
  int Flush();

  CanvasTexture CreateTexture(int width, int height, const uint8_t* rgba, bool smooth) override;
  void UpdateTexture(CanvasTexture texture, int x, int y, int width, int height, const uint8_t* rgba) override;
  void DestroyTexture(CanvasTexture texture) override;
  void FillRect(const CanvasRect& rect, Color color, float cornerRadius) override;
  void DrawImage(CanvasTexture texture, const CanvasRect& rect, Vec2 uv0, Vec2 uv1, Color tint,
                 float cornerRadius) override;
  void DrawFan(CanvasTexture texture, const CanvasRect& rect, const Vec2* points, int count, Vec2 uv0, Vec2 uv1,
               Color tint, float cornerRadius) override;
  Vec2 screenSize() const override { return {float(width_), float(height_)}; }
  int drawCalls() const override { return drawCalls_; }

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float sx, sy, hw, hh;
    float radius;
  };
  struct Run {
    GLuint texture;
    int first, count;  // in vertices
  };
  void AddQuad(GLuint texture, const CanvasRect& rect, Vec2 uv0, Vec2 uv1, Color color, float radius);
  Run& RunFor(GLuint texture);

  Log* log_ = nullptr;
  Program program_;
  GLint screenLoc_ = -1;
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  size_t vboCapacity_ = 0;
  std::unordered_map<CanvasTexture, GLuint> textures_;
  CanvasTexture nextTexture_ = 1;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  int width_ = 1, height_ = 1;
  int drawCalls_ = 0;
};

}  // namespace isle::gl
