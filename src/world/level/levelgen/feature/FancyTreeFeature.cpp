/*
 * Grows a branched tree in two phases: first it plans, then it writes. place checks the ground and
 * the trunk column, collects in a local list the leaf clusters whose own column and branch line
 * are free, and only then places leaves, trunk and branches. Since nothing is written until the
 * list is complete, the checks see the terrain and never this tree's own logs. checkLine and
 * placeLine walk the same positions, both taken from _line and Line::at.
 */
#include "world/level/levelgen/feature/FancyTreeFeature.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace FeatureTiles;

namespace {

// A planned leaf cluster: pos is its lowest layer, baseY the height on the trunk's axis where its
// branch starts.
struct Node {
    TilePos pos;
    int baseY;
};

} // namespace

FancyTreeFeature::FancyTreeFeature(bool update) : TreeFeature(update, 0, 0, false) {}

FancyTreeFeature::Line FancyTreeFeature::_line(const TilePos& from, const TilePos& to) {
    Line line{from, to.x - from.x, to.y - from.y, to.z - from.z, 0, 0.0f};
    // The longest component sets the step count, so that component moves one tile per step and the
    // line has no gaps. A zero length gets f 0 instead of a division by zero.
    line.steps = std::max({std::abs(line.dx), std::abs(line.dy), std::abs(line.dz)});
    line.f = line.steps > 0 ? 1.0f / static_cast<float>(line.steps) : 0.0f;
    return line;
}

// Example: dx 2 over 4 steps gives offsets 0, 1, 1, 2, 2 for i 0 to 4.
TilePos FancyTreeFeature::Line::at(int i) const {
    const auto offset = [this, i](int d) {
        return Mth::truncToInt(static_cast<float>(i) * (static_cast<float>(d) * f) + 0.5f);
    };
    return TilePos(from.x + offset(dx), from.y + offset(dy), from.z + offset(dz));
}

int FancyTreeFeature::checkLine(TileSource& region, const TilePos& from, const TilePos& to) const {
    const Line line = _line(from, to);
    if (line.steps == 0) {
        return -1;
    }
    for (int i = 0; i <= line.steps; ++i) {
        if (!_isFreeForTrunk(region.getTile(line.at(i)))) {
            return i;
        }
    }
    return -1;
}

void FancyTreeFeature::placeLine(TileSource& region, const TilePos& from, const TilePos& to,
                                 TileID tile) const {
    const Line line = _line(from, to);
    if (line.steps == 0) {
        return;
    }
    for (int i = 0; i <= line.steps; ++i) {
        const TilePos pos = line.at(i);
        // The axis comes from the offset to the start of the line, not from the last step: 4 along
        // x, 8 along z, x on a tie. A vertical line and the first log of a branch keep 0.
        const int ax = std::abs(pos.x - from.x);
        const int az = std::abs(pos.z - from.z);
        uint8_t axis = 0;
        if (ax > 0 && ax >= az) {
            axis = 4;
        } else if (az > ax) {
            axis = 8;
        }
        _setTile(region, pos.x, pos.y, pos.z, FullTile(tile, axis));
    }
}

void FancyTreeFeature::placeCrossSection(TileSource& region, const TilePos& centre, float radius,
                                         TileID tile) const {
    // Distances are measured from half a tile further out, which trims the disc. Radius 3 gives a
    // 5 by 5 square without its corners (2.5 and 1.5 squared sum to 8.5, within 9), radius 2 a
    // plus of five tiles.
    const int extent = Mth::truncToInt(radius + 0.618f);
    for (int dx = -extent; dx <= extent; ++dx) {
        for (int dz = -extent; dz <= extent; ++dz) {
            const float fx = static_cast<float>(std::abs(dx)) + 0.5f;
            const float fz = static_cast<float>(std::abs(dz)) + 0.5f;
            if (fx * fx + fz * fz > radius * radius) {
                continue;
            }
            const int px = centre.x + dx;
            const int pz = centre.z + dz;
            if (_isAirOrLeaves(region.getTile(px, centre.y, pz))) {
                _setTile(region, px, centre.y, pz, FullTile(tile, 0));
            }
        }
    }
}

void FancyTreeFeature::placeCluster(TileSource& region, const TilePos& node) const {
    for (int i = 0; i < foliageHeight; ++i) {
        const float radius = i == 0 || i == foliageHeight - 1 ? 2.0f : 3.0f;
        placeCrossSection(region, node.above(i), radius, kLeaves);
    }
}

bool FancyTreeFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    int height = 5;
    if (heightRange > 0) {
        height += static_cast<int>(random.nextInt(static_cast<uint32_t>(heightRange)));
    }
    const TileID below = region.getTile(x, y - 1, z);
    if (below != kDirt && below != kGrass && below != kFarmland) {
        return false;
    }
    const TilePos base(x, y, z);
    const int blocked = checkLine(region, base, TilePos(x, y + height - 1, z));
    // A blocked index of 6 means y to y + 5 are free, so the index is itself the new height.
    if (blocked != -1) {
        if (blocked < 6) {
            return false;
        }
        height = blocked;
    }
    int trunkHeight = Mth::truncToInt(static_cast<float>(height) * trunkRatio);
    if (trunkHeight >= height) {
        trunkHeight = height - 1;
    }
    // With the default density this gives one node per layer up to height 10 and two from 11 on:
    // height 16 yields 1.23 squared plus 1.382, about 2.9, truncated to 2.
    const float density = static_cast<float>(height) * foliageDensity * 0.07692308f;
    const int perLayer = std::max(1, Mth::truncToInt(density * density + 1.382f));

    std::vector<Node> nodes;
    // The crown node sits so that its four leaf layers end at the tree's full height. It is added
    // without a check of its own.
    nodes.push_back({TilePos(x, y + height - foliageHeight, z), y + trunkHeight});
    const SineTable& table = SineTable::instance();
    const float half = static_cast<float>(height) * 0.5f;
    for (int n = height - foliageHeight; n >= 0; --n) {
        const int yy = y - 1 + n;
        // The lowest 30 percent stay bare and take no draws: at height 16 only n 12 down to 5 get
        // nodes.
        if (static_cast<float>(n) < static_cast<float>(height) * 0.3f) {
            continue;
        }
        const float d = half - static_cast<float>(n);
        float layerRadius;
        if (d == 0.0f) {
            layerRadius = half * 0.5f;
        } else if (std::abs(d) >= half) {
            layerRadius = 0.0f;
        } else {
            // Half the outline of a sphere around mid-height: at height 16 the radius is 4 at n 8
            // and about 3.5 at n 12.
            layerRadius = std::sqrt(half * half - d * d) * 0.5f;
        }
        for (int i = 0; i < perLayer; ++i) {
            const float distance = layerRadius * widthScale * (random.nextFloat() + 0.328f);
            const float angle = random.nextFloat() * 2.0f * 3.1415927f;
            const int nx = x + Mth::truncToInt(table.sin(angle) * distance + 0.5f);
            const int nz = z + Mth::truncToInt(table.cos(angle) * distance + 0.5f);
            const TilePos node(nx, yy, nz);
            // Both draws are already taken here, so a rejected node does not shift those that
            // follow.
            if (checkLine(region, node, node.above(foliageHeight)) != -1) {
                continue;
            }
            const int ox = x - nx;
            const int oz = z - nz;
            // The branch starts lower the further out its node is, but never above the trunk top.
            // A node at height 74 and 5 tiles out gives 74 - 1.9, so 72.
            const float b =
                static_cast<float>(yy) - std::sqrt(static_cast<float>(ox * ox + oz * oz)) * branchSlope;
            const int baseY = b > static_cast<float>(y + trunkHeight) ? y + trunkHeight : Mth::truncToInt(b);
            if (checkLine(region, TilePos(x, baseY, z), node) == -1) {
                nodes.push_back({node, baseY});
            }
        }
    }

    // Leaves go first because placeLine overwrites whatever it meets, so the logs cut through the
    // clusters.
    for (const Node& node : nodes) {
        placeCluster(region, node.pos);
    }
    placeLine(region, base, TilePos(x, y + trunkHeight, z), kLog);
    if (trunkWidth == 2) {
        placeLine(region, TilePos(x + 1, y, z), TilePos(x + 1, y + trunkHeight, z), kLog);
        placeLine(region, TilePos(x + 1, y, z + 1), TilePos(x + 1, y + trunkHeight, z + 1), kLog);
        placeLine(region, TilePos(x, y, z + 1), TilePos(x, y + trunkHeight, z + 1), kLog);
    }
    for (const Node& node : nodes) {
        // Branches that would start in the lowest fifth are left out, though their leaves stay.
        if (static_cast<float>(node.baseY - y) >= static_cast<float>(height) * 0.2f) {
            placeLine(region, TilePos(x, node.baseY, z), node.pos, kLog);
        }
    }
    return true;
}
