/*
 * Turns GLSL source into a linked program and logs the driver's message when a step fails. Build
 * compiles both stages through Compile, links them and stores the result in id_. A failed Build
 * leaves id_ as it was.
 */
#include "render/GlProgram.h"

#include <vector>

namespace isle::gl {
namespace {

GLuint Compile(Log& log, const char* name, GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // Zero-filled and at least one byte long, so the text is a valid C string even when the driver
    // has no message.
    std::vector<char> text(len > 1 ? len : 1, '\0');
    glGetShaderInfoLog(s, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log.Error(std::string("Renderer : the ") + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
              " shader of *" + name + "* does not compile: " + text.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::Build(Log& log, const char* name, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(log, name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = vs ? Compile(log, name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // GL keeps attached shaders alive until the program is deleted, so the handles can go now,
  // whether or not the link worked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(len > 1 ? len : 1, '\0');
    glGetProgramInfoLog(p, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log.Error(std::string("Renderer : the shaders of *") + name + "* do not link: " + text.data());
    glDeleteProgram(p);
    return false;
  }
  // Replacing the program makes uniform locations fetched earlier stale.
  if (id_) glDeleteProgram(id_);
  id_ = p;
  return true;
}

}  // namespace isle::gl
