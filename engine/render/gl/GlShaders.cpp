// GlShaders: GLSL sources and program building for the GL backend.
#include "engine/render/gl/GlShaders.h"

#include <string>
#include <tuple>

#include "engine/core/Log.h"

namespace eng::gl {
namespace {

// Holds the GLSL text of the GL backend and turns it into linked programs. buildPrograms drives
// it: mesh variants go through buildMesh and the rest straight to link, which compiles both
// stages, and the program names and uniform locations end up in the caller's Programs. One vertex
// shader serves every mesh variant, with REFLECTIVE, FADE, FLAT and ENVIRONMENT switching parts of
// the sources on. Sampler units are fixed at build time, so drawing only has to bind textures to
// those units. A GL context must be current throughout, and destroyPrograms releases what was
// built.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUvTransform;
uniform vec3 uKeyDir;
uniform vec3 uKeyColor;
uniform vec3 uAmbient;
uniform int uPixelLights;
uniform vec3 uCameraPos;
uniform bool uVertexLit;
uniform vec4 uMirrorPlane;
out vec3 vNormal;
#ifdef FADE
out float vHeight;
#endif
out vec3 vHalf;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vNormal = normalize(uNormalMat * aNormal);
  // The highlight's half vector varies slowly across a surface: per vertex is plenty.
  vHalf = normalize(normalize(uCameraPos - world.xyz) - uKeyDir);
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#ifdef FADE
  vHeight = dot(uMirrorPlane.xyz, world.xyz) + uMirrorPlane.w;
#endif
  // With no pixel lights (always, for a surface lit per vertex) the key light is evaluated
  // here, without highlights, and carried in the vertex colour.
  vec3 vertexLight = uAmbient + uKeyColor * max(dot(vNormal, -uKeyDir), 0.0);
#if defined(REFLECTIVE)
  // A mirror is flat, so its diffuse light is the same per vertex as per pixel; only its
  // highlight is left to the fragments. An oiled lane mirrors little looked at from above and
  // much at a glancing angle (Schlick's Fresnel), which varies slowly along its long faces.
  // A mirror is opaque, so the colour's alpha is free to carry that share to the fragments.
  float facing = 1.0 - max(dot(vNormal, normalize(uCameraPos - world.xyz)), 0.0);
  float facing2 = facing * facing;
  vColor = vec4(aColor.rgb * vertexLight, 0.25 + 0.75 * facing2 * facing2 * facing);
#else
  vColor = uPixelLights > 0 && !uVertexLit ? aColor : vec4(aColor.rgb * vertexLight, aColor.a);
#endif
  gl_Position = uViewProj * world;
}
)";

// In a fading mirror's view (the FADE programs) an opaque surface writes, as its alpha, how
// much of it the mirror shows: all of it on the mirror's plane, fading to nothing uFadeHeight
// above it, as a thin film of oil mirrors what stands on it and hardly what hangs far over
// it. With uFadeHeight 0 (what blends over those pixels), and in every other program, the
// alpha is the surface's own.
constexpr const char* kFadeFragment = R"(
#ifdef FADE
in float vHeight;
uniform float uFadeHeight;
float outAlpha(float own) {
  if (uFadeHeight <= 0.0) return own;
  float t = clamp(1.0 - vHeight / uFadeHeight, 0.0, 1.0);
  return t * t;
}
#else
float outAlpha(float own) { return own; }
#endif
)";

constexpr const char* kLitFragment = R"(
in vec3 vNormal;
in vec3 vHalf;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uKeyDir;
uniform vec3 uKeyColor;
uniform vec3 uAmbient;
uniform int uPixelLights;
uniform float uSpecular;
uniform float uShininess;
#ifdef ENVIRONMENT
uniform float uEnvironment;
uniform vec3 uHallTop;
uniform vec3 uHallHorizon;
uniform vec3 uHallBottom;
#endif
#ifdef REFLECTIVE
uniform sampler2D uReflectionTex;
uniform float uReflectionStrength;
uniform vec4 uViewport;
#endif
out vec4 fragColor;
void main() {
  vec4 albedo = TEXEL * uColor * vColor;
  vec3 rgb;
  if (uPixelLights > 0) {
    // Schlick's rational stand-in for pow(x, shininess): no exp and log per pixel on a
    // software rasteriser.
#ifdef REFLECTIVE
    // The vertices' equal unit normals interpolate to the same unit normal.
    vec3 n = vNormal;
    vec3 lit = albedo.rgb;
#else
    vec3 n = normalize(vNormal);
    vec3 lit = albedo.rgb * (uAmbient + uKeyColor * max(dot(n, -uKeyDir), 0.0));
#endif
    float x = max(dot(n, normalize(vHalf)), 0.0);
    float highlight = x / (uShininess - uShininess * x + x);
    rgb = lit + uKeyColor * (highlight * uSpecular);
#ifdef ENVIRONMENT
    if (uEnvironment > 0.0) {
      // A polished ball mirrors the hall: the dark ceiling above, the bright lanes and signs
      // round the horizon and the floor below, faint where it faces the eye and strong at its
      // rim (Schlick's Fresnel). The eye's direction is the key light's mirrored in the half
      // vector between them, which spares the other stages a varying.
      vec3 h = normalize(vHalf);
      vec3 v = 2.0 * dot(-uKeyDir, h) * h + uKeyDir;
      vec3 r = reflect(-v, n);
      vec3 hall = r.y >= 0.0 ? mix(uHallHorizon, uHallTop, r.y) : mix(uHallHorizon, uHallBottom, -r.y);
      float rim = 1.0 - max(dot(n, v), 0.0);
      float rim2 = rim * rim;
      float fresnel = 0.06 + 0.94 * rim2 * rim2 * rim;
      rgb = mix(rgb, hall, uEnvironment * fresnel) + hall * (0.15 * uEnvironment);
    }
#endif
  } else {
    rgb = albedo.rgb;
  }
#ifdef REFLECTIVE
  // The mirrored camera shares this camera's screen mapping, so the reflection is read at
  // this pixel's own screen position. The small square image stretched over a portrait view
  // has texels nearly twice as tall as wide: two filtered reads three quarters of a texel
  // above and below make a tent across three rows, and the soft sheen shows no blocks.
  vec2 uv = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;
  float d = 0.75 / float(textureSize(uReflectionTex, 0).y);
  // The image's alpha is how much of each reflected thing the oil shows (by its height over
  // the lane); what it does not show is the dim hall, which only darkens the wood a little.
  vec4 mirrored = 0.5 * (texture(uReflectionTex, uv - vec2(0.0, d)) + texture(uReflectionTex, uv + vec2(0.0, d)));
  rgb = mix(rgb, mirrored.rgb * mirrored.a, uReflectionStrength * vColor.a * (0.35 + 0.65 * mirrored.a));
  fragColor = vec4(rgb, 1.0);
#else
  fragColor = vec4(rgb, outAlpha(albedo.a));
#endif
}
)";

// Unlit means only that no light is computed here. The vertex shader multiplies light into vColor
// when uPixelLights is 0 or uVertexLit is set, so this stage also shows surfaces lit per vertex.
// To get the bare vertex colour, the uniforms must select the other branch or make the light
// factor one.
constexpr const char* kUnlitFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  vec4 c = TEXEL * uColor * vColor;
  fragColor = vec4(c.rgb, outAlpha(c.a));
}
)";

// A dome of unit directions around the eye, coloured per vertex (the fragments only
// interpolate), pinned to the far plane by writing w as z.
constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uProjection;
uniform mat3 uViewRot;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
out vec3 vColor;
void main() {
  float y = aPosition.y;
  vColor = y >= 0.0 ? mix(uHorizon, uTop, pow(y, uExponent))
                    : mix(uHorizon, uBottom, pow(-y, uExponent));
  vec4 clip = uProjection * vec4(uViewRot * aPosition, 1.0);
  gl_Position = clip.xyww;
}
)";

// The gradient arrives finished from the vertices, so its smoothness depends on how finely the
// dome is divided. Because the vertex stage writes w as z, the sky's depth is exactly 1: against a
// buffer cleared to 1, a GL_LESS test would reject it, while GL_LEQUAL lets it through.
constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Maps pixel positions to clip space with the origin at the lower left and y upwards: in an 800 by
// 600 viewport, (400, 150) becomes (0, -0.5). uViewportSize must be set and non-zero before
// drawing. The blit program shares this stage and simply leaves vColor unread, which GL allows.
constexpr const char* kUIVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewportSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uViewportSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Multiplying by the vertex colour lets one program serve several uses: the white texture gives
// plain coloured shapes, and a coverage texture, read as white with varying alpha, takes on the
// vertex colour as its tint.
constexpr const char* kUIFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// Texels only: on a software rasteriser every operation is paid for each screen pixel.
constexpr const char* kBlitFragment = R"(
in vec2 vUv;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv); }
)";

// Returns a shader the caller must delete, or 0 after logging the driver's message. GL never hands
// out 0 as a shader name, so it is a clear failure mark.
GLuint compile(GLenum stage, const std::string& source, const char* name) {
  const GLuint shader = glCreateShader(stage);
  const char* src = source.c_str();
  glShaderSource(shader, 1, &src, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zero-filled so that the text is a valid string even if the driver writes nothing; a longer
    // message is cut to fit, terminator included.
    char info[2048] = {};
    glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
    log::error(std::string("GL shader '") + name + "' failed to compile: " + info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Both stages get the same defines, which keeps their interfaces matched: FADE, for example, adds
// vHeight as an output of one and an input of the other. The version line goes first because GLSL
// accepts nothing but comments and white space before it, so the sources must not carry their own.
GLuint link(const char* vertex, const char* fragment, const char* defines, const char* name) {
  const std::string header = std::string("#version 330 core\n") + defines;
  const GLuint vs = compile(GL_VERTEX_SHADER, header + vertex, name);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, header + fragment, name);
  // Tested only after both stages have compiled, so one run logs the errors of both. The stage
  // that did succeed is deleted here, as no program will own it.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it together with the program. From here on
  // the program is the only object left to manage, on the failure path too.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetProgramInfoLog(program, sizeof(info), nullptr, info);
    log::error(std::string("GL program '") + name + "' failed to link: " + info);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

bool buildMesh(MeshProgram& p, const char* fragment, const char* defines, const char* name) {
  // A texture of one colour is not read at all: the caller folds its colour into uColor.
  const std::string meshDefines = std::string(defines) +
                                  "#ifdef FLAT\n#define TEXEL vec4(1.0)\n#else\n#define TEXEL texture(uMainTex, vUv)\n#endif\n";
  // The fade source goes in front because outAlpha must be declared before the fragment's main
  // calls it. The TEXEL choice comes after the variant's defines, as it has to see whether FLAT is
  // set.
  p.id = link(kMeshVertex, (std::string(kFadeFragment) + fragment).c_str(), meshDefines.c_str(), name);
  if (!p.id) return false;
  // A uniform the variant lacks, or that the GLSL compiler drops as unused, gets location -1, and
  // glUniform calls ignore -1. The same full set can therefore be looked up for every variant:
  // uSpecular, for instance, is -1 in the unlit ones.
  const auto at = [&](const char* u) { return glGetUniformLocation(p.id, u); };
  p.model = at("uModel");
  p.viewProj = at("uViewProj");
  p.normalMat = at("uNormalMat");
  p.uvTransform = at("uUvTransform");
  p.color = at("uColor");
  p.mainTex = at("uMainTex");
  p.keyDir = at("uKeyDir");
  p.keyColor = at("uKeyColor");
  p.ambient = at("uAmbient");
  p.pixelLights = at("uPixelLights");
  p.cameraPos = at("uCameraPos");
  p.specular = at("uSpecular");
  p.shininess = at("uShininess");
  p.reflectionTex = at("uReflectionTex");
  p.reflectionStrength = at("uReflectionStrength");
  p.viewport = at("uViewport");
  p.vertexLit = at("uVertexLit");
  p.mirrorPlane = at("uMirrorPlane");
  p.fadeHeight = at("uFadeHeight");
  p.environment = at("uEnvironment");
  p.hallTop = at("uHallTop");
  p.hallHorizon = at("uHallHorizon");
  p.hallBottom = at("uHallBottom");
  // In GL 3.3 glUniform acts on the program in use, so it must be bound first. A sampler's value
  // is a texture unit, not a texture name, and stays with the program, so setting it once is
  // enough.
  glUseProgram(p.id);
  glUniform1i(p.mainTex, kMainTexUnit);
  if (p.reflectionTex >= 0) glUniform1i(p.reflectionTex, kReflectionTexUnit);
  return true;
}

}  // namespace

// Stops at the first program that fails and returns false. Those built before it stay in `out` and
// are not freed here; destroyPrograms can release them.
bool buildPrograms(Programs& out) {
  if (!buildMesh(out.lit, kLitFragment, "#define ENVIRONMENT\n", "lit")) return false;
  if (!buildMesh(out.reflective, kLitFragment, "#define REFLECTIVE\n", "lane reflective"))
    return false;
  if (!buildMesh(out.unlit, kUnlitFragment, "", "unlit")) return false;
  if (!buildMesh(out.litFlat, kLitFragment, "#define FLAT\n#define ENVIRONMENT\n", "lit, one colour")) return false;
  if (!buildMesh(out.unlitFlat, kUnlitFragment, "#define FLAT\n", "unlit, one colour")) return false;
  // FADE is combined only with the unlit fragment stage, so what is drawn with these programs has
  // its light from the vertices, without highlights or the hall's reflection.
  if (!buildMesh(out.unlitFade, kUnlitFragment, "#define FADE\n", "unlit, fading mirror")) return false;
  if (!buildMesh(out.unlitFlatFade, kUnlitFragment, "#define FLAT\n#define FADE\n", "unlit, one colour, fading mirror"))
    return false;

  out.sky.id = link(kSkyVertex, kSkyFragment, "", "sky");
  if (!out.sky.id) return false;
  const auto sky = [&](const char* u) { return glGetUniformLocation(out.sky.id, u); };
  out.sky.projection = sky("uProjection");
  out.sky.viewRot = sky("uViewRot");
  out.sky.top = sky("uTop");
  out.sky.horizon = sky("uHorizon");
  out.sky.bottom = sky("uBottom");
  out.sky.exponent = sky("uExponent");

  // The tuples hold pointers into `out`, so although each one is copied, the writes reach the
  // caller's structure.
  for (auto [program, fragment, name] : {std::tuple{&out.ui, kUIFragment, "ui"}, std::tuple{&out.blit, kBlitFragment, "blit"}}) {
    program->id = link(kUIVertex, fragment, "", name);
    if (!program->id) return false;
    program->viewportSize = glGetUniformLocation(program->id, "uViewportSize");
    program->tex = glGetUniformLocation(program->id, "uTex");
    glUseProgram(program->id);
    glUniform1i(program->tex, kMainTexUnit);
  }
  // Leaves no program in use, so a stray glUniform call afterwards raises a GL error instead of
  // quietly changing the blit program.
  glUseProgram(0);
  return true;
}

// Needs the context that owns the programs to be current. A program added to Programs must be
// listed here as well, or it leaks when the structure is reset.
void destroyPrograms(Programs& p) {
  for (GLuint id : {p.lit.id, p.reflective.id, p.unlit.id, p.litFlat.id, p.unlitFlat.id, p.unlitFade.id,
                    p.unlitFlatFade.id, p.sky.id, p.ui.id, p.blit.id})
    if (id) glDeleteProgram(id);
  // Clears the ids and locations, so a second call finds only zeros and does nothing.
  p = {};
}

}  // namespace eng::gl
