// Graphics: the scene component types of this library, for scene files.
#pragma once

namespace eng {

// Camera, Light, RenderSettings, Skybox, MeshRenderer, LineRenderer, ParticleSystem.
void registerGraphicsComponents();

}  // namespace eng
