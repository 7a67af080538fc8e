// HallMeshes: what makes the lane a place in a bowling hall rather than a strip in the dark,
// built from the same layout as the lane. Drawn unlit or lit by their own vertex colours.
//
// Mesh             texture  what it is
// hall_lights      white    what glows: rows of ceiling panels over every lane, the lamp
//                           strips under and over each masking panel, the sconces on the
//                           wall's pilasters and the foul-line sensors' lamps
// neighbour_racks  white    a full rack of pins standing on each neighbouring lane's deck
#pragma once
#include "content/Alley.h"
#include "engine/render/MeshData.h"

namespace content {

eng::MeshData hallLightsMesh(const AlleyLayout& a);
eng::MeshData neighbourRacksMesh(const AlleyLayout& a);

// x of the middle of the neighbouring lane on this side (-1 left, +1 right).
float neighbourLaneX(const AlleyLayout& a, float side);
// x of the hall's side wall on this side.
float hallWallX(const AlleyLayout& a, float side);

}  // namespace content
