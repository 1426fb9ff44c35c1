#pragma once

#include "Core/Math/TilePos.h"

#include <cstdint>

class TileSource;

// The search for a nether portal frame of obsidian around a position, in the
// plane of one axis (1: along x, 2: along z). Open cells (air, fire, portal)
// inside a frame 2 to 21 wide and 3 to 21 high make a complete scan; the
// corners of the frame are not needed.
class PortalFrameScan {
public:
    static constexpr int kMinWidth = 2;
    static constexpr int kMinHeight = 3;
    static constexpr int kMaxSize = 21;

    // Scans at once. `start` is lowered in place to the lowest open cell
    // above the frame's floor (at most 21 cells down).
    PortalFrameScan(TileSource& source, TilePos& start, int axis);

    bool isComplete() const {
        return valid && width >= kMinWidth && width <= kMaxSize && height >= kMinHeight && height <= kMaxSize;
    }
    // The open cells from `from` towards `facing` up to the obsidian that
    // ends them (each over obsidian); 0 when no obsidian ends them within 22.
    int distanceToEdge(const TilePos& from, int facing) const;
    // The interior's height, counting the portal tiles in it; 0 (and the
    // scan invalid) without an obsidian lid or outside 3 to 21.
    int measureHeight();
    // Fills the interior with portal tiles of this axis (flags 2).
    void fill();

    TileSource* source;
    int axis;
    // The width runs this way: -x for axis 1, +z for axis 2.
    int widthFacing;
    // The other way, towards the first column.
    int cornerFacing;
    int portalCount = 0;
    // The interior cell at the bottom of the first column.
    TilePos bottomLeft;
    bool valid = false;
    int height = 0;
    int width = 0;

private:
    bool _isOpen(const TilePos& pos) const;
    bool _isObsidian(const TilePos& pos) const;
};
