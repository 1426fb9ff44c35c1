/*
 * Builds geometry for tiles that are not plain cubes, such as stairs, fences, gates, walls,
 * anvils, beds and doors. Many methods split the tile into boxes: they write one box into the
 * shared shape member, call tessellateBlockInWorld, and repeat for the next box. Others place
 * quads or sprites by hand, and then light and color go to the tessellator ahead of the vertices
 * they apply to. The members shape, uvRotation, fixedTexture, guiData and anvilPiece act as inputs
 * to the drawing calls, so they are set first and, in many methods, put back afterwards. World
 * data comes from region, which may be null, and from tileCache. The bool result tells whether
 * something was drawn.
 */
#include "client/renderer/tile/TileTessellator.h"

#include "client/renderer/Tessellator.h"
#include "world/level/TileSource.h"
#include "world/level/tile/AnvilTile.h"
#include "world/level/tile/BrewingStandTile.h"
#include "world/level/tile/DoorTile.h"
#include "world/level/tile/EndPortalFrameTile.h"
#include "world/level/tile/FenceTile.h"
#include "world/level/tile/StairTile.h"
#include "world/level/tile/ThinFenceTile.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/TopSnowTile.h"
#include "world/level/tile/WallTile.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Corners in tile units, where 1 is a full tile and 0.0625 a sixteenth. The tables below fill it
// by position, so the minimum corner must stay ahead of the maximum corner.
struct Box {
    float x0, y0, z0, x1, y1, z1;
};

// Unpacks a color with alpha in the top byte, then red, green and blue, into floats from 0 to 1.
// For example 0x00FF8000 gives red 1.0, green about 0.502, blue 0 and alpha 0.
Color _colorOf(int color) {
    // Made unsigned first, so that shifting a color with its top bit set does not drag the sign
    // along.
    const auto bits = static_cast<uint32_t>(color);
    return {static_cast<float>(bits >> 16 & 0xFF) / 255.0f, static_cast<float>(bits >> 8 & 0xFF) / 255.0f,
            static_cast<float>(bits & 0xFF) / 255.0f, static_cast<float>(bits >> 24 & 0xFF) / 255.0f};
}

} // namespace

// Draws the stair as two or three boxes. Each StairTile call writes its box straight into shape,
// so every box must be drawn before the next call overwrites it.
bool TileTessellator::_tessellateStairs(const Tile& tile, const TilePos& pos) {
    if (region == nullptr) {
        return false;
    }
    StairTile::getBaseBox(*region, pos.x, pos.y, pos.z, shape);
    shape.set(shape.min, shape.max);
    bool drawn = tessellateBlockInWorld(tile, pos);
    // The return value decides only whether a corner box is asked for; the step box itself is
    // drawn either way.
    const bool more = StairTile::getStepBox(*region, pos.x, pos.y, pos.z, shape);
    shape.set(shape.min, shape.max);
    // The draw call stands left of the || on purpose. With drawn first, a true value would
    // short-circuit and this box would never be built. The same order is used throughout.
    drawn = tessellateBlockInWorld(tile, pos) || drawn;
    if (more && StairTile::getCornerBox(*region, pos.x, pos.y, pos.z, shape)) {
        shape.set(shape.min, shape.max);
        drawn = tessellateBlockInWorld(tile, pos) || drawn;
    }
    return drawn;
}

// Draws a center post, then up to two horizontal bars on each axis. With no region the connections
// stay false and only the post and a stub inside it are built.
bool TileTessellator::_tessellateFence(const Tile& tile, const TilePos& pos) {
    _setShape(0.375f, 0.0f, 0.375f, 0.625f, 1.0f, 0.625f);
    bool drawn = tessellateBlockInWorld(tile, pos);
    bool w = false, e = false, n = false, s = false;
    if (region != nullptr) {
        // Face numbers used here and below: 0 is down, 1 up, 2 north (negative z), 3 south
        // (positive z), 4 west (negative x) and 5 east (positive x).
        w = FenceTile::connectsTo(*region, pos, pos.relative(4));
        e = FenceTile::connectsTo(*region, pos, pos.relative(5));
        n = FenceTile::connectsTo(*region, pos, pos.relative(2));
        s = FenceTile::connectsTo(*region, pos, pos.relative(3));
    }
    // A connected side reaches the tile edge, while an unconnected one stops inside the post,
    // which spans 0.375 to 0.625. With only west connected the x bar runs from 0 to 0.5625.
    const float westEnd = w ? 0.0f : 0.4375f, eastEnd = e ? 1.0f : 0.5625f;
    const float northEnd = n ? 0.0f : 0.4375f, southEnd = s ? 1.0f : 0.5625f;
    // The x bar is also chosen when nothing connects. Both ends then stay at 0.4375 and 0.5625, so
    // it lies within the post. With only north or south connected it is left out.
    const bool xBar = (w || e) || !(n || s);
    const bool zBar = n || s;
    // Each pair is the bottom and top of one bar height: the upper bar at 12 to 15 sixteenths, the
    // lower at 6 to 9.
    for (const auto& [low, high] : {std::pair{0.75f, 0.9375f}, std::pair{0.375f, 0.5625f}}) {
        if (xBar) {
            _setShape(westEnd, low, 0.4375f, eastEnd, high, 0.5625f);
            drawn = tessellateBlockInWorld(tile, pos) || drawn;
        }
        if (zBar) {
            _setShape(0.4375f, low, northEnd, 0.5625f, high, southEnd);
            drawn = tessellateBlockInWorld(tile, pos) || drawn;
        }
    }
    // Back to the full cube, so the last bar's box does not leak into whatever is drawn next with
    // this object.
    shape.set(0, 0, 0, 1, 1, 1);
    return drawn;
}

// Collects eight boxes, two end posts and six gate parts, and draws them in one loop. The low two
// bits of data give the direction and bit 4 the open state, so data 6 is an open gate facing
// direction 2.
bool TileTessellator::_tessellateFenceGate(const Tile& tile, const TilePos& pos, uint8_t data) {
    const int direction = data & 3;
    const bool open = (data & 4) != 0;
    // Directions 1 and 3 have the gate stretching along z between its posts; 0 and 2 have it along
    // x.
    const bool alongZ = direction == 1 || direction == 3;
    std::vector<Box> boxes;
    if (alongZ) {
        boxes.push_back({0.4375f, 0.3125f, 0, 0.5625f, 1, 0.125f});
        boxes.push_back({0.4375f, 0.3125f, 0.875f, 0.5625f, 1, 1});
    } else {
        boxes.push_back({0, 0.3125f, 0.4375f, 0.125f, 1, 0.5625f});
        boxes.push_back({0.875f, 0.3125f, 0.4375f, 1, 1, 0.5625f});
    }
    if (!open) {
        // Written for a gate along z: two center uprights, then a lower and an upper bar on each
        // side of them.
        const Box closed[6] = {{0.4375f, 0.375f, 0.375f, 0.5625f, 0.9375f, 0.5f},
                               {0.4375f, 0.375f, 0.5f, 0.5625f, 0.9375f, 0.625f},
                               {0.4375f, 0.375f, 0.625f, 0.5625f, 0.5625f, 0.875f},
                               {0.4375f, 0.75f, 0.625f, 0.5625f, 0.9375f, 0.875f},
                               {0.4375f, 0.375f, 0.125f, 0.5625f, 0.5625f, 0.375f},
                               {0.4375f, 0.75f, 0.125f, 0.5625f, 0.9375f, 0.375f}};
        for (const Box& b : closed) {
            // For a gate along x the same boxes are reused with x and z exchanged. The first one,
            // z 0.375 to 0.5 at x 0.4375 to 0.5625, becomes x 0.375 to 0.5 at z 0.4375 to 0.5625.
            boxes.push_back(alongZ ? b : Box{b.z0, b.y0, b.x0, b.z1, b.y1, b.x1});
        }
    } else {
        // One row per direction, since the leaves swing to a different side each time: positive z
        // for 0, negative x for 1, negative z for 2 and positive x for 3. Within a row come two
        // end uprights, two lower bars and two upper bars, one of each pair per post.
        static constexpr Box kOpen[4][6] = {
            {{0, 0.375f, 0.8125f, 0.125f, 0.9375f, 0.9375f},
             {0.875f, 0.375f, 0.8125f, 1, 0.9375f, 0.9375f},
             {0, 0.375f, 0.5625f, 0.125f, 0.5625f, 0.8125f},
             {0.875f, 0.375f, 0.5625f, 1, 0.5625f, 0.8125f},
             {0, 0.75f, 0.5625f, 0.125f, 0.9375f, 0.8125f},
             {0.875f, 0.75f, 0.5625f, 1, 0.9375f, 0.8125f}},
            {{0.0625f, 0.375f, 0, 0.1875f, 0.9375f, 0.125f},
             {0.0625f, 0.375f, 0.875f, 0.1875f, 0.9375f, 1},
             {0.1875f, 0.375f, 0, 0.4375f, 0.5625f, 0.125f},
             {0.1875f, 0.375f, 0.875f, 0.4375f, 0.5625f, 1},
             {0.1875f, 0.75f, 0, 0.4375f, 0.9375f, 0.125f},
             {0.1875f, 0.75f, 0.875f, 0.4375f, 0.9375f, 1}},
            {{0, 0.375f, 0.0625f, 0.125f, 0.9375f, 0.1875f},
             {0.875f, 0.375f, 0.0625f, 1, 0.9375f, 0.1875f},
             {0, 0.375f, 0.1875f, 0.125f, 0.5625f, 0.4375f},
             {0.875f, 0.375f, 0.1875f, 1, 0.5625f, 0.4375f},
             {0, 0.75f, 0.1875f, 0.125f, 0.9375f, 0.4375f},
             {0.875f, 0.75f, 0.1875f, 1, 0.9375f, 0.4375f}},
            {{0.8125f, 0.375f, 0, 0.9375f, 0.9375f, 0.125f},
             {0.8125f, 0.375f, 0.875f, 0.9375f, 0.9375f, 1},
             {0.5625f, 0.375f, 0, 0.8125f, 0.5625f, 0.125f},
             {0.5625f, 0.375f, 0.875f, 0.8125f, 0.5625f, 1},
             {0.5625f, 0.75f, 0, 0.8125f, 0.9375f, 0.125f},
             {0.5625f, 0.75f, 0.875f, 0.8125f, 0.9375f, 1}},
        };
        for (const Box& b : kOpen[direction]) {
            boxes.push_back(b);
        }
    }
    bool drawn = false;
    for (const Box& b : boxes) {
        _setShape(b.x0, b.y0, b.z0, b.x1, b.y1, b.z1);
        drawn = tessellateBlockInWorld(tile, pos) || drawn;
    }
    shape.set(0, 0, 0, 1, 1, 1);
    return drawn;
}

// Chooses between a low straight run without a post and a full-height post with an arm for each
// linked side. With no region nothing links, which leaves the bare post.
bool TileTessellator::_tessellateWall(const Tile& tile, const TilePos& pos) {
    bool w = false, e = false, n = false, s = false;
    bool emptyAbove = true;
    if (region != nullptr) {
        w = WallTile::linksTo(*region, pos.x - 1, pos.y, pos.z);
        e = WallTile::linksTo(*region, pos.x + 1, pos.y, pos.z);
        n = WallTile::linksTo(*region, pos.x, pos.y, pos.z - 1);
        s = WallTile::linksTo(*region, pos.x, pos.y, pos.z + 1);
        emptyAbove = tileCache.getTile(pos.above()) == nullptr;
    }
    // A straight run needs both opposite sides linked and neither of the others, so a T, a corner
    // or a crossing gets a post.
    const bool alongZ = n && s && !w && !e;
    const bool alongX = w && e && !n && !s;
    bool drawn = false;
    // A tile above also forces the post. A wall linked west and east under another tile is drawn
    // as post plus two arms, not as one low run.
    if ((alongZ || alongX) && emptyAbove) {
        if (alongZ) {
            _setShape(0.3125f, 0, 0, 0.6875f, 0.8125f, 1);
        } else {
            _setShape(0, 0, 0.3125f, 1, 0.8125f, 0.6875f);
        }
        drawn = tessellateBlockInWorld(tile, pos);
    } else {
        _setShape(0.25f, 0, 0.25f, 0.75f, 1, 0.75f);
        drawn = tessellateBlockInWorld(tile, pos);
        // Each arm ends at 0.25 or 0.75, exactly where the post begins, so arms and post meet
        // without overlapping. Arms are 0.8125 high against the post's full height.
        const std::pair<bool, Box> arms[4] = {{w, {0, 0, 0.3125f, 0.25f, 0.8125f, 0.6875f}},
                                              {e, {0.75f, 0, 0.3125f, 1, 0.8125f, 0.6875f}},
                                              {n, {0.3125f, 0, 0, 0.6875f, 0.8125f, 0.25f}},
                                              {s, {0.3125f, 0, 0.75f, 0.6875f, 0.8125f, 1}}};
        for (const auto& [linked, b] : arms) {
            if (linked) {
                _setShape(b.x0, b.y0, b.z0, b.x1, b.y1, b.z1);
                drawn = tessellateBlockInWorld(tile, pos) || drawn;
            }
        }
    }
    shape.set(0, 0, 0, 1, 1, 1);
    return drawn;
}

// Builds a pane from flat quads instead of boxes: upright sheets through the tile center, narrow
// strips closing a free end, and caps above and below. The east-west and north-south parts are
// decided separately and may both appear.
bool TileTessellator::_tessellateThinFence(const Tile& tile, const TilePos& pos, uint8_t data) {
    // A neighbor counts as joined if it is solid, has the same id, is glass, or is of the thin
    // fence kind. A null tile never joins.
    const auto joins = [&](int face) {
        const Tile* other = tileCache.getTile(pos.relative(face));
        return other != nullptr && (Tile::solid[other->id] != 0 || other->id == tile.id ||
                                    other == Tile::glass || other->tileKind == kTileKindThinFence);
    };
    // Without world light the neighbors are not consulted, so all four flags are false and the
    // pane is drawn as a full cross.
    const bool w = !noWorldLight && joins(4), e = !noWorldLight && joins(5);
    const bool n = !noWorldLight && joins(2), s = !noWorldLight && joins(3);
    _setLight(_lightAt(pos));
    const int color = region != nullptr && !noWorldLight ? tile.getColor(*region, pos.x, pos.y, pos.z)
                                                         : tile.getColor(guiData);
    tessellator.color(_colorOf(color));
    const TextureUVSet& T = _texture(tile.getTexture(0, data));
    const float u0 = T.u0, v0 = T.v0, u1 = T.u1, v1 = T.v1;
    // Texture column for the tile center, used where a half sheet stops, so that it shows about
    // half of the texture instead of squeezing all of it into half the width.
    const float umid = u0 + 0.49f * (u1 - u0);
    const auto* thin = dynamic_cast<const ThinFenceTile*>(&tile);
    const TextureUVSet& edge = _texture(thin != nullptr ? thin->edgeTexture : T);
    // Columns a to b cut a narrow strip from the middle of the edge texture, about as wide as the
    // pane's thickness of 0.125. Rows p, m and q are its top, middle and bottom, letting half caps
    // use half its length.
    const float a = edge.u0 + 0.4375f * (edge.u1 - edge.u0), b = edge.u0 + 0.561875f * (edge.u1 - edge.u0);
    const float p = edge.v0, q = edge.v1, m = p + 0.5f * (q - p);
    const FaceVisibility visibility =
        FaceVisibility::compute(tileCache, tile, pos, shape, {1, 0}, noWorldLight);
    const bool upCulled = visibility.isCulled(1), downCulled = visibility.isCulled(0);
    const float x = static_cast<float>(pos.x), y = static_cast<float>(pos.y), z = static_cast<float>(pos.z);
    // Pulled in by 0.001 so that the pane's ends do not lie in the same plane as the faces of
    // tiles directly above and below.
    const float yb = y + 0.001f, yt = y + 0.999f;
    const float x5 = x + 0.5f, xl = x + 0.4375f, xh = x + 0.5625f;
    const float z5 = z + 0.5f, zl = z + 0.4375f, zh = z + 0.5625f;
    const auto emptyAt = [&](int dx, int dy, int dz) {
        return tileCache.getTile(TilePos(pos.x + dx, pos.y + dy, pos.z + dz)) == nullptr;
    };

    // East-west part.
    {
        // Full means both ends join or nothing joins on any side; half means exactly one end
        // joins. With only north joined both are false and this part is skipped. With west and
        // north joined, each part contributes a half.
        const bool full = (w && e) || (!w && !e && !n && !s);
        const bool half = !full && (w != e);
        if (full || half) {
            if (full) {
                _quad({{x, yt, z5, u0, v0},
                       {x, yb, z5, u0, v1},
                       {x + 1, yb, z5, u1, v1},
                       {x + 1, yt, z5, u1, v0}});
            } else if (w) {
                _quad({{x, yt, z5, u0, v0},
                       {x, yb, z5, u0, v1},
                       {x5, yb, z5, umid, v1},
                       {x5, yt, z5, umid, v0}});
            } else {
                _quad({{x5, yt, z5, umid, v0},
                       {x5, yb, z5, umid, v1},
                       {x + 1, yb, z5, u1, v1},
                       {x + 1, yt, z5, u1, v0}});
            }
            // The strip closes the sheet's loose end at the center. It is needed only if no north
            // or south sheet meets it there.
            if (half && !n && !s) {
                if (w) {
                    _quad({{x5, yt, zh, a, p}, {x5, yb, zh, a, q}, {x5, yb, zl, b, q}, {x5, yt, zl, b, p}});
                } else {
                    _quad({{x5, yt, zl, a, p}, {x5, yb, zl, a, q}, {x5, yb, zh, b, q}, {x5, yt, zh, b, p}});
                }
            }
            // Draws the cap at height c. A cap hidden by the tile directly above or below is still
            // drawn in halves, on the side where the diagonal neighbor is empty, because the edge
            // can be seen from there. For a top cap under a tile, emptyAt(-1, 1, 0) brings back
            // the west half.
            const auto caps = [&](float c, bool culled, int dy, bool inWorld) {
                const auto fullCap = [&] {
                    _quad({{x, c, zh, b, q}, {x + 1, c, zh, b, p}, {x + 1, c, zl, a, p}, {x, c, zl, a, q}});
                };
                const auto westCap = [&] {
                    _quad({{x, c, zh, b, m}, {x5, c, zh, b, q}, {x5, c, zl, a, q}, {x, c, zl, a, m}});
                };
                const auto eastCap = [&] {
                    _quad({{x5, c, zh, b, p}, {x + 1, c, zh, b, m}, {x + 1, c, zl, a, m}, {x5, c, zl, a, p}});
                };
                if (full) {
                    if (!culled) {
                        fullCap();
                    } else {
                        // inWorld is tested first, so at the height limits passed in below a
                        // culled cap is dropped without a lookup.
                        if (inWorld && emptyAt(-1, dy, 0)) westCap();
                        if (inWorld && emptyAt(1, dy, 0)) eastCap();
                    }
                } else if (!culled || (inWorld && emptyAt(w ? -1 : 1, dy, 0))) {
                    if (w) {
                        westCap();
                    } else {
                        eastCap();
                    }
                }
            };
            // These caps sit 0.009 outside the tile, while the north-south caps use yt and yb. The
            // different heights keep the two from sharing a plane where they cross, which would
            // make them flicker.
            caps(y + 1.009f, upCulled, 1, pos.y < 127);
            caps(y - 0.009f, downCulled, -1, pos.y > 1);
        }
    }
    // North-south part.
    {
        // Mirrors the east-west rules with the axes exchanged. A pane with no joins is full in
        // both parts, which gives the cross.
        const bool full = (n && s) || (!n && !s && !w && !e);
        const bool half = !full && (n != s);
        if (full || half) {
            if (full) {
                _quad({{x5, yt, z + 1, u0, v0},
                       {x5, yb, z + 1, u0, v1},
                       {x5, yb, z, u1, v1},
                       {x5, yt, z, u1, v0}});
            } else if (n) {
                _quad({{x5, yt, z, u0, v0},
                       {x5, yb, z, u0, v1},
                       {x5, yb, z5, umid, v1},
                       {x5, yt, z5, umid, v0}});
            } else {
                _quad({{x5, yt, z5, umid, v0},
                       {x5, yb, z5, umid, v1},
                       {x5, yb, z + 1, u1, v1},
                       {x5, yt, z + 1, u1, v0}});
            }
            if (half && !w && !e) {
                if (n) {
                    _quad({{xl, yt, z5, a, p}, {xl, yb, z5, a, q}, {xh, yb, z5, b, q}, {xh, yt, z5, b, p}});
                } else {
                    _quad({{xh, yt, z5, a, p}, {xh, yb, z5, a, q}, {xl, yb, z5, b, q}, {xl, yt, z5, b, p}});
                }
            }
            const auto caps = [&](float c, bool culled, int dy, bool inWorld) {
                const auto fullCap = [&] {
                    _quad({{xh, c, z + 1, b, q}, {xh, c, z, b, p}, {xl, c, z, a, p}, {xl, c, z + 1, a, q}});
                };
                const auto northCap = [&] {
                    _quad({{xl, c, z, b, p}, {xl, c, z5, b, m}, {xh, c, z5, a, m}, {xh, c, z, a, p}});
                };
                const auto southCap = [&] {
                    _quad({{xl, c, z5, a, m}, {xl, c, z + 1, a, q}, {xh, c, z + 1, b, q}, {xh, c, z5, b, m}});
                };
                if (full) {
                    if (!culled) {
                        fullCap();
                    } else {
                        if (inWorld && emptyAt(0, dy, -1)) northCap();
                        if (inWorld && emptyAt(0, dy, 1)) southCap();
                    }
                } else if (!culled || (inWorld && emptyAt(0, dy, n ? -1 : 1))) {
                    if (n) {
                        northCap();
                    } else {
                        southCap();
                    }
                }
            };
            caps(yt, upCulled, 1, pos.y < 127);
            caps(yb, downCulled, -1, pos.y > 1);
        }
    }
    // At least one part is always drawn: a join on an axis makes that axis full or half, and no
    // joins at all make both full.
    return true;
}

// Stacks four boxes from the bottom up, turning their footprint and face textures by direction.
// Outside the world it emits all six faces of each box directly, with no culling.
bool TileTessellator::_tessellateAnvil(const Tile& tile, const TilePos& pos, uint8_t data, bool inWorld) {
    const Color color = _colorOf(tile.getColor(data));
    tessellator.color(static_cast<int>(color.r * 255.0f), static_cast<int>(color.g * 255.0f),
                      static_cast<int>(color.b * 255.0f));
    // Indexed by direction, then by face number; the values are loaded into uvRotation.
    static constexpr int kRotations[4][6] = {
        {3, 3, 0, 0, 1, 2}, {1, 2, 1, 2, 0, 0}, {0, 0, 0, 0, 2, 1}, {2, 1, 2, 1, 0, 0}};
    // Each row is height, x size and z size for directions 0 and 2. The heights add up to exactly
    // 1, so the stack fills the tile.
    static constexpr float kPieces[4][3] = {
        {0.25f, 0.75f, 0.75f}, {0.0625f, 0.5f, 0.625f}, {0.3125f, 0.25f, 0.5f}, {0.375f, 0.625f, 1.0f}};
    const int direction = data & 3;
    const bool swap = direction == 1 || direction == 3;
    const uint8_t savedGuiData = guiData;
    // Replaced for the duration of the loop so that code reading guiData sees this anvil's data;
    // the saved value goes back at the end.
    guiData = data;
    const Vec3 base(static_cast<float>(pos.x), static_cast<float>(pos.y), static_cast<float>(pos.z));
    bool drawn = false;
    float bottom = 0.0f;
    for (int piece = 0; piece < 4; ++piece) {
        // Reloaded for every piece, since the branch outside the world clears the table after each
        // one.
        for (int f = 0; f < 6; ++f)
            uvRotation[static_cast<size_t>(f)] = kRotations[direction][f];
        anvilPiece = piece;
        const float height = kPieces[piece][0];
        const float sx = swap ? kPieces[piece][2] : kPieces[piece][1];
        const float sz = swap ? kPieces[piece][1] : kPieces[piece][2];
        // Centers the piece on the tile. For direction 1 the last piece has sx 1.0 and sz 0.625,
        // giving x 0 to 1, y 0.625 to 1 and z 0.1875 to 0.8125.
        _setShape(0.5f - sx / 2, bottom, 0.5f - sz / 2, 0.5f + sx / 2, bottom + height, 0.5f + sz / 2);
        bottom += height;
        if (inWorld) {
            drawn = tessellateBlockInWorld(tile, pos) || drawn;
        } else {
            for (int f = 0; f < 6; ++f) {
                renderFace(f, tile, base, _faceTexture(tile, pos, f));
            }
            uvRotation.fill(0);
            drawn = true;
        }
    }
    anvilPiece = -1;
    guiData = savedGuiData;
    uvRotation.fill(0);
    shape.set(0, 0, 0, 1, 1, 1);
    return drawn;
}

// Draws the rod and three foot plates as boxes, then three upright arm quads whose picture depends
// on data.
bool TileTessellator::_tessellateBrewingStand(const Tile& tile, const TilePos& pos, uint8_t data) {
    _setShape(0.4375f, 0, 0.4375f, 0.5625f, 0.875f, 0.5625f);
    bool drawn = tessellateBlockInWorld(tile, pos);
    const bool hadFixed = useFixedTexture;
    const auto* stand = dynamic_cast<const BrewingStandTile*>(&tile);
    // A fixed texture already in force is left alone, so an override set by the caller covers the
    // plates too.
    if (!hadFixed && stand != nullptr) {
        fixedTexture = stand->baseTexture;
        useFixedTexture = true;
    }
    const Box bases[3] = {{0.5625f, 0, 0.3125f, 0.9375f, 0.125f, 0.6875f},
                          {0.125f, 0, 0.0625f, 0.5f, 0.125f, 0.4375f},
                          {0.125f, 0, 0.5625f, 0.5f, 0.125f, 0.9375f}};
    for (const Box& b : bases) {
        _setShape(b.x0, b.y0, b.z0, b.x1, b.y1, b.z1);
        drawn = tessellateBlockInWorld(tile, pos) || drawn;
    }
    useFixedTexture = hadFixed;
    _setLight(_lightAt(pos));
    tessellator.color(1.0f, 1.0f, 1.0f, 1.0f);
    const TextureUVSet& t = _texture(tile.getTexture(0));
    const float umid = t.u0 + 0.5f * (t.u1 - t.u0);
    const float x = static_cast<float>(pos.x), y = static_cast<float>(pos.y), z = static_cast<float>(pos.z);
    for (int i = 0; i < 3; ++i) {
        // Steps of 120 degrees starting at 90. Arm 0 points to positive x, and arms 1 and 2 end at
        // x + 0.25 near the low and high z edges, each in the direction of the matching plate
        // above.
        const double angle = i * 2.0 * 3.14159265358979 / 3.0 + 3.14159265358979 / 2.0;
        const float ex = x + 0.5f + static_cast<float>(std::sin(angle)) * 0.5f;
        const float ez = z + 0.5f + static_cast<float>(std::cos(angle)) * 0.5f;
        // Bit i selects the texture half for arm i: set takes the left half, clear the right. With
        // data 5, arms 0 and 2 use the left half and arm 1 the right.
        const float uEdge = (data >> i & 1) != 0 ? t.u0 : t.u1;
        const float q[4][5] = {{x + 0.5f, y + 1, z + 0.5f, umid, t.v0},
                               {x + 0.5f, y, z + 0.5f, umid, t.v1},
                               {ex, y, ez, uEdge, t.v1},
                               {ex, y + 1, ez, uEdge, t.v0}};
        _quad(q);
        // The same corners in reverse order, so the flat arm is visible from behind when back
        // faces are culled.
        const float reversed[4][5] = {{q[3][0], q[3][1], q[3][2], q[3][3], q[3][4]},
                                      {q[2][0], q[2][1], q[2][2], q[2][3], q[2][4]},
                                      {q[1][0], q[1][1], q[1][2], q[1][3], q[1][4]},
                                      {q[0][0], q[0][1], q[0][2], q[0][3], q[0][4]}};
        _quad(reversed);
    }
    shape.set(0, 0, 0, 1, 1, 1);
    return true;
}

// Draws the frame as a box 0.8125 high and, if bit 4 of data is set, a smaller box on top reaching
// to the full height. Only the top face is turned by direction, through uvRotation[1].
bool TileTessellator::_tessellateEndPortalFrame(const Tile& tile, const TilePos& pos, uint8_t data) {
    static constexpr int kUpRotation[4] = {3, 2, 0, 1};
    const int up = kUpRotation[data & 3];
    uvRotation[1] = up;
    _setShape(0, 0, 0, 1, 0.8125f, 1);
    bool drawn = tessellateBlockInWorld(tile, pos);
    const auto* frame = dynamic_cast<const EndPortalFrameTile*>(&tile);
    if ((data & 4) != 0 && frame != nullptr) {
        // Set again so that the second box gets the same rotation whatever the first draw left in
        // the table.
        uvRotation[1] = up;
        const bool hadFixed = useFixedTexture;
        // Kept as a copy, because fixedTexture is overwritten on the next line. Both the texture
        // and its flag are put back, so an outer override survives.
        const TextureUVSet savedFixed = fixedTexture;
        fixedTexture = frame->frameTextures[0];
        useFixedTexture = true;
        _setShape(0.25f, 0.8125f, 0.25f, 0.75f, 1, 0.75f);
        drawn = tessellateBlockInWorld(tile, pos) || drawn;
        useFixedTexture = hadFixed;
        fixedTexture = savedFixed;
    }
    uvRotation[1] = 0;
    shape.set(0, 0, 0, 1, 1, 1);
    return drawn;
}

// Draws the pot with the shape the caller left in place, then adds a single soil face inside it.
// The soil is drawn unconditionally, hence the constant true result.
bool TileTessellator::_tessellateFlowerPot(const Tile& tile, const TilePos& pos) {
    tessellateBlockInWorld(tile, pos);
    _setShape(0.3125f, 0, 0.3125f, 0.6875f, 0.375f, 0.6875f);
    const TextureUVSet& soil = noWorldLight || region == nullptr
                                   ? Tile::dirt->getTexture(1, guiData)
                                   : Tile::dirt->getTexture(*region, pos.x, pos.y, pos.z, 1);
    tessellator.color(1.0f, 1.0f, 1.0f, 1.0f);
    _setLight(_lightAt(pos));
    // Lowered by 0.126, so that a face at the shape's top of 0.375 ends up at 0.249, below the
    // pot's rim.
    renderFaceUp(
        tile, Vec3(static_cast<float>(pos.x), static_cast<float>(pos.y) - 0.126f, static_cast<float>(pos.z)),
        soil);
    shape.set(0, 0, 0, 1, 1, 1);
    return true;
}

// Draws the ends at their normal place and the four sides moved inward by a sixteenth. Flat light
// is used, with a fixed shade per face direction.
bool TileTessellator::_tessellateCactus(const Tile& tile, const TilePos& pos) {
    const int colorValue = region != nullptr && !noWorldLight ? tile.getColor(*region, pos.x, pos.y, pos.z)
                                                              : tile.getColor(guiData);
    const Color color = _colorOf(colorValue);
    // Only the ends are checked. The sides stand back from the tile border, so a neighbor does not
    // cover them and they are drawn regardless.
    const FaceVisibility visibility =
        FaceVisibility::compute(tileCache, tile, pos, shape, {0, 1}, noWorldLight);
    smoothMode = false;
    const Vec3 base(static_cast<float>(pos.x), static_cast<float>(pos.y), static_cast<float>(pos.z));
    const auto face = [&](int f, float shade, uint32_t light) {
        _setLight(light);
        tessellator.color(color.r * shade, color.g * shade, color.b * shade, color.a);
        renderFace(f, tile, base, _faceTexture(tile, pos, f));
    };
    if (!visibility.isCulled(0)) {
        face(0, 0.5f, _lightAt(pos.below()));
    }
    if (!visibility.isCulled(1)) {
        // A top that reaches the tile border takes the light of the tile above; a lower one lies
        // inside this tile and uses its own.
        face(1, 1.0f, shape.max.y >= 1.0f ? _lightAt(pos.above()) : _lightAt(pos));
    }
    const uint32_t own = _lightAt(pos);
    const float inset = 1.0f / 16.0f;
    // Each side shifts the tessellator's offset toward the center, draws, and undoes the shift.
    // The undo must stay paired with it, or later faces and tiles would be displaced.
    tessellator.offset.z += inset;
    face(2, 0.8f, own);
    tessellator.offset.z -= inset;
    tessellator.offset.z -= inset;
    face(3, 0.8f, own);
    tessellator.offset.z += inset;
    tessellator.offset.x += inset;
    face(4, 0.6f, own);
    tessellator.offset.x -= inset;
    tessellator.offset.x -= inset;
    face(5, 0.6f, own);
    tessellator.offset.x += inset;
    uvRotation.fill(0);
    return true;
}

// Draws a sprite from the position and angle alone. The face number, tile and pos have no effect,
// so the caller must already have worked the face into x, y, z and angle.
void TileTessellator::_drawSpriteFace(int face, const Tile& tile, const TilePos& pos,
                                      const TextureUVSet& texture, float x, float y, float z, float angle) {
    (void)face;
    (void)tile;
    (void)pos;
    tessellateSpriteRectangles(x, y, z, texture, 16, angle, Vec3(0, 0, 0), false, false);
}

// Draws one half of a bed: a raised underside, a top with a turned texture, and up to three sides.
// Bits 0 and 1 of data give the direction and bit 8 marks the head half.
bool TileTessellator::_tessellateBed(const Tile& tile, const TilePos& pos, uint8_t data) {
    const int d = data & 3;
    const bool head = (data & 8) != 0;
    const float x = static_cast<float>(pos.x), y = static_cast<float>(pos.y), z = static_cast<float>(pos.z);
    const uint32_t own = _lightAt(pos);
    _setLight(own);
    tessellator.color(0.5f, 0.5f, 0.5f, 1.0f);
    const TextureUVSet& bottom = _texture(_faceTexture(tile, pos, 0));
    // The underside is lifted 0.1875 above the shape's bottom, leaving the legs on the side
    // sprites standing below it.
    const float by = y + shape.min.y + 0.1875f;
    _quad({{x + shape.min.x, by, z + shape.max.z, bottom.u0, bottom.v1},
           {x + shape.min.x, by, z + shape.min.z, bottom.u0, bottom.v0},
           {x + shape.max.x, by, z + shape.min.z, bottom.u1, bottom.v0},
           {x + shape.max.x, by, z + shape.max.z, bottom.u1, bottom.v1}});
    tessellator.color(1.0f, 1.0f, 1.0f, 1.0f);
    const TextureUVSet& t = _texture(_faceTexture(tile, pos, 1));
    const float ty = y + shape.max.y;
    // Each row is the one before it started one corner later, which turns the top texture by a
    // quarter per direction. The order must match that of corners below.
    const float uvs[4][4][2] = {
        {{t.u1, t.v1}, {t.u0, t.v1}, {t.u0, t.v0}, {t.u1, t.v0}},
        {{t.u0, t.v1}, {t.u0, t.v0}, {t.u1, t.v0}, {t.u1, t.v1}},
        {{t.u0, t.v0}, {t.u1, t.v0}, {t.u1, t.v1}, {t.u0, t.v1}},
        {{t.u1, t.v0}, {t.u1, t.v1}, {t.u0, t.v1}, {t.u0, t.v0}},
    };
    const float corners[4][2] = {{x + shape.max.x, z + shape.max.z},
                                 {x + shape.max.x, z + shape.min.z},
                                 {x + shape.min.x, z + shape.min.z},
                                 {x + shape.min.x, z + shape.max.z}};
    for (int i = 0; i < 4; ++i) {
        tessellator.tex(uvs[d][i][0], uvs[d][i][1]);
        tessellator.vertex(corners[i][0], ty, corners[i][1]);
    }
    static constexpr int kTowards[4] = {3, 4, 2, 5};
    static constexpr int kOpposite[4] = {2, 3, 0, 1};
    static constexpr int kEnd[4] = {5, 3, 4, 2};
    // The side where the two halves meet is not drawn. For direction 0 the foot half hides face 3
    // and the head half hides face 2.
    const int hidden = head ? kTowards[kOpposite[d]] : kTowards[d];
    int sides[3];
    int count = 0;
    // hidden is one of 2 to 5, so exactly three faces remain and sides is filled completely.
    for (int f = 2; f < 6; ++f) {
        if (f != hidden) sides[count++] = f;
    }
    const auto list = {static_cast<int8_t>(sides[0]), static_cast<int8_t>(sides[1]),
                       static_cast<int8_t>(sides[2])};
    const FaceVisibility visibility =
        FaceVisibility::compute(tileCache, tile, pos, shape, list, noWorldLight);
    // Names one long side, whose sprite is turned by 180 degrees so that both long sides run the
    // same way along the bed. For direction 0 faces 4 and 5 are both drawn at 90 degrees.
    const int endFace = kEnd[d];
    for (int f = 2; f < 6; ++f) {
        if (f == hidden || visibility.isCulled(f)) {
            continue;
        }
        _setLight(_faceLight(pos, f));
        const float shade = f < 4 ? 0.8f : 0.6f;
        tessellator.color(shade, shade, shade, 1.0f);
        const TextureUVSet& texture = _faceTexture(tile, pos, f);
        switch (f) {
        case 2: _drawSpriteFace(f, tile, pos, texture, x, y, z - 0.5f, endFace == 2 ? 180.0f : 0.0f); break;
        case 3: _drawSpriteFace(f, tile, pos, texture, x, y, z + 0.5f, endFace == 3 ? 0.0f : 180.0f); break;
        case 4: _drawSpriteFace(f, tile, pos, texture, x - 0.5f, y, z, endFace == 4 ? 270.0f : 90.0f); break;
        default: _drawSpriteFace(f, tile, pos, texture, x + 0.5f, y, z, endFace == 5 ? 90.0f : 270.0f); break;
        }
    }
    return true;
}

// Draws one door half. The composite data tells which half this is, and the face shared with the
// other half is never drawn. The result is false if all remaining faces are culled.
bool TileTessellator::_tessellateDoor(const Tile& tile, const TilePos& pos) {
    const int composite =
        region != nullptr && !noWorldLight ? DoorTile::getCompositeData(*region, pos) : guiData;
    const bool upper = (composite & 8) != 0;
    const FaceVisibility visibility =
        upper ? FaceVisibility::compute(tileCache, tile, pos, shape, {1, 2, 3, 4, 5}, noWorldLight)
              : FaceVisibility::compute(tileCache, tile, pos, shape, {0, 2, 3, 4, 5}, noWorldLight);
    smoothMode = false;
    const float x = static_cast<float>(pos.x), y = static_cast<float>(pos.y), z = static_cast<float>(pos.z);
    const Vec3 base(x, y, z);
    bool drawn = false;
    for (int f = 0; f < 6; ++f) {
        if ((upper && f == 0) || (!upper && f == 1) || visibility.isCulled(f)) {
            continue;
        }
        drawn = true;
        _setLight(_faceLight(pos, f));
        const float shade = faceShade(f);
        tessellator.color(shade, shade, shade, 1.0f);
        const TextureUVSet& texture = _faceTexture(tile, pos, f);
        // A broad side, at least 0.95 wide, goes through the sprite path, while the thin edges and
        // the ends use renderFace. A door that is thin along x therefore has sprites on faces 4
        // and 5 only.
        const float width = shape.max.x - shape.min.x;
        const float depth = shape.max.z - shape.min.z;
        if ((f == 2 || f == 3) && width >= 0.95f) {
            // The half tile taken off and the shape's edge added move the sprite from the tile's
            // middle onto the door's surface. With min.z at 0.8125 the origin becomes z + 0.3125.
            tessellateSpriteRectangles(x, y, z - 0.5f + (f == 2 ? shape.min.z : shape.max.z), texture, 16,
                                       f == 2 ? 0.0f : 180.0f, Vec3(0, 0, 0), false, false);
        } else if ((f == 4 || f == 5) && depth >= 0.95f) {
            tessellateSpriteRectangles(x - 0.5f + (f == 4 ? shape.min.x : shape.max.x), y, z, texture, 16,
                                       f == 4 ? 90.0f : 270.0f, Vec3(0, 0, 0), false, false);
        } else {
            renderFace(f, tile, base, texture);
        }
    }
    uvRotation.fill(0);
    return drawn;
}

// Can draw in two layer passes: the snow itself in the tile's own layer, and the tile recovered
// from under it in that tile's layer.
bool TileTessellator::_tessellateTopSnow(const Tile& tile, const TilePos& pos, uint8_t data) {
    if (currentLayer == tile.renderLayer) {
        return tessellateBlockInWorld(tile, pos);
    }
    if (region == nullptr) {
        return false;
    }
    const FullTile covered = TopSnowTile::getRecoverableTile(*region, pos, data);
    const Tile* under = Tile::tiles[covered.id];
    // Gives up when there is no covered tile, when its render shape is 68, or when it belongs to
    // another layer, so the covered tile is not drawn in the wrong pass.
    if (covered.id == 0 || under == nullptr || under->renderShape == 68 ||
        under->renderLayer != currentLayer) {
        return false;
    }
    // Uses the covered tile's own data, not the snow's, so that its variant and direction come out
    // right.
    return tessellateInWorld(*under, pos, covered.data);
}
