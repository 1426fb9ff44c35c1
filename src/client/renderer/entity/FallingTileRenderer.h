#pragma once

#include "client/renderer/entity/EntityRenderer.h"

// A falling tile: the tile's GUI mesh, lit at the first tile above it that
// is not of its own kind. Frame thread only.
class FallingTileRenderer : public EntityRenderer {
public:
    FallingTileRenderer();

    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override;

    MaterialPtr heavyTileMaterial;
};
