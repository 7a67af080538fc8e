// GlShaders: the GLSL 3.30 programs of the GL backend (embedded sources) and their uniform
// locations, compiled once when the renderer starts.
#pragma once
#include <epoxy/gl.h>

namespace eng::gl {

// Scene meshes, lines and particles: one program per shader kind, sharing one vertex stage.
struct MeshProgram {
  GLuint id = 0;
  GLint model = -1, viewProj = -1, normalMat = -1, uvTransform = -1, color = -1;
  GLint mainTex = -1, keyDir = -1, keyColor = -1, ambient = -1, pixelLights = -1;
  GLint cameraPos = -1, specular = -1, shininess = -1;
  GLint reflectionTex = -1, reflectionStrength = -1, viewport = -1;
  GLint vertexLit = -1;  // the key light per vertex, as with no pixel lights
  GLint mirrorPlane = -1, fadeHeight = -1;  // a mirror's view: what its alpha fades with
  GLint environment = -1, hallTop = -1, hallHorizon = -1, hallBottom = -1;  // the hall a polish mirrors
};

struct SkyProgram {
  GLuint id = 0;
  GLint projection = -1, viewRot = -1, top = -1, horizon = -1, bottom = -1, exponent = -1;
};

struct UIProgram {
  GLuint id = 0;
  GLint viewportSize = -1, tex = -1;
};

struct Programs {
  // The unlit program also draws what is lit per vertex (uVertexLit): the fragments only
  // sample and tint.
  MeshProgram lit, reflective, unlit;
  // The same for a texture of one colour, which they do not read.
  MeshProgram litFlat, unlitFlat;
  // What a fading mirror's view draws everything with (lit per vertex): the unlit pair that
  // also write how much of each pixel the mirror shows.
  MeshProgram unlitFade, unlitFlatFade;
  SkyProgram sky;
  UIProgram ui, blit;  // the blit copies the scene's texels to the screen
};

// Texture units the programs read.
inline constexpr GLint kMainTexUnit = 0;
inline constexpr GLint kReflectionTexUnit = 1;

// Compiles and links every program; false (with a log line naming the failing stage) on error.
bool buildPrograms(Programs& out);
void destroyPrograms(Programs& programs);

}  // namespace eng::gl
