// GlRenderer: the OpenGL 3.3 core backend of Renderer. Needs a current GL context (see
// window/Window.h); returns null, with a log line, when the context is too old or a shader
// does not build.
#pragma once
#include <memory>

#include "engine/render/Renderer.h"

namespace eng {

// Samples a pixel of the game's views at 4 on a GPU and kSoftwareViewSamples on a software
// rasteriser; viewSamples >= 1 sets it instead.
inline constexpr int kHardwareViewSamples = 4;
inline constexpr int kSoftwareViewSamples = 1;
std::unique_ptr<Renderer> createGlRenderer(int viewSamples = 0);

}  // namespace eng
