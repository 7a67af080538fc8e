// SurfaceTextures: the tiling textures of the alley's surfaces and the soft shadow sprites.
// Surface textures are near white with detail, so the meshes' vertex colours set the tone;
// wood textures tile in both directions, each board with its own shade, so one face of wood
// can span many boards.
#pragma once
#include "content/Alley.h"
#include "engine/render/Image.h"

namespace content {

// Boards across one tile of each wood texture.
inline constexpr int kLaneWoodBoards = 16;
inline constexpr int kDeckWoodBoards = 8;

eng::Image laneWoodTexture();  // 512x1024 glossy maple, kLaneWoodBoards boards
eng::Image deckWoodTexture();  // 256x1024 lighter, finer maple, kDeckWoodBoards boards
eng::Image pitTexture();       // 256x256 rubber speckle
eng::Image kickbackTexture();  // 256x256 dark glossy laminate with an accent line
eng::Image wallTexture();      // 256x256 light acoustic slats, running along v
eng::Image gutterTexture();    // 256x256 brushed grey, lines along v
// 1024x256 panel over the pinsetter: a bright gradient with the wordmark; its bottom rows
// are a plain dark band for the side panels. The wordmark leaves the left share
// kMaskingLampPanel of the width (the bowler's left) to the scene's standing-pin lamps.
inline constexpr float kMaskingLampPanel = 0.26f;
eng::Image maskingTexture();
eng::Image whiteTexture();         // 4x4 white, for meshes coloured by their vertices
eng::Image shadowBlobTexture();    // 128x128 soft round shadow
eng::Image shadowStreakTexture();  // 64x256 soft streak, v along its length
// 128x32 soft shadow of a lying pin seen from above, white for the line's colour to tint: u from its foot to its head, v across a
// strip kPinShadowWidth wide.
inline constexpr float kPinShadowWidth = 1.5f;
eng::Image pinShadowTexture(const AlleyLayout& a);

}  // namespace content
