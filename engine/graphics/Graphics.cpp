// Graphics: component registration.
#include "engine/graphics/Graphics.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Skybox.h"
#include "engine/graphics/UiParticles.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {

// Ties each graphics component type to the name that scene files use for it, and so must run
// before a scene with these components is loaded.
void registerGraphicsComponents() {
  ComponentRegistry::add<Camera>("Camera");
  ComponentRegistry::add<Light>("Light");
  ComponentRegistry::add<RenderSettings>("RenderSettings");
  ComponentRegistry::add<Skybox>("Skybox");
  ComponentRegistry::add<MeshRenderer>("MeshRenderer");
  ComponentRegistry::add<LineRenderer>("LineRenderer");
  // The scene name differs from the class name here; scene files must say "ParticleSystem".
  ComponentRegistry::add<ParticleEmitter>("ParticleSystem");
  ComponentRegistry::add<UIParticles>("UIParticles");
}

}  // namespace eng
