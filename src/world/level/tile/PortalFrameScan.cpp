/*
 * Looks for a portal frame and can fill it with portal tiles. The constructor runs the whole
 * search in order: down to the floor, sideways to the first column, back across for the width,
 * then up for the height. Each step starts from the result of the one before. When a step fails,
 * width and height are left at 0, so a fill after a failed scan writes nothing.
 */
#include "world/level/tile/PortalFrameScan.h"

#include "world/level/TileSource.h"

namespace {

constexpr TileID kObsidian = 49;
constexpr TileID kFire = 51;
constexpr TileID kPortal = 90;
// As far as the scans look.
constexpr int kReach = 22;

} // namespace

PortalFrameScan::PortalFrameScan(TileSource& source, TilePos& start, int axis)
    : source(&source), axis(axis), widthFacing(axis == 1 ? 4 : 3), cornerFacing(axis == 1 ? 5 : 2) {
    const int startY = start.y;
    while (start.y > 0 && _isOpen(start.below())) {
        --start.y;
        // Starting at y 64, the descent ends at 43 at the latest.
        if (start.y <= startY - kMaxSize) {
            break;
        }
    }
    const int corner = distanceToEdge(start, cornerFacing);
    if (corner < 1) {
        return;
    }
    // The distance counts the start cell itself, so a distance of 3 puts the last open cell two
    // steps away.
    bottomLeft = start.relative(cornerFacing, corner - 1);
    // Set before the measuring because the later steps only ever clear it.
    valid = true;
    width = distanceToEdge(bottomLeft, widthFacing);
    if (width < kMinWidth || width > kMaxSize) {
        valid = false;
        width = 0;
        return;
    }
    height = measureHeight();
}

int PortalFrameScan::distanceToEdge(const TilePos& from, int facing) const {
    int i = 0;
    for (; i < kReach; ++i) {
        const TilePos cell = from.relative(facing, i);
        // A gap in the floor ends the count just as a wall does.
        if (!_isOpen(cell) || !_isObsidian(cell.below())) {
            break;
        }
    }
    // Tells a wall from the other ways to stop: at a floor gap, or when the reach runs out without
    // obsidian, the answer is 0.
    return _isObsidian(from.relative(facing, i)) ? i : 0;
}

int PortalFrameScan::measureHeight() {
    // The member itself is the loop counter, so it is left at the number of whole rows below the
    // first broken one.
    for (height = 0; height < kMaxSize; ++height) {
        bool rowWhole = true;
        for (int i = 0; i < width && rowWhole; ++i) {
            const TilePos cell = bottomLeft.relative(widthFacing, i).above(height);
            if (!_isOpen(cell)) {
                rowWhole = false;
                break;
            }
            if (source->getTile(cell) == kPortal) {
                // Adds to the running count, which is not reset here, so measuring the same scan
                // again would count the tiles twice.
                ++portalCount;
            }
            if ((i == 0 && !_isObsidian(cell.relative(cornerFacing))) ||
                (i == width - 1 && !_isObsidian(cell.relative(widthFacing)))) {
                rowWhole = false;
            }
        }
        if (!rowWhole) {
            break;
        }
    }
    for (int i = 0; i < width; ++i) {
        // The row just above the whole ones must be obsidian all the way across. With rows 0 to 2
        // whole, row 3 is tested; a row broken by a missing side wall still holds an open cell and
        // fails here.
        if (!_isObsidian(bottomLeft.relative(widthFacing, i).above(height))) {
            height = 0;
            break;
        }
    }
    if (height < kMinHeight || height > kMaxSize) {
        valid = false;
        height = 0;
        width = 0;
        return 0;
    }
    return height;
}

void PortalFrameScan::fill() {
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < height; ++j) {
            // The axis is stored as the tile's data, so the portal keeps its direction.
            FullTile portal(kPortal, static_cast<uint8_t>(axis));
            source->setTileAndData(bottomLeft.relative(widthFacing, i).above(j), portal, kUpdateListeners);
        }
    }
}

bool PortalFrameScan::_isOpen(const TilePos& pos) const {
    const TileID id = source->getTile(pos);
    return id == 0 || id == kFire || id == kPortal;
}

bool PortalFrameScan::_isObsidian(const TilePos& pos) const {
    return source->getTile(pos) == kObsidian;
}
