// GlRenderer: the OpenGL 3.3 core backend of Renderer. Needs a current GL context (see
// window/Window.h); returns null, with a log line, when the context is too old or a shader
// does not build.
#pragma once
#include <memory>

#include "engine/render/Renderer.h"

namespace eng {

std::unique_ptr<Renderer> createGlRenderer();

}  // namespace eng
