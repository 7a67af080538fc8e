// The game's scene components, registered by type name for the scene files.
#pragma once

void registerGameComponents();
