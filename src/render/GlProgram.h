// Internal to the renderer: a compiled and linked shader program and GL helpers. Includes the
// GL loader, so only src/render/*.cpp include this header.
#pragma once

#include <epoxy/gl.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/math/Quat.h"

namespace isle::gl {

class Program {
 public:
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  /// Compiles and links; false after writing the compiler's message to `log` (naming `name`).
  bool Build(Log& log, const char* name, const char* vertexSource, const char* fragmentSource);
  GLuint id() const { return id_; }
  void Use() const { glUseProgram(id_); }
  /// -1 when the program has no such (active) uniform; setting -1 is ignored by GL.
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

inline void SetMat4(GLint loc, const Mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, m.m); }
inline void SetVec3(GLint loc, Vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }
inline void SetColor3(GLint loc, Color c, float scale = 1) { glUniform3f(loc, c.r * scale, c.g * scale, c.b * scale); }
inline void SetColor4(GLint loc, Color c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }

}  // namespace isle::gl
