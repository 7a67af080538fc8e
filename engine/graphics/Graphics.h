// Graphics: the scene component types of this library, for scene files, and the UI's table
// of the content sprites' sizes and 9-slice borders.
#pragma once
#include <string_view>

namespace eng {

// Camera, Light, RenderSettings, Skybox, MeshRenderer, LineRenderer, ParticleSystem.
void registerGraphicsComponents();
// Tells the UI the pixel size (and border) of every sprite: each content texture, and the
// UI's own names for some of them.
void defineContentSprites();
// The content texture a sprite is cut from ("ui_round" is the rounded-rectangle texture).
std::string_view spriteTexture(std::string_view sprite);

}  // namespace eng
