// Catalogue: the game's one door to its procedural content. Every texture and mesh is made
// by our own code on first use, deterministically; what texture() and mesh() return is kept
// for the rest of the run, what takeTexture() returns is the caller's alone.
// Safe to call from several threads; the references stay valid until the program ends.
//
// Textures (eng::Image, RGBA8, row 0 at the top):
//   "ball0".."ball15"     ball designs, 512x256 equirectangular; 0-7 set 1, 8-15 set 2
//   "banner0".."banner5"  throw-result sprites in TERM order: GUTTERBALL, SPARE, STRIKE,
//                         DOUBLE, TURKEY, BAGGER (256 high, width to fit the word)
//   "medal0".."medal2"    leaderboard medals for ranks 1, 2, 3 (gold, silver, bronze)
//   "icon_pause" "icon_play" "icon_settings" "icon_stats" "icon_leaderboard" "icon_info"
//   "icon_back" "icon_home" "icon_restart" "icon_sound" "icon_music" "icon_ball"
//   "icon_close" "icon_star"  flat white 128x128 icons
//   "ui_rounded" (9-slice, kRoundedSlice) "ui_panel_shadow" (9-slice, kPanelShadowSlice)
//   "ui_button_round" "ui_gradient_bar"
//   "particle_dot" "particle_spark"
//   "logo"                the start-up wordmark
//   "wood" "deck" "pit" "kickback" "wall" "gutter" "masking" "white"  surfaces
//   "shadow_blob" "shadow_streak"  soft shadows
// Meshes (eng::MeshData), see AlleyMeshes.h and PropMeshes.h:
//   "lane" "deck" "gutters" "capping" "kickbacks" "pit" "curtain" "masking" "hood"
//   "neighbours" "walls" "pin" "ball" "shadow_blob" "shadow_streak"
//   "unit_box" (1x1x1 about the origin) "unit_quad" (1x1 facing +z) "unit_sphere"
//   (radius 1) "unit_cylinder" (radius 1, y 0 to 1)
// An unknown name logs once and gives a small magenta placeholder (a checker image, or a
// unit box mesh).
#pragma once
#include <cstddef>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/MeshData.h"

namespace content {

const eng::Image& texture(std::string_view name);
// The texture for a caller that keeps its own copy, such as the GPU: the catalogue keeps
// none of it, so the game's textures are not held twice.
eng::Image takeTexture(std::string_view name);
// Width and height; the image made to learn them is not kept (with a folder to keep textures
// in, the painted one is stored there, so the upload that may follow reads it back).
glm::ivec2 textureSize(std::string_view name);
const eng::MeshData& mesh(std::string_view name);
// How many textures have been painted so far in this run, counting a repeat for takeTexture;
// one read back from the disk is not painted.
size_t texturesMade();
// From now on every texture is looked for in `folder` first and stored there when painted, so
// a later run reads instead of painting (the window's start-up). A file made by other painters'
// code, another font or another alley layout is not used. An empty folder stops it.
void keepTexturesIn(const std::string& folder);
// Every name the catalogue knows, in the order above.
const std::vector<std::string_view>& textureNames();
const std::vector<std::string_view>& meshNames();
// The texture a mesh is drawn with ("white" when its vertex colours carry it).
std::string_view meshTexture(std::string_view meshName);
// The coarser mesh drawn in a mesh's place in the lane's mirror and far from the camera, empty
// when there is none.
std::string_view coarseMesh(std::string_view meshName);
// Whether a texture is only ever seen from far enough that a 540x960 view never samples its
// finest mipmap level: the alley's surfaces, looked at from behind the foul line or over
// the pins. A ball passes close to the camera and keeps its own.
bool farSurface(std::string_view textureName);
// Makes everything now, spread over the machine's cores (start-up calls this once).
void prewarm();

}  // namespace content
