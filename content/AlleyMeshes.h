// AlleyMeshes: the models of the alley, built from the layout in alley.json. World units
// (1 = ball radius), lane surface at y = 0, the lane running along +z, x across.
//
// Mesh            texture     what it is
// lane            wood        the one reflecting surface: approach, foul line, 39 maple
//                             boards turning to pine past the arrows (a staggered joint),
//                             approach dots, lane dots and seven arrows (raised 0.003)
// deck            deck        the lighter pin deck with its ten pin spots
// gutters         gutter      the two rounded channels, foul line to the pit
// capping         white       dividers beyond the gutters and the floor beside the approach
// kickbacks       kickback    the side walls beside the deck and pit
// pit             pit         floor, side walls and back cushion of the pit
// curtain         pit         the folded curtain hanging over the pit
// masking         masking     the panels over our and the neighbours' pinsetters (their
//                             fronts show the whole texture)
// masking_sides   kickback    the padded side panels above the kickbacks, with a pale trim
//                             (their shading laid into the vertex colours)
// hood            white       the dark ceiling far above the lanes, in coffers between beams
// neighbours      wood        the neighbouring lanes and their gutters
// walls           wall        the hall's side walls with pilasters and a rail, and the
//                             neighbours' pits
// (HallMeshes.h has the lights and the neighbours' racks.)
#pragma once
#include "content/Alley.h"
#include "engine/render/MeshData.h"

namespace content {

// Distance of the approach behind the foul line; the bowler's area, not a physics surface.
constexpr float kApproachLength = 12.0f;
// Heights of the masking panel over the pinsetter and of the hall's ceiling.
constexpr float kMaskingBottom = 6.5f;
constexpr float kMaskingTop = 12.5f;
constexpr float kHoodY = 24.0f;
// Rows of ceiling lights, with beams between them, and the walls' pilasters repeat at these
// steps along the hall.
constexpr float kLightRowStep = 11.0f;
constexpr float kPilasterStep = 16.0f;
// Top of the dividers beyond the gutters.
constexpr float kCappingTop = 0.12f;
// Along the lane, the hall runs from this far behind the foul line to the pit's back.
constexpr float kHallBehindFoul = kApproachLength + 4.0f;
// Markings sit this far above the surface they are painted on.
constexpr float kDecalLift = 0.003f;

eng::MeshData laneMesh(const AlleyLayout& a);
eng::MeshData deckMesh(const AlleyLayout& a);
eng::MeshData gutterMesh(const AlleyLayout& a);
eng::MeshData cappingMesh(const AlleyLayout& a);
eng::MeshData kickbackMesh(const AlleyLayout& a);
eng::MeshData pitMesh(const AlleyLayout& a);
eng::MeshData curtainMesh(const AlleyLayout& a);
eng::MeshData maskingMesh(const AlleyLayout& a);
eng::MeshData maskingSidesMesh(const AlleyLayout& a);
eng::MeshData hoodMesh(const AlleyLayout& a);
eng::MeshData neighbourMesh(const AlleyLayout& a);
eng::MeshData wallMesh(const AlleyLayout& a);

}  // namespace content
