// Graphics: the scene component types of this library, for scene files, and the UI's table
// of the content sprites' sizes and 9-slice borders.
#pragma once
#include <string_view>

namespace eng {

// Camera, Light, RenderSettings, Skybox, MeshRenderer, LineRenderer, ParticleSystem.
void registerGraphicsComponents();
// Tells the UI the pixel size (and 9-slice border) of every sprite: each content texture.
void defineContentSprites();

}  // namespace eng
