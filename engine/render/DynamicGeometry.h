// DynamicGeometry: the per-frame quads behind line renderers and particle billboards, built
// on the CPU into reusable vectors (4 vertices per quad: two on one edge, then the other,
// wound lower-left, lower-right, upper-right, upper-left).
#pragma once
#include <glm/mat4x4.hpp>
#include <span>
#include <vector>

#include "engine/render/MeshData.h"
#include "engine/render/RenderTypes.h"

namespace eng {

class ParticleSystem;

// Appends one quad per segment; joints share their edge so strips bend without gaps.
// Segments of zero length add nothing (a two-point line with equal ends is invisible).
void appendLineQuads(const glm::vec3& cameraPosition, std::span<const Polyline> lines,
                     std::vector<Vertex>& out);

// Appends one camera-facing square per live particle, `view` being the camera's
// world-to-camera matrix.
void appendBillboards(const glm::mat4& view, const ParticleSystem& particles,
                      std::vector<Vertex>& out);

}  // namespace eng
