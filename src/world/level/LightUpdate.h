#pragma once

#include "Core/Math/TilePos.h"

#include <cstdint>

class LightLayer;
class TileSource;

// One box of light to recompute: a layer, the source through which it is
// read and written, and an inclusive box of tiles. A plain value (40 bytes),
// kept in the level's queue. Runs on the thread that uses the source.
struct LightUpdate {
    const LightLayer* layer = nullptr;
    TileSource* source = nullptr;
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t z0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t z1 = 0;

    LightUpdate() = default;
    LightUpdate(const LightLayer& layer, TileSource& source, const TilePos& from, const TilePos& to)
        : layer(&layer), source(&source), x0(from.x), y0(from.y), z0(from.z), x1(to.x), y1(to.y), z1(to.z) {}

    // Recomputes every tile of the box from its own light, its opacity and
    // its six neighbours; each change asks for its neighbours on the box's
    // lower faces and beyond its upper faces. The box's y range is clamped
    // to 0..127 in place. Columns whose neighbourhood is not available are
    // skipped.
    void update();
    // Absorbs from..to when it lies inside this box, or when it is within one
    // tile of it and the union grows the edge-length product by at most 2
    // (this box becomes the union). In the second case from and to are
    // widened to the union, absorbed or not.
    bool expandToContain(TilePos& from, TilePos& to);
    // Grows the box to hold p.
    void expandToContainPoint(const TilePos& p);
};
