/*
 * Builds the meshes of plants and other thin tiles from flat quads: crosses, rows, stems, torches,
 * fire, ladders, vines, lily pads, rails and cocoa. The per-tile methods first set colour and
 * light on the shared tessellator, then pass positions and texture sets to helpers that emit
 * vertices under that state, so the order matters. Placement offsets and texture variants come
 * from hashes or parities of the tile position, which makes a rebuild give the same result. Quads
 * are rows of x, y, z, u, v, and where both sides must show, the same four rows are emitted again
 * in reverse order.
 */
#include "client/renderer/tile/TileTessellator.h"

#include "Core/Math/SineTable.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/tile/SpriteRectangleCache.h"
#include "world/level/TileSource.h"
#include "world/level/tile/BaseRailTile.h"
#include "world/level/tile/CocoaTile.h"
#include "world/level/tile/DoublePlantTile.h"
#include "world/level/tile/FireTile.h"
#include "world/level/tile/StemTile.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;

// x * 3129871 ^ z * 116129781 ^ y in wrapping arithmetic.
uint32_t _positionHash(int32_t x, int32_t y, int32_t z) {
    // Casting to unsigned before multiplying makes negative coordinates and large products wrap,
    // where signed overflow would be undefined.
    return (static_cast<uint32_t>(x) * 3129871u) ^ (static_cast<uint32_t>(z) * 116129781u) ^
           static_cast<uint32_t>(y);
}

// Maps four bits of the hash to 0 through 1 in steps of 1/15, with both ends reachable: bits 0000
// give 0 and 1111 give 1.
float _nibble(uint32_t h, int shift) {
    return static_cast<float>((h >> shift) & 15u) / 15.0f;
}

// Rounds towards negative infinity. A plain cast would turn -0.5 into 0 and put two neighbouring
// cells on the same number around zero.
int _floorInt(float value) {
    return static_cast<int>(std::floor(value));
}

// A missing tile, or a fire tile that is not set up, counts as not flammable. The odds table is
// indexed by tile id.
bool _isFlammable(const Tile* tile) {
    const auto* fire = static_cast<const FireTile*>(Tile::fire);
    return tile != nullptr && fire != nullptr && fire->flameOdds[tile->id] > 0;
}

} // namespace

// Asks the tile for its colour by world position, or by guiData when there is no region or
// noWorldLight is set. The packed integer holds alpha, red, green and blue from the top byte down,
// so 0xFF8000 gives red 1.0, green about 0.5 and blue 0.
Color TileTessellator::_getPlantColor(const Tile& tile, const TilePos& pos) {
    const int color = region != nullptr && !noWorldLight ? tile.getColor(*region, pos.x, pos.y, pos.z)
                                                         : tile.getColor(guiData);
    const auto bits = static_cast<uint32_t>(color);
    Color out(static_cast<float>(bits >> 16 & 0xFF) / 255.0f, static_cast<float>(bits >> 8 & 0xFF) / 255.0f,
              static_cast<float>(bits & 0xFF) / 255.0f, static_cast<float>(bits >> 24 & 0xFF) / 255.0f);
    // For tiles with a season colour map the blue channel is overwritten with 1.0, so the blue
    // that the tile returned is lost here.
    if (tile.usesSeasonColorMap()) {
        out.b = 1.0f;
    }
    return out;
}

// Besides computing the position, this sets the tessellator's colour and light, so callers must
// run it before they emit vertices. The alpha of the plant colour is replaced with 1.0.
TileTessellator::PlantPlacement TileTessellator::_getPlantPosition(const Tile& tile, const TilePos& pos) {
    const Color color = _getPlantColor(tile, pos);
    tessellator.color(color.r, color.g, color.b, 1.0f);
    _setLight(_lightAt(pos));
    PlantPlacement at{static_cast<float>(pos.x), static_cast<float>(pos.y), static_cast<float>(pos.z)};
    // Just these three tiles are moved off the grid. x and z shift by up to 0.175 either way, and
    // y sinks by at most 0.1 and never rises, so no plant floats.
    if (&tile == Tile::tallGrass || &tile == Tile::flower1 || &tile == Tile::flower2) {
        uint32_t h = _positionHash(pos.x, pos.y, pos.z);
        h = h * (h * 42317861u + 11u);
        at.x += (_nibble(h, 16) - 0.5f) * 0.35f;
        at.y += (_nibble(h, 20) - 1.0f) * 0.1f;
        at.z += (_nibble(h, 24) - 0.5f) * 0.35f;
    }
    return at;
}

// Draws a sprite as an upright plane made of the rectangles cached for its texture. The plane
// turns by angle, in degrees, about a vertical axis through x + 0.5, z + 0.5, and rectangle units
// are sixteenths of a block.
void TileTessellator::tessellateSpriteRectangles(float x, float y, float z, const TextureUVSet& given,
                                                 int size, float angle, const Vec3& lean, bool backFaces,
                                                 bool normals) {
    const TextureUVSet& t = _texture(given);
    // The key is made from the set that _texture returned, not from the argument, so an overriding
    // texture finds its own rectangles. With none cached, nothing is drawn.
    const std::vector<SpriteRectangle>& rectangles =
        SpriteRectangleCache::instance().lookup(SpriteRectangleCache::keyOf(t));
    if (rectangles.empty()) {
        return;
    }
    const float rx = x + 0.5f, ry = y + 1.0f, rz = z + 0.5f;
    const float radians = angle * kPi / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    // The rotation about +y applied to (v, 0, 0) and to (0, 0, 1).
    const float nx = s, nz = c;
    // This is the texture column that lies on the axis. Size 16 puts column 8 there and centres
    // the sprite, while size 0 makes the plane start at the axis and extend to one side.
    const int h = size / 2;
    const float du = t.u1 - t.u0, dv = t.v1 - t.v0;
    for (const SpriteRectangle& r : rectangles) {
        // Rows count down from the top of the block: a rectangle with y 4 and height 4 spans from
        // 0.75 down to 0.5.
        const float topY = ry - static_cast<float>(r.y) / 16.0f;
        const float bottomY = ry - static_cast<float>(r.y + r.height) / 16.0f;
        const float left = static_cast<float>(r.x - h) / 16.0f;
        const float right = static_cast<float>(r.x + r.width - h) / 16.0f;
        // At angle 0 growing columns run towards negative x: with size 16, column 0 lies at rx +
        // 0.5 and column 16 at rx - 0.5.
        const float lx = rx - left * c, lz = rz + left * s;
        const float qx = rx - right * c, qz = rz + right * s;
        // The lean grows with the distance below the top, so the top row stays in place and row 16
        // moves by the full lean. The y part of lean is not used.
        const float topShift = static_cast<float>(r.y) / 16.0f;
        const float bottomShift = static_cast<float>(r.y + r.height) / 16.0f;
        const float tlx = lx + lean.x * topShift, tlz = lz + lean.z * topShift;
        const float trx = qx + lean.x * topShift, trz = qz + lean.z * topShift;
        const float blx = lx + lean.x * bottomShift, blz = lz + lean.z * bottomShift;
        const float brx = qx + lean.x * bottomShift, brz = qz + lean.z * bottomShift;
        // offsetX and offsetY move the place that is sampled but not the geometry, so a rectangle
        // can show texels from elsewhere in the set.
        float uL = static_cast<float>(r.x + r.offsetX) / 16.0f * du + t.u0;
        float uR = static_cast<float>(r.x + r.width + r.offsetX) / 16.0f * du + t.u0;
        float vT = static_cast<float>(r.y + r.offsetY) / 16.0f * dv + t.v0;
        float vB = static_cast<float>(r.y + r.height + r.offsetY) / 16.0f * dv + t.v0;
        // The inset follows the direction of the coordinates, so mirrored sets, where u1 is less
        // than u0, also shrink inwards instead of growing.
        const float eu = uR >= uL ? 0.0001f : -0.0001f;
        const float ev = vB >= vT ? 0.0001f : -0.0001f;
        uL += eu, uR -= eu, vT += ev, vB -= ev;
        if (normals) {
            tessellator.normal(nx, 0.0f, nz);
        }
        tessellator.tex(uL, vB), tessellator.vertex(blx, bottomY, blz);
        tessellator.tex(uR, vB), tessellator.vertex(brx, bottomY, brz);
        tessellator.tex(uR, vT), tessellator.vertex(trx, topY, trz);
        tessellator.tex(uL, vT), tessellator.vertex(tlx, topY, tlz);
        // The back repeats the same corners and texture coordinates in the opposite winding, with
        // the normal negated to match.
        if (backFaces) {
            if (normals) {
                tessellator.normal(-nx, 0.0f, -nz);
            }
            tessellator.tex(uR, vB), tessellator.vertex(brx, bottomY, brz);
            tessellator.tex(uL, vB), tessellator.vertex(blx, bottomY, blz);
            tessellator.tex(uL, vT), tessellator.vertex(tlx, topY, tlz);
            tessellator.tex(uR, vT), tessellator.vertex(trx, topY, trz);
        }
    }
}

// Draws two full-height quads along the diagonals of the tile. The caller sets colour and light
// beforehand.
void TileTessellator::tessellateCrossTexture(const Tile& tile, const TextureUVSet& given, float x, float y,
                                             float z, bool doubleSided) {
    const TextureUVSet& t = _texture(given);
    if (&tile == Tile::tallGrass) {
        // Tall grass sinks by 0 to 3 sixteenths depending on its cell. For x 1, y 64, z 5 the sum
        // is -61, and -61 & 3 is 3, so it sinks by 3/16. The mask also keeps negative sums in
        // range.
        y -= static_cast<float>((_floorInt(z) - 2 * _floorInt(x) - _floorInt(y)) & 3) / 16.0f;
    }
    const float a = x + 0.5f - 0.36f, b = x + 0.5f + 0.36f;
    const float c = z + 0.5f - 0.36f, d = z + 0.5f + 0.36f;
    const float y0 = y, y1 = y + 1.0f;
    _quad({{a, y1, c, t.u0, t.v0}, {a, y0, c, t.u0, t.v1}, {b, y0, d, t.u1, t.v1}, {b, y1, d, t.u1, t.v0}});
    _quad({{a, y1, d, t.u0, t.v0}, {a, y0, d, t.u0, t.v1}, {b, y0, c, t.u1, t.v1}, {b, y1, c, t.u1, t.v0}});
    // The extra quads run each diagonal from its other end, which flips the winding and places u0
    // there, so the image is not mirrored from behind.
    if (doubleSided) {
        _quad(
            {{b, y1, d, t.u0, t.v0}, {b, y0, d, t.u0, t.v1}, {a, y0, c, t.u1, t.v1}, {a, y1, c, t.u1, t.v0}});
        _quad(
            {{b, y1, c, t.u0, t.v0}, {b, y0, c, t.u0, t.v1}, {a, y0, d, t.u1, t.v1}, {a, y1, d, t.u1, t.v0}});
    }
}

// Uses two planes at right angles, centred on the tile by size 16. Normals are emitted or left out
// according to emitNormals.
void TileTessellator::tessellateSpriteCross(const TextureUVSet& texture, float x, float y, float z,
                                            bool backFaces) {
    tessellateSpriteRectangles(x, y, z, texture, 16, 45.0f, Vec3(0, 0, 0), backFaces, emitNormals);
    tessellateSpriteRectangles(x, y, z, texture, 16, 135.0f, Vec3(0, 0, 0), backFaces, emitNormals);
}

// The position call goes first because it also sets colour and light. One winding per diagonal is
// emitted, as the last argument is false.
bool TileTessellator::_tessellateCross(const Tile& tile, const TilePos& pos, uint8_t data) {
    const PlantPlacement at = _getPlantPosition(tile, pos);
    tessellateCrossTexture(tile, tile.getTexture(0, data), at.x, at.y, at.z, false);
    return true;
}

// Same steps as _tessellateCross, but built from the cached sprite rectangles, so a texture with
// no rectangles draws nothing and the result is still true.
bool TileTessellator::_tessellateSpriteCrossInWorld(const Tile& tile, const TilePos& pos, uint8_t data) {
    const PlantPlacement at = _getPlantPosition(tile, pos);
    tessellateSpriteCross(tile.getTexture(0, data), at.x, at.y, at.z, false);
    return true;
}

// Draws one half of a two-tile plant and returns false when the tile has the wrong type or an
// upper half has lost its lower one. Colour and light may already have been set by then.
bool TileTessellator::_tessellateDoublePlant(const Tile& tile, const TilePos& pos, uint8_t data,
                                             bool asSprites) {
    const auto* plant = dynamic_cast<const DoublePlantTile*>(&tile);
    if (plant == nullptr) {
        return false;
    }
    const Color color = _getPlantColor(tile, pos);
    tessellator.color(color.r, color.g, color.b, 1.0f);
    _setLight(_lightAt(pos));
    // y is left out of this hash, so the upper and lower halves get the same shift of up to 0.15.
    // With y included they would not line up where they join.
    uint32_t h = (static_cast<uint32_t>(pos.x) * 3129871u) ^ (static_cast<uint32_t>(pos.z) * 116129781u);
    h = h * (h * 42317861u + 11u);
    const float x = static_cast<float>(pos.x) + (_nibble(h, 16) - 0.5f) * 0.3f;
    const float z = static_cast<float>(pos.z) + (_nibble(h, 24) - 0.5f) * 0.3f;
    const float y = static_cast<float>(pos.y);
    const bool upper = (data & 8) != 0;
    int type = 0;
    const TextureUVSet* texture = nullptr;
    if (upper) {
        if (!noWorldLight && tileCache.getTile(pos.below()) != &tile) {
            return false;
        }
        // The upper half reads its kind from the tile below, since bit 8 in its own data marks it
        // as upper. In the GUI case guiData supplies the kind instead.
        type = (noWorldLight ? guiData : tileCache.getData(pos.below())) & 7;
        texture = &plant->topTextures.getUV(type < plant->topTextures.uvCount ? type : 0);
    } else {
        type = data & 7;
        // The count of top textures decides whether a lower half has its own bottom texture; a
        // kind beyond it uses the first top texture. Indexes past the chosen list fall back to
        // entry 0.
        if (type < plant->topTextures.uvCount) {
            texture = &plant->bottomTextures.getUV(type < plant->bottomTextures.uvCount ? type : 0);
        } else {
            texture = &plant->topTextures.getUV(0);
        }
    }
    if (asSprites) {
        tessellateSpriteCross(*texture, x, y, z, false);
    } else {
        tessellateCrossTexture(tile, *texture, x, y, z, false);
    }
    // The upper half of kind 0 also gets a head made of two planes, one for the front and one for
    // the back.
    if (upper && type == 0) {
        const SineTable& sine = SineTable::instance();
        const float angle = sine.cos(static_cast<float>(static_cast<int32_t>(h)) * 0.8f) * kPi * 0.1f;
        const TextureAtlasTextureItem& head = plant->sunflowerTextures;
        // Size 0 starts the plane at its axis, so the half-block shift puts that axis at x + 1,
        // and the columns run back across the tile. The lean moves the bottom edge by 0.3 towards
        // negative z.
        tessellateSpriteRectangles(x + 0.5f, y, z + 0.05f, head.getUV(0), 0, angle, Vec3(0, 0, -0.3f), false,
                                   false);
        // Turned by 180 degrees, this plane starts at x and runs the other way over the same
        // width. It sits 0.015 behind the first one, which keeps the two from overlapping. With a
        // single head texture both use it.
        tessellateSpriteRectangles(x - 0.5f, y, z + 0.065f, head.getUV(head.uvCount >= 2 ? 1 : 0), 0,
                                   angle + 180.0f, Vec3(0, 0, -0.3f), false, false);
    }
    return true;
}

// Two planes at 0.25 and 0.75 along each horizontal axis form a grid. The planes of a pair have
// opposite winding, so they face opposite ways.
void TileTessellator::tessellateRowTexture(const TextureUVSet& given, float x, float y, float z) {
    const TextureUVSet& t = _texture(given);
    const float yt = y + 1.0f;
    _quad({{x + 0.25f, yt, z, t.u0, t.v0},
           {x + 0.25f, y, z, t.u0, t.v1},
           {x + 0.25f, y, z + 1, t.u1, t.v1},
           {x + 0.25f, yt, z + 1, t.u1, t.v0}});
    _quad({{x + 0.75f, yt, z + 1, t.u0, t.v0},
           {x + 0.75f, y, z + 1, t.u0, t.v1},
           {x + 0.75f, y, z, t.u1, t.v1},
           {x + 0.75f, yt, z, t.u1, t.v0}});
    _quad({{x, yt, z + 0.25f, t.u0, t.v0},
           {x, y, z + 0.25f, t.u0, t.v1},
           {x + 1, y, z + 0.25f, t.u1, t.v1},
           {x + 1, yt, z + 0.25f, t.u1, t.v0}});
    _quad({{x + 1, yt, z + 0.75f, t.u0, t.v0},
           {x + 1, y, z + 0.75f, t.u0, t.v1},
           {x, y, z + 0.75f, t.u1, t.v1},
           {x, yt, z + 0.75f, t.u1, t.v0}});
}

bool TileTessellator::_tessellateRow(const Tile& tile, const TilePos& pos, uint8_t data) {
    tessellator.color(1.0f, 1.0f, 1.0f, 1.0f);
    _setLight(_lightAt(pos));
    // The rows are lowered by 1/16 so that they start below the tile's own floor.
    tessellateRowTexture(tile.getTexture(0, data), static_cast<float>(pos.x),
                         static_cast<float>(pos.y) - 1.0f / 16.0f, static_cast<float>(pos.z));
    return true;
}

// Draws both diagonals from both sides, reaching height above yb.
void TileTessellator::tessellateStemStraight(const TextureUVSet& given, float x, float yb, float z,
                                             float height) {
    const TextureUVSet& t = _texture(given);
    const float yt = yb + height;
    // A lower stem shows less of the texture instead of a squeezed one: height 0.5 samples from v0
    // to halfway down. The small subtraction keeps the edge inside that part.
    const float vb = t.v0 + (t.v1 - t.v0) * height - 1.0f / 10000.0f;
    const float a = 0.05f, b = 0.95f;
    const float first[4][5] = {{x + a, yt, z + a, t.u0, t.v0},
                               {x + a, yb, z + a, t.u0, vb},
                               {x + b, yb, z + b, t.u1, vb},
                               {x + b, yt, z + b, t.u1, t.v0}};
    const float second[4][5] = {{x + a, yt, z + b, t.u0, t.v0},
                                {x + a, yb, z + b, t.u0, vb},
                                {x + b, yb, z + a, t.u1, vb},
                                {x + b, yt, z + a, t.u1, t.v0}};
    for (const auto* quad : {&first, &second}) {
        _quad(*quad);
        const float reversed[4][5] = {
            {(*quad)[3][0], (*quad)[3][1], (*quad)[3][2], (*quad)[3][3], (*quad)[3][4]},
            {(*quad)[2][0], (*quad)[2][1], (*quad)[2][2], (*quad)[2][3], (*quad)[2][4]},
            {(*quad)[1][0], (*quad)[1][1], (*quad)[1][2], (*quad)[1][3], (*quad)[1][4]},
            {(*quad)[0][0], (*quad)[0][1], (*quad)[0][2], (*quad)[0][3], (*quad)[0][4]}};
        _quad(reversed);
    }
}

// Draws the piece that joins a stem to its fruit, as one vertical plane through the middle of the
// tile, visible from both sides. direction is expected to be 0 to 3, since the caller handles
// negative values itself.
void TileTessellator::_tessellateStemDirection(const Tile& tile, float x, float yb, float z, int direction,
                                               float height) {
    const auto* stem = dynamic_cast<const StemTile*>(&tile);
    // The set is copied because the swap below would otherwise alter a texture set that others
    // share. A tile that is not a stem falls back to its texture 0.
    TextureUVSet t = _texture(stem != nullptr ? stem->connectedTexture : tile.getTexture(0, 0));
    // Directions 1 and 2 are mirrored while 0 and 3 are not, so that one texture can bend either
    // way along each axis.
    if (((direction + 1) / 2) % 2 == 1) {
        std::swap(t.u0, t.u1);
    }
    const float yt = yb + height;
    float q[4][5];
    // Directions 2 and 3 use the plane that runs along z; 0 and 1 use the one along x.
    if (direction > 1) {
        const float v[4][5] = {{x + 0.5f, yt, z + 1, t.u0, t.v0},
                               {x + 0.5f, yb, z + 1, t.u0, t.v1},
                               {x + 0.5f, yb, z, t.u1, t.v1},
                               {x + 0.5f, yt, z, t.u1, t.v0}};
        std::copy(&v[0][0], &v[0][0] + 20, &q[0][0]);
    } else {
        const float v[4][5] = {{x, yt, z + 0.5f, t.u0, t.v0},
                               {x, yb, z + 0.5f, t.u0, t.v1},
                               {x + 1, yb, z + 0.5f, t.u1, t.v1},
                               {x + 1, yt, z + 0.5f, t.u1, t.v0}};
        std::copy(&v[0][0], &v[0][0] + 20, &q[0][0]);
    }
    _quad(q);
    const float reversed[4][5] = {{q[3][0], q[3][1], q[3][2], q[3][3], q[3][4]},
                                  {q[2][0], q[2][1], q[2][2], q[2][3], q[2][4]},
                                  {q[1][0], q[1][1], q[1][2], q[1][3], q[1][4]},
                                  {q[0][0], q[0][1], q[0][2], q[0][3], q[0][4]}};
    _quad(reversed);
}

bool TileTessellator::_tessellateStem(const Tile& tile, const TilePos& pos, uint8_t data) {
    const Color color = _getPlantColor(tile, pos);
    tessellator.color(color.r, color.g, color.b, 1.0f);
    _setLight(_lightAt(pos));
    const auto* stem = dynamic_cast<const StemTile*>(&tile);
    // Without a region, in the GUI case or for another tile type there is no fruit to look for,
    // and -1 selects the upright stem.
    const int direction = stem != nullptr && region != nullptr && !noWorldLight
                              ? stem->getFruitDirection(*region, pos.x, pos.y, pos.z)
                              : -1;
    const uint8_t stemData = noWorldLight ? guiData : data;
    const float x = static_cast<float>(pos.x), z = static_cast<float>(pos.z);
    const float yb = static_cast<float>(pos.y) - 1.0f / 16.0f;
    // An upright stem takes its height from shape.max.y, so the shape must be set for this tile
    // before the call. With a fruit, the stem is fixed at 0.5 and the joining piece takes that
    // height.
    if (direction < 0) {
        tessellateStemStraight(tile.getTexture(0, stemData), x, yb, z, shape.max.y);
    } else {
        tessellateStemStraight(tile.getTexture(0, stemData), x, yb, z, 0.5f);
        _tessellateStemDirection(tile, x, yb, z, direction, shape.max.y);
    }
    return true;
}

// Draws a torch as a small cap, an underside and four sides. dx and dz move the foot away from the
// centre by about that much and the top by about 0.38 of it, which makes the body lean.
void TileTessellator::tessellateTorch(const TextureUVSet& given, float x, float y, float z, float dx,
                                      float dz) {
    const TextureUVSet& t = _texture(given);
    const float du = t.u1 - t.u0, dv = t.v1 - t.v0;
    // The body is two texels wide, from 7/16 to 9/16 of the set, and the cap uses rows 6/16 to
    // 8/16. The 1/10000 inset keeps samples off the neighbouring texels.
    const float uL = t.u0 + 0.4375f * du + 1.0f / 10000.0f, uR = t.u0 + 0.5625f * du - 1.0f / 10000.0f;
    const float vT = t.v0 + 0.375f * dv + 1.0f / 10000.0f, vC = t.v0 + 0.5f * dv, vB = t.v1 - 1.0f / 10000.0f;
    const float cx = x + 0.5f, cz = z + 0.5f, h = 1.0f / 16.0f;
    const float top = y + 0.61875f;
    const float px = cx + 0.38125f * dx, pz = cz + 0.38125f * dz;
    // The top of the sides moves by 0.61875 squared, about 0.383, and the cap by 0.38125, so they
    // differ by less than 0.001 at a lean of 0.4.
    const float tx = cx + 0.61875f * 0.61875f * dx, tz = cz + 0.61875f * 0.61875f * dz;
    const float bx = tx + 0.61875f * dx, bz = tz + 0.61875f * dz;
    _quad({{px - h, top, pz - h, uL, vT},
           {px - h, top, pz + h, uL, vC},
           {px + h, top, pz + h, uR, vC},
           {px + h, top, pz - h, uR, vT}});
    _quad({{bx + h, y, bz + h, uL, vB},
           {bx - h, y, bz + h, uL, vB},
           {bx - h, y, bz - h, uR, vB},
           {bx + h, y, bz - h, uR, vB}});
    _quad({{tx - h, top, tz - h, uL, vT},
           {bx - h, y, bz - h, uL, vB},
           {bx - h, y, bz + h, uR, vB},
           {tx - h, top, tz + h, uR, vT}});
    _quad({{tx + h, top, tz + h, uL, vT},
           {bx + h, y, bz + h, uL, vB},
           {bx + h, y, bz - h, uR, vB},
           {tx + h, top, tz - h, uR, vT}});
    _quad({{tx - h, top, tz + h, uL, vT},
           {bx - h, y, bz + h, uL, vB},
           {bx + h, y, bz + h, uR, vB},
           {tx + h, top, tz + h, uR, vT}});
    _quad({{tx + h, top, tz - h, uL, vT},
           {bx + h, y, bz - h, uL, vB},
           {bx - h, y, bz - h, uR, vB},
           {tx - h, top, tz - h, uR, vT}});
}

// Data 1 to 4 stands for a torch on one of four walls; other values give an upright torch in the
// middle of the tile.
bool TileTessellator::_tessellateTorchInWorld(const Tile& tile, const TilePos& pos, uint8_t data) {
    _setLight(_lightAt(pos));
    tessellator.color(1.0f, 1.0f, 1.0f, 1.0f);
    float x = static_cast<float>(pos.x), y = static_cast<float>(pos.y), z = static_cast<float>(pos.z);
    float dx = 0.0f, dz = 0.0f;
    switch (data) {
    // Shift and lean share a sign, so the foot reaches the wall: for data 1 its centre is x + 0.5
    // - 0.1 - 0.4, which is the tile edge at x.
    case 1: x -= 0.1f, dx = -0.4f; break;
    case 2: x += 0.1f, dx = 0.4f; break;
    case 3: z -= 0.1f, dz = -0.4f; break;
    case 4: z += 0.1f, dz = 0.4f; break;
    default: break;
    }
    if (data >= 1 && data <= 4) {
        y += 0.2f;
    }
    tessellateTorch(tile.getTexture(0), x, y, z, dx, dz);
    return true;
}

// Fire has two forms. Over a solid or flammable tile it stands as a full set of crossing flames;
// otherwise it clings to flammable neighbours at the sides and above. It returns true even if no
// neighbour qualifies and no quad is emitted.
bool TileTessellator::_tessellateFire(const Tile& tile, const TilePos& pos) {
    tessellator.color(1.0f, 1.0f, 1.0f, 1.0f);
    _setLight(_lightAt(pos));
    const TextureUVSet& t0 = _texture(tile.getTexture(0));
    const TextureUVSet& t1 = _texture(tile.getTexture(1));
    const float x = static_cast<float>(pos.x), y = static_cast<float>(pos.y), z = static_cast<float>(pos.z);
    // Without a region the fire counts as unsupported and goes on to the neighbour checks.
    const bool supported = region != nullptr && (region->isSolidBlockingTile(pos.below()) ||
                                                 _isFlammable(tileCache.getTile(pos.below())));
    if (supported) {
        // The flames rise to 1.4, beyond the top of the tile. The first four quads cross near the
        // middle and the last four stand near the edges, with the two textures shared between
        // them.
        const float yt = y + 1.4f, cx = x + 0.5f, cz = z + 0.5f;
        const TextureUVSet& a = t0;
        const TextureUVSet& b = t1;
        _quad({{cx - 0.3f, yt, z + 1, a.u1, a.v0},
               {cx + 0.2f, y, z + 1, a.u1, a.v1},
               {cx + 0.2f, y, z, a.u0, a.v1},
               {cx - 0.3f, yt, z, a.u0, a.v0}});
        _quad({{cx + 0.3f, yt, z, a.u1, a.v0},
               {cx - 0.2f, y, z, a.u1, a.v1},
               {cx - 0.2f, y, z + 1, a.u0, a.v1},
               {cx + 0.3f, yt, z + 1, a.u0, a.v0}});
        _quad({{x + 1, yt, cz + 0.3f, b.u1, b.v0},
               {x + 1, y, cz - 0.2f, b.u1, b.v1},
               {x, y, cz - 0.2f, b.u0, b.v1},
               {x, yt, cz + 0.3f, b.u0, b.v0}});
        _quad({{x, yt, cz - 0.3f, b.u1, b.v0},
               {x, y, cz + 0.2f, b.u1, b.v1},
               {x + 1, y, cz + 0.2f, b.u0, b.v1},
               {x + 1, yt, cz - 0.3f, b.u0, b.v0}});
        _quad({{cx - 0.4f, yt, z, b.u0, b.v0},
               {cx - 0.5f, y, z, b.u0, b.v1},
               {cx - 0.5f, y, z + 1, b.u1, b.v1},
               {cx - 0.4f, yt, z + 1, b.u1, b.v0}});
        _quad({{cx + 0.4f, yt, z + 1, b.u0, b.v0},
               {cx + 0.5f, y, z + 1, b.u0, b.v1},
               {cx + 0.5f, y, z, b.u1, b.v1},
               {cx + 0.4f, yt, z, b.u1, b.v0}});
        _quad({{x, yt, cz + 0.4f, a.u0, a.v0},
               {x, y, cz + 0.5f, a.u0, a.v1},
               {x + 1, y, cz + 0.5f, a.u1, a.v1},
               {x + 1, yt, cz + 0.4f, a.u1, a.v0}});
        _quad({{x + 1, yt, cz - 0.4f, a.u0, a.v0},
               {x + 1, y, cz - 0.5f, a.u0, a.v1},
               {x, y, cz - 0.5f, a.u1, a.v1},
               {x, yt, cz - 0.4f, a.u1, a.v0}});
        // Leaving here means that standing fire never draws the clinging sheets as well.
        return true;
    }
    // Neighbouring tiles alternate between the two textures, and the halved coordinates mirror
    // some of them, which hides the repetition. t is a copy, so swapping does not touch the shared
    // set.
    TextureUVSet t = ((pos.x + pos.y + pos.z) & 1) != 0 ? t1 : t0;
    if (((pos.x / 2 + pos.y / 2 + pos.z / 2) & 1) != 0) {
        std::swap(t.u0, t.u1);
    }
    // The sheets start 1/16 above the floor and keep the full height of 1.4.
    const float yl = y + 1.0f / 16.0f, yh = y + 1.4f + 1.0f / 16.0f;
    // Emits a quad and its reverse, so a sheet on a wall can be seen from both sides.
    const auto both = [this](const float(&q)[4][5]) {
        _quad(q);
        const float reversed[4][5] = {{q[3][0], q[3][1], q[3][2], q[3][3], q[3][4]},
                                      {q[2][0], q[2][1], q[2][2], q[2][3], q[2][4]},
                                      {q[1][0], q[1][1], q[1][2], q[1][3], q[1][4]},
                                      {q[0][0], q[0][1], q[0][2], q[0][3], q[0][4]}};
        _quad(reversed);
    };
    // Each sheet touches its neighbour's face at the bottom and leans 0.2 into the tile at the
    // top.
    if (_isFlammable(tileCache.getTile(pos.relative(4)))) {
        both({{x + 0.2f, yh, z + 1, t.u1, t.v0},
              {x, yl, z + 1, t.u1, t.v1},
              {x, yl, z, t.u0, t.v1},
              {x + 0.2f, yh, z, t.u0, t.v0}});
    }
    if (_isFlammable(tileCache.getTile(pos.relative(5)))) {
        both({{x + 0.8f, yh, z, t.u0, t.v0},
              {x + 1, yl, z, t.u0, t.v1},
              {x + 1, yl, z + 1, t.u1, t.v1},
              {x + 0.8f, yh, z + 1, t.u1, t.v0}});
    }
    if (_isFlammable(tileCache.getTile(pos.relative(2)))) {
        both({{x, yh, z + 0.2f, t.u1, t.v0},
              {x, yl, z, t.u1, t.v1},
              {x + 1, yl, z, t.u0, t.v1},
              {x + 1, yh, z + 0.2f, t.u0, t.v0}});
    }
    if (_isFlammable(tileCache.getTile(pos.relative(3)))) {
        both({{x + 1, yh, z + 0.8f, t.u0, t.v0},
              {x + 1, yl, z + 1, t.u0, t.v1},
              {x, yl, z + 1, t.u1, t.v1},
              {x, yh, z + 0.8f, t.u1, t.v0}});
    }
    // Fire under a flammable tile hangs as two sheets that cross just below the ceiling, each
    // touching it along one edge and dropping 0.2 at the other.
    if (_isFlammable(tileCache.getTile(pos.above()))) {
        const float yc = y + 1.0f;
        const TextureUVSet& a = t0;
        const TextureUVSet& b = t1;
        // The parity chooses whether the pair slopes along z or along x, so sheets in adjacent
        // tiles are turned against each other.
        if (((pos.x + pos.y + 1 + pos.z) & 1) != 0) {
            _quad({{x, yc - 0.2f, z + 1, a.u1, a.v0},
                   {x, yc, z, a.u1, a.v1},
                   {x + 1, yc, z, a.u0, a.v1},
                   {x + 1, yc - 0.2f, z + 1, a.u0, a.v0}});
            _quad({{x + 1, yc - 0.2f, z, b.u1, b.v0},
                   {x + 1, yc, z + 1, b.u1, b.v1},
                   {x, yc, z + 1, b.u0, b.v1},
                   {x, yc - 0.2f, z, b.u0, b.v0}});
        } else {
            _quad({{x, yc - 0.2f, z, a.u1, a.v0},
                   {x + 1, yc, z, a.u1, a.v1},
                   {x + 1, yc, z + 1, a.u0, a.v1},
                   {x, yc - 0.2f, z + 1, a.u0, a.v0}});
            _quad({{x + 1, yc - 0.2f, z + 1, b.u1, b.v0},
                   {x, yc, z + 1, b.u1, b.v1},
                   {x, yc, z, b.u0, b.v1},
                   {x + 1, yc - 0.2f, z, b.u0, b.v0}});
        }
    }
    return true;
}

namespace {

// The wall quads of ladders and vines: x + 0.05, x + 0.95, z + 0.05, z + 0.95.
void _wallQuad(int plane, float x, float y, float z, const TextureUVSet& t, float (&q)[4][5]) {
    // All four planes are filled in on each call and one is picked, so plane must lie between 0
    // and 3; it is not checked.
    const float rows[4][4][5] = {
        {{x + 0.05f, y + 1, z + 1, t.u0, t.v0},
         {x + 0.05f, y, z + 1, t.u0, t.v1},
         {x + 0.05f, y, z, t.u1, t.v1},
         {x + 0.05f, y + 1, z, t.u1, t.v0}},
        {{x + 0.95f, y, z + 1, t.u1, t.v1},
         {x + 0.95f, y + 1, z + 1, t.u1, t.v0},
         {x + 0.95f, y + 1, z, t.u0, t.v0},
         {x + 0.95f, y, z, t.u0, t.v1}},
        {{x + 1, y, z + 0.05f, t.u1, t.v1},
         {x + 1, y + 1, z + 0.05f, t.u1, t.v0},
         {x, y + 1, z + 0.05f, t.u0, t.v0},
         {x, y, z + 0.05f, t.u0, t.v1}},
        {{x + 1, y + 1, z + 0.95f, t.u0, t.v0},
         {x + 1, y, z + 0.95f, t.u0, t.v1},
         {x, y, z + 0.95f, t.u1, t.v1},
         {x, y + 1, z + 0.95f, t.u1, t.v0}},
    };
    // Copies one plane as 20 consecutive floats, four vertices of five values.
    std::copy(&rows[plane][0][0], &rows[plane][0][0] + 20, &q[0][0]);
}

} // namespace

// Draws a single quad with one winding on the wall that data names.
bool TileTessellator::_tessellateLadder(const Tile& tile, const TilePos& pos, uint8_t data) {
    _setLight(_lightAt(pos));
    tessellator.color(1.0f, 1.0f, 1.0f, 1.0f);
    const TextureUVSet& t = _texture(tile.getTexture(0));
    // Data 2 to 5 maps to planes 3 down to 0. Other values leave before the quad, so -1 never
    // reaches _wallQuad, yet the tile still reports true.
    int plane = -1;
    switch (data) {
    case 5: plane = 0; break;
    case 4: plane = 1; break;
    case 3: plane = 2; break;
    case 2: plane = 3; break;
    default: return true;
    }
    float q[4][5];
    _wallQuad(plane, static_cast<float>(pos.x), static_cast<float>(pos.y), static_cast<float>(pos.z), t, q);
    _quad(q);
    return true;
}

// Draws one sheet for each wall bit set in data, and another under a solid tile above. Unlike the
// plants that use _getPlantColor, it passes on the alpha byte of the colour.
bool TileTessellator::_tessellateVine(const Tile& tile, const TilePos& pos, uint8_t data) {
    const int color = region != nullptr && !noWorldLight ? tile.getColor(*region, pos.x, pos.y, pos.z)
                                                         : tile.getColor(guiData);
    const auto bits = static_cast<uint32_t>(color);
    tessellator.color(static_cast<float>(bits >> 16 & 0xFF) / 255.0f,
                      static_cast<float>(bits >> 8 & 0xFF) / 255.0f, static_cast<float>(bits & 0xFF) / 255.0f,
                      static_cast<float>(bits >> 24 & 0xFF) / 255.0f);
    _setLight(_lightAt(pos));
    const TextureUVSet& t = _texture(tile.getTexture(0));
    const float x = static_cast<float>(pos.x), y = static_cast<float>(pos.y), z = static_cast<float>(pos.z);
    // Pairs each data bit with its plane. The bits are independent, so data 3 draws plane 3 at z +
    // 0.95 and plane 0 at x + 0.05.
    static constexpr std::pair<int, int> kBits[4] = {{2, 0}, {8, 1}, {4, 2}, {1, 3}};
    for (const auto& [bit, plane] : kBits) {
        if ((data & bit) == 0) {
            continue;
        }
        float q[4][5];
        _wallQuad(plane, x, y, z, t, q);
        _quad(q);
        // Vines are seen from both sides, so the rows are repeated in reverse order.
        const float reversed[4][5] = {{q[3][0], q[3][1], q[3][2], q[3][3], q[3][4]},
                                      {q[2][0], q[2][1], q[2][2], q[2][3], q[2][4]},
                                      {q[1][0], q[1][1], q[1][2], q[1][3], q[1][4]},
                                      {q[0][0], q[0][1], q[0][2], q[0][3], q[0][4]}};
        _quad(reversed);
    }
    // The ceiling sheet depends on the tile above alone, whatever the wall bits say. The null
    // check must come first, because the id indexes the table.
    const Tile* above = tileCache.getTile(pos.above());
    if (above != nullptr && Tile::solid[above->id] != 0) {
        _quad({{x + 1, y + 0.95f, z, t.u0, t.v0},
               {x + 1, y + 0.95f, z + 1, t.u0, t.v1},
               {x, y + 0.95f, z + 1, t.u1, t.v1},
               {x, y + 0.95f, z, t.u1, t.v0}});
    }
    return true;
}

// Draws a flat sheet just above the floor, turned by a quarter step that depends on position, plus
// a darker underside.
bool TileTessellator::_tessellateLilypad(const Tile& tile, const TilePos& pos) {
    const TextureUVSet& t = _texture(tile.getTexture(1));
    const uint32_t h = _positionHash(pos.x, pos.y, pos.z);
    // Takes bits 16 and 17 of the mixed hash, which gives 0 to 3. The mask drops the sign bits
    // that the signed shift may bring in.
    const int g = (static_cast<int32_t>(h * (h * 112677u + 11u)) >> 16) & 3;
    static constexpr float kTurns[4][2] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {-0.5f, 0.0f}, {0.0f, -0.5f}};
    // Each pair is a quarter turn of the one before. Turn 0 puts the u0, v0 corner at (cx - 0.5,
    // cz + 0.5), and turn 1 puts it at (cx + 0.5, cz + 0.5), so the square stays and the image
    // rotates.
    const float hh = kTurns[g][0], l = kTurns[g][1];
    _setLight(_lightAt(pos));
    const int color = region != nullptr && !noWorldLight ? tile.getColor(*region, pos.x, pos.y, pos.z)
                                                         : tile.getColor(guiData);
    const auto bits = static_cast<uint32_t>(color);
    const Color c(static_cast<float>(bits >> 16 & 0xFF) / 255.0f,
                  static_cast<float>(bits >> 8 & 0xFF) / 255.0f, static_cast<float>(bits & 0xFF) / 255.0f,
                  static_cast<float>(bits >> 24 & 0xFF) / 255.0f);
    tessellator.color(c);
    const float cx = static_cast<float>(pos.x) + 0.5f, cz = static_cast<float>(pos.z) + 0.5f;
    const float y = static_cast<float>(pos.y) + 1.0f / 64.0f;
    const float corners[4][4] = {{cx + l - hh, cz + l + hh, t.u0, t.v0},
                                 {cx + l + hh, cz - l + hh, t.u1, t.v0},
                                 {cx - l + hh, cz - l - hh, t.u1, t.v1},
                                 {cx - l - hh, cz + l - hh, t.u0, t.v1}};
    for (const auto& corner : corners) {
        tessellator.tex(corner[2], corner[3]);
        tessellator.vertex(corner[0], y, corner[1]);
    }
    // The underside has a sixteenth of the brightness at the same alpha. It lies 0.01 lower and
    // runs through the corners backwards to face down.
    tessellator.color(c.r / 16.0f, c.g / 16.0f, c.b / 16.0f, c.a);
    for (int i = 3; i >= 0; --i) {
        tessellator.tex(corners[i][2], corners[i][3]);
        tessellator.vertex(corners[i][0], y - 0.01f, corners[i][1]);
    }
    return true;
}

// Draws a rail as one square seen from both sides, either flat or with one edge raised by a full
// block.
bool TileTessellator::_tessellateRail(const Tile& tile, const TilePos& pos, uint8_t data) {
    int e = noWorldLight ? guiData : data;
    // The texture is looked up with the full value before the mask below, so bit 8 can still
    // select another image on straight-only rails.
    const TextureUVSet& t = _texture(tile.getTexture(0, e));
    const auto* rail = dynamic_cast<const BaseRailTile*>(&tile);
    if (rail != nullptr && rail->straightOnly) {
        // On these rails bit 8 is not part of the shape: a value of 9 is drawn as shape 1, while
        // on other rails 9 is a shape of its own.
        e &= 7;
    }
    _setLight(_lightAt(pos));
    tessellator.color(1.0f, 1.0f, 1.0f, 1.0f);
    const float x = static_cast<float>(pos.x), z = static_cast<float>(pos.z);
    const float low = static_cast<float>(pos.y) + 1.0f / 16.0f;
    // (x, z) of corners A, B, C, D.
    float corner[4][2];
    // All four tables hold the same square and differ in the corner they start from, which turns
    // the texture because the uv order is fixed.
    const float shape0[4][2] = {{x + 1, z}, {x + 1, z + 1}, {x, z + 1}, {x, z}};
    const float shape1[4][2] = {{x + 1, z + 1}, {x, z + 1}, {x, z}, {x + 1, z}};
    const float shape8[4][2] = {{x, z + 1}, {x, z}, {x + 1, z}, {x + 1, z + 1}};
    const float shape9[4][2] = {{x, z}, {x + 1, z}, {x + 1, z + 1}, {x, z + 1}};
    const float(*chosen)[2] = shape0;
    bool raiseAD = false, raiseBC = false;
    // Shape 2 raises the edge at x + 1, shape 3 the edge at x, shape 4 the edge at z and shape 5
    // the edge at z + 1. Values without a case stay flat with shape0.
    switch (e) {
    case 1:
    case 7: chosen = shape1; break;
    case 2: chosen = shape1, raiseAD = true; break;
    case 3: chosen = shape1, raiseBC = true; break;
    case 4: raiseAD = true; break;
    case 5: raiseBC = true; break;
    case 8: chosen = shape8; break;
    case 9: chosen = shape9; break;
    default: break;
    }
    std::copy(&chosen[0][0], &chosen[0][0] + 8, &corner[0][0]);
    // A and D rise together, as do B and C, so the sheet stays a plane slope with no twist.
    const float heights[4] = {raiseAD ? low + 1 : low, raiseBC ? low + 1 : low, raiseBC ? low + 1 : low,
                              raiseAD ? low + 1 : low};
    const float uv[4][2] = {{t.u1, t.v0}, {t.u1, t.v1}, {t.u0, t.v1}, {t.u0, t.v0}};
    for (int i = 0; i < 4; ++i) {
        tessellator.tex(uv[i][0], uv[i][1]);
        tessellator.vertex(corner[i][0], heights[i], corner[i][1]);
    }
    // The second pass runs backwards over the same corners and makes the rail visible from below.
    for (int i = 3; i >= 0; --i) {
        tessellator.tex(uv[i][0], uv[i][1]);
        tessellator.vertex(corner[i][0], heights[i], corner[i][1]);
    }
    return true;
}

// Draws the pod as a box whose size grows with age, then the stalk as a sprite plane. Bits 2 and 3
// of data hold the age, and the low two bits hold the side it hangs on.
bool TileTessellator::_tessellateCocoa(const Tile& tile, const TilePos& pos, uint8_t data) {
    tessellator.color(1.0f, 1.0f, 1.0f, 1.0f);
    _setLight(_lightAt(pos));
    const auto* cocoa = dynamic_cast<const CocoaTile*>(&tile);
    const int age = (data >> 2) & 3;
    const TextureUVSet* texture = &tile.getTexture(0);
    if (cocoa != nullptr) {
        const int count = cocoa->textures.uvCount;
        // Ages beyond the last texture use that last one. With a count of zero the minimum is -1,
        // and the check on the next line turns it into entry 0.
        const int entry = std::min(age, count - 1);
        texture = &cocoa->textures.getUV(entry < 1 ? 0 : entry);
    }
    const TextureUVSet& t = _texture(*texture);
    // Width and height in sixteenths: age 0 is 4 by 5 and age 3 is 10 by 11. The top stays at
    // 0.75, so growth goes downwards, and age 3 ends 1/16 above the floor.
    const int w = 2 * age + 4, m = 2 * age + 5;
    int lx = 0, lz = 0;
    // The pod keeps 1/16 from its side at each age and is centred along the other axis. For age 1,
    // with w 6, data 0 gives lx 5 and lz 9, so it ends at 15.
    switch (data & 3) {
    case 0: lx = 8 - w / 2, lz = 15 - w; break;
    case 1: lx = 1, lz = 8 - w / 2; break;
    case 2: lx = 8 - w / 2, lz = 1; break;
    default: lx = 15 - w, lz = 8 - w / 2; break;
    }
    const float x = static_cast<float>(pos.x), y = static_cast<float>(pos.y), z = static_cast<float>(pos.z);
    const float x0 = x + static_cast<float>(lx) / 16.0f, x1 = x + static_cast<float>(lx + w) / 16.0f;
    const float yb = y + static_cast<float>(12 - m) / 16.0f, yt = y + 0.75f;
    const float z0 = z + static_cast<float>(lz) / 16.0f, z1 = z + static_cast<float>(lz + w) / 16.0f;
    const float du = t.u1 - t.u0, dv = t.v1 - t.v0;
    // The side texture is aligned to its right edge at column 15 and starts at row 4, so the
    // sampled area grows with w and m to match the box.
    const float uA = t.u0 + static_cast<float>(15 - w) / 16.0f * du + 2.0f / 10000.0f;
    const float uB = t.u0 + 15.0f / 16.0f * du - 2.0f / 10000.0f;
    const float vA = t.v0 + 4.0f / 16.0f * dv + 2.0f / 10000.0f;
    const float vB = t.v0 + static_cast<float>(m + 4) / 16.0f * dv - 2.0f / 10000.0f;
    _quad({{x0, yb, z0, uA, vB}, {x0, yb, z1, uB, vB}, {x0, yt, z1, uB, vA}, {x0, yt, z0, uA, vA}});
    _quad({{x1, yb, z1, uA, vB}, {x1, yb, z0, uB, vB}, {x1, yt, z0, uB, vA}, {x1, yt, z1, uA, vA}});
    _quad({{x1, yb, z0, uA, vB}, {x0, yb, z0, uB, vB}, {x0, yt, z0, uB, vA}, {x1, yt, z0, uA, vA}});
    _quad({{x0, yb, z1, uA, vB}, {x1, yb, z1, uB, vB}, {x1, yt, z1, uB, vA}, {x0, yt, z1, uA, vA}});
    // The top and bottom use a square from the corner of the texture with 4, 6, 7 and 9 sixteenths
    // for ages 0 to 3.
    const float s = static_cast<float>(2 * age + 3 + (age < 2 ? 1 : 0)) / 16.0f;
    const float uT = t.u0 + s * du, vT = t.v0 + s * dv;
    _quad({{x0, yt, z1, t.u0, vT}, {x1, yt, z1, uT, vT}, {x1, yt, z0, uT, t.v0}, {x0, yt, z0, t.u0, t.v0}});
    _quad({{x0, yb, z0, t.u0, t.v0}, {x1, yb, z0, uT, t.v0}, {x1, yb, z1, uT, vT}, {x0, yb, z1, t.u0, vT}});
    // Size 0 starts the stalk plane at its axis, which is moved a quarter block towards the pod's
    // side. For data 0 the axis is at z + 0.75 and 90 degrees sends the columns on towards
    // positive z.
    switch (data & 3) {
    case 0: tessellateSpriteRectangles(x, y, z + 0.25f, t, 0, 90.0f, Vec3(0, 0, 0), false, false); break;
    case 1: tessellateSpriteRectangles(x - 0.25f, y, z, t, 0, 0.0f, Vec3(0, 0, 0), false, false); break;
    case 3: tessellateSpriteRectangles(x + 0.25f, y, z, t, 0, 180.0f, Vec3(0, 0, 0), false, false); break;
    default: tessellateSpriteRectangles(x, y, z - 0.25f, t, 0, 270.0f, Vec3(0, 0, 0), false, false); break;
    }
    return true;
}
