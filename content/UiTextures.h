// UiTextures: the UI's building blocks and the particle sprites, white or lightly shaded so
// the UI can tint them.
#pragma once
#include "engine/render/Image.h"

namespace content {

// 96x96 white rounded rectangle; draw it 9-sliced with this border on every side.
constexpr int kRoundedSlice = 32;
eng::Image roundedRectTexture();
// 192x192 soft shadow of a rounded panel; 9-slice border 80, drawn a little larger than
// the panel and nudged down.
constexpr int kPanelShadowSlice = 80;
eng::Image panelShadowTexture();
eng::Image roundButtonTexture();  // 128x128 domed round button
eng::Image gradientBarTexture();  // 256x40 glossy cyan-to-magenta pill (progress fills)
eng::Image switchTexture(bool on);  // 144x80 on/off switch in its colours, knob right when on
eng::Image particleDotTexture();    // 64x64 soft round dot
eng::Image particleSparkTexture();  // 64x64 four-pointed star spark

}  // namespace content
