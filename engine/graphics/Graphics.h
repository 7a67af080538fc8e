// Graphics: the scene component types of this library, for scene files, and the UI's table
// of the content sprites' sizes and 9-slice borders.
#pragma once

namespace eng {

// Camera, Light, RenderSettings, Skybox, MeshRenderer, LineRenderer, ParticleSystem.
void registerGraphicsComponents();
// Tells the UI the pixel size (and border) of every sprite the content catalogue makes.
void defineContentSprites();

}  // namespace eng
