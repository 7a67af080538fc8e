// registerSimulationComponents: the physics component types scene files may name.
#pragma once

namespace eng {
void registerSimulationComponents();
}
