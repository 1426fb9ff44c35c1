#pragma once

#include "world/level/tile/HalfTransparentTile.h"

// The nether portal (id 90); the data is the axis of its plane, 1 along x,
// 2 along z.
class PortalTile : public HalfTransparentTile {
public:
    explicit PortalTile(const std::string& textureName);
};
