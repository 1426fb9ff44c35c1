/*
 * Turns one tile at a time into quads: the dispatcher stores the tile's shape, then sends cube
 * render shapes through culling, tinting and a flat or smooth path, and other listed shapes to a
 * routine of their own. Cube faces end in one emitter, which works out positions and texture
 * coordinates from the shared shape and passes them to the tessellator. The shape, the per-face
 * texture turns, the smooth mode with its corner values and the no-world-light flag are members
 * that act as hidden arguments, so they must be set before a face is emitted. Texture turns
 * outlast a face and have to be cleared after each tile.
 */
#include "client/renderer/tile/TileTessellator.h"

#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "world/level/TileSource.h"
#include "world/level/tile/AnvilTile.h"
#include "world/level/tile/Tile.h"

#include <cmath>

namespace {

// One term of a rotated texture coordinate: the low edge plus the bound
// times the size, or the high edge minus it. Bounds: X0, X1, Y0, Y1, Z0, Z1.
struct UvTerm {
    // With a lower z bound of 0.25, bound 4 gives U0 + 0.25 * W when true and U1 - 0.25 * W when
    // false; the second form runs the texture backwards along that axis.
    bool fromLow;
    // Index into the array b of _emitFace, so the order of the bounds there and here must stay the
    // same.
    int bound;
};
struct UvVertex {
    UvTerm u;
    UvTerm v;
};
// The four vertices stand in the order in which _emitFace fills the corner positions of the same
// face.
struct RotatedFace {
    UvVertex vertices[4];
};

// Faces 0 to 5, rotations 1 to 3.
constexpr RotatedFace kRotated[18] = {
    /* face 0, rotation 1 */ {
        {{{false, 5}, {true, 0}}, {{false, 4}, {true, 0}}, {{false, 4}, {true, 1}}, {{false, 5}, {true, 1}}}},
    /* face 0, rotation 2 */
    {{{{true, 5}, {false, 0}}, {{true, 4}, {false, 0}}, {{true, 4}, {false, 1}}, {{true, 5}, {false, 1}}}},
    /* face 0, rotation 3 */
    {{{{false, 0}, {false, 5}},
      {{false, 0}, {false, 4}},
      {{false, 1}, {false, 4}},
      {{false, 1}, {false, 5}}}},
    /* face 1, rotation 1 */
    {{{{true, 5}, {false, 1}}, {{true, 4}, {false, 1}}, {{true, 4}, {false, 0}}, {{true, 5}, {false, 0}}}},
    /* face 1, rotation 2 */
    {{{{false, 5}, {true, 1}}, {{false, 4}, {true, 1}}, {{false, 4}, {true, 0}}, {{false, 5}, {true, 0}}}},
    /* face 1, rotation 3 */
    {{{{false, 1}, {false, 5}},
      {{false, 1}, {false, 4}},
      {{false, 0}, {false, 4}},
      {{false, 0}, {false, 5}}}},
    /* face 2, rotation 1 */
    {{{{false, 2}, {true, 0}}, {{false, 2}, {true, 1}}, {{false, 3}, {true, 1}}, {{false, 3}, {true, 0}}}},
    /* face 2, rotation 2 */
    {{{{true, 2}, {false, 0}}, {{true, 2}, {false, 1}}, {{true, 3}, {false, 1}}, {{true, 3}, {false, 0}}}},
    /* face 2, rotation 3 */
    {{{{false, 1}, {true, 3}}, {{false, 0}, {true, 3}}, {{false, 0}, {true, 2}}, {{false, 1}, {true, 2}}}},
    /* face 3, rotation 1 */
    {{{{true, 2}, {false, 0}}, {{true, 3}, {false, 0}}, {{true, 3}, {false, 1}}, {{true, 2}, {false, 1}}}},
    /* face 3, rotation 2 */
    {{{{false, 2}, {true, 0}}, {{false, 3}, {true, 0}}, {{false, 3}, {true, 1}}, {{false, 2}, {true, 1}}}},
    /* face 3, rotation 3 */
    {{{{false, 0}, {true, 3}}, {{false, 0}, {true, 2}}, {{false, 1}, {true, 2}}, {{false, 1}, {true, 3}}}},
    /* face 4, rotation 1 */
    {{{{true, 2}, {false, 5}}, {{true, 2}, {false, 4}}, {{true, 3}, {false, 4}}, {{true, 3}, {false, 5}}}},
    /* face 4, rotation 2 */
    {{{{false, 2}, {true, 5}}, {{false, 2}, {true, 4}}, {{false, 3}, {true, 4}}, {{false, 3}, {true, 5}}}},
    /* face 4, rotation 3 */
    {{{{false, 5}, {true, 3}}, {{false, 4}, {true, 3}}, {{false, 4}, {true, 2}}, {{false, 5}, {true, 2}}}},
    /* face 5, rotation 1 */
    {{{{false, 3}, {true, 5}}, {{false, 3}, {true, 4}}, {{false, 2}, {true, 4}}, {{false, 2}, {true, 5}}}},
    /* face 5, rotation 2 */
    {{{{true, 3}, {false, 5}}, {{true, 3}, {false, 4}}, {{true, 2}, {false, 4}}, {{true, 2}, {false, 5}}}},
    /* face 5, rotation 3 */
    {{{{false, 4}, {true, 2}}, {{false, 5}, {true, 2}}, {{false, 5}, {true, 3}}, {{false, 4}, {true, 3}}}},
};

// The corner of the smooth face each vertex of a face takes.
constexpr int kSmoothCorner[6][4] = {{1, 0, 3, 2}, {1, 0, 3, 2}, {0, 3, 2, 1},
                                     {3, 2, 1, 0}, {0, 3, 2, 1}, {2, 1, 0, 3}};

// Outward unit normals by face number: 0 and 1 are down and up, 2 and 3 the low and high z sides,
// 4 and 5 the low and high x sides.
constexpr float kNormals[6][3] = {{0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}};

} // namespace

// A null region is allowed: the cache then stays unset until setRegion, and tessellateInWorld
// takes the shape from the tile's data instead.
TileTessellator::TileTessellator(Tessellator& tessellator, TileSource* region)
    : region(region), tessellator(tessellator) {
    if (region != nullptr) {
        tileCache.reset(*region, TilePos(0, 0, 0));
    }
}

TileTessellator::~TileTessellator() = default;

// Pointer and cache change together because shapes, tints and textures are read through the region
// but light through the cache. The source is not owned and must outlive its use here.
void TileTessellator::setRegion(TileSource& source, const TilePos& origin) {
    region = &source;
    tileCache.reset(source, origin);
}

// Hashes the position to a turn from 0 to 3, so a tile gets the same turn each time its chunk is
// rebuilt. Position (0, 0, 0) hashes to 0 and gives 0; (0, 1, 0) gives h = 1, mixed = -24790992 as
// a signed value, -2 after the shift, and so 2.
int TileTessellator::randomRotation(const TilePos& pos) {
    // The arithmetic is unsigned so that negative coordinates and large products wrap; signed
    // overflow would be undefined.
    const uint32_t h = (static_cast<uint32_t>(pos.x) * 3129871u) ^
                       (static_cast<uint32_t>(pos.z) * 116129781u) ^ static_cast<uint32_t>(pos.y);
    const uint32_t mixed = h * (11u - 24791003u * h);
    return (static_cast<int32_t>(mixed) >> 24) & 3;
}

// Fixed brightness by direction, which keeps the sides of an evenly lit cube apart: the top is
// full, the bottom half, and faces 4 and 5 are a little darker than 2 and 3.
float TileTessellator::faceShade(int face) {
    switch (face) {
    case 0: return 0.5f;
    case 1: return 1.0f;
    case 2:
    case 3: return 0.8f;
    default: return 0.6f;
    }
}

// Without world light the cache is not touched, so this also works when no region was ever set.
uint32_t TileTessellator::_lightAt(const TilePos& pos) {
    return noWorldLight ? kGuiLight : tileCache.getLightColor(pos);
}

// Splits the packed light into the second texture coordinate: low 16 bits to the first component,
// high 16 to the second. 0x00F000A0 becomes 160 / 256 = 0.625 and 240 / 256 = 0.9375.
void TileTessellator::_setLight(uint32_t light) {
    if (noWorldLight) {
        return;
    }
    tessellator.tex1(static_cast<float>(light & 0xFFFFu) / 256.0f, static_cast<float>(light >> 16) / 256.0f);
}

// For a half-height slab with max.y = 0.5 the top face lies inside the cell and uses the tile's
// own light, while the bottom face at min.y = 0 uses the light of the cell below. Shapes reaching
// past the cell count as touching.
uint32_t TileTessellator::_faceLight(const TilePos& pos, int face) {
    bool touches = false;
    switch (face) {
    case 0: touches = shape.min.y <= 0.0f; break;
    case 1: touches = shape.max.y >= 1.0f; break;
    case 2: touches = shape.min.z <= 0.0f; break;
    case 3: touches = shape.max.z >= 1.0f; break;
    case 4: touches = shape.min.x <= 0.0f; break;
    default: touches = shape.max.x >= 1.0f; break;
    }
    return _lightAt(touches ? pos.relative(face) : pos);
}

const TextureUVSet& TileTessellator::_faceTexture(const Tile& tile, const TilePos& pos, int face) {
    const auto f = static_cast<int8_t>(face);
    // The cast relies on render shape 43 being used by AnvilTile alone. This branch comes first
    // and reads guiData even in the world, so guiData must hold the anvil's data while a piece is
    // drawn.
    if (anvilPiece >= 0 && tile.renderShape == 43) {
        const auto& anvil = static_cast<const AnvilTile&>(tile);
        return anvil.getTexture(f, guiData, anvilPiece);
    }
    if (noWorldLight || region == nullptr) {
        return tile.getTexture(f, guiData);
    }
    return tile.getTexture(*region, pos.x, pos.y, pos.z, f);
}

// The shape has to be stored first, since culling, face light and face positions all read it.
bool TileTessellator::tessellateInWorld(const Tile& tile, const TilePos& pos, uint8_t data) {
    if (region != nullptr) {
        AABB buffer;
        shape = tile.getVisualShape(*region, pos.x, pos.y, pos.z, buffer);
    } else {
        AABB buffer;
        shape = tile.getVisualShape(data, buffer, false);
    }
    const int renderShape = tile.renderShape;
    if (renderShape == 0 || renderShape == 67 || renderShape == 31) {
        // A cube hidden on every side emits nothing: done before its light,
        // colour and textures are looked up.
        const FaceVisibility visibility = _cubeVisibility(tile, pos);
        if (visibility.allCulled()) {
            return false;
        }
        _setLight(_lightAt(pos));
        // Set after the culling return on purpose of order: the turns are cleared at the end of
        // the flat path, so setting them before an early return would leave them to the next tile.
        if (renderShape == 31) {
            _setPillarRotation(data);
        }
        return _tessellateCube(tile, pos, visibility);
    }
    // The other shapes start with the light of their own cell; a routine that wants light per face
    // has to set it again.
    _setLight(_lightAt(pos));
    // Render shapes without a case emit nothing and report false. 40 and 66 share one routine and
    // differ in whether the plant is built from sprite rectangles.
    switch (renderShape) {
    case 1: return _tessellateCross(tile, pos, data);
    case 65: return _tessellateSpriteCrossInWorld(tile, pos, data);
    case 40: return _tessellateDoublePlant(tile, pos, data, false);
    case 66: return _tessellateDoublePlant(tile, pos, data, true);
    case 2: return _tessellateTorchInWorld(tile, pos, data);
    case 3: return _tessellateFire(tile, pos);
    case 4: return _tessellateLiquid(tile, pos, data);
    case 6: return _tessellateRow(tile, pos, data);
    case 7: return _tessellateDoor(tile, pos);
    case 8: return _tessellateLadder(tile, pos, data);
    case 9: return _tessellateRail(tile, pos, data);
    case 10: return _tessellateStairs(tile, pos);
    case 11: return _tessellateFence(tile, pos);
    case 13: return _tessellateCactus(tile, pos);
    case 14: return _tessellateBed(tile, pos, data);
    case 18: return _tessellateThinFence(tile, pos, data);
    case 19: return _tessellateStem(tile, pos, data);
    case 20: return _tessellateVine(tile, pos, data);
    case 21: return _tessellateFenceGate(tile, pos, data);
    case 23: return _tessellateLilypad(tile, pos);
    case 25: return _tessellateBrewingStand(tile, pos, data);
    case 26: return _tessellateEndPortalFrame(tile, pos, data);
    case 28: return _tessellateCocoa(tile, pos, data);
    case 32: return _tessellateWall(tile, pos);
    case 42: return _tessellateFlowerPot(tile, pos);
    case 43: return _tessellateAnvil(tile, pos, data, true);
    case 68: return _tessellateTopSnow(tile, pos, data);
    default: return false;
    }
}

// The axis is in bits 2 and 3. Data 6 gives axis 1 and turns faces 0 to 3; data 9 gives axis 2 and
// turns faces 4 and 5. Axis 0 and 3 leave the turns as they are.
void TileTessellator::_setPillarRotation(uint8_t data) {
    const int axis = (data >> 2) & 3;
    if (axis == 1) {
        uvRotation[0] = uvRotation[1] = uvRotation[2] = uvRotation[3] = 1;
    } else if (axis == 2) {
        uvRotation[4] = uvRotation[5] = 1;
    }
}

FaceVisibility TileTessellator::_cubeVisibility(const Tile& tile, const TilePos& pos) {
    return FaceVisibility::computeCube(tileCache, tile, pos, shape, noWorldLight);
}

// Uses whatever `shape` holds at the call and does not ask the tile for it, so a caller sets the
// bounds first.
bool TileTessellator::tessellateBlockInWorld(const Tile& tile, const TilePos& pos) {
    return _tessellateCube(tile, pos, _cubeVisibility(tile, pos));
}

bool TileTessellator::_tessellateCube(const Tile& tile, const TilePos& pos, FaceVisibility visibility) {
    int color = -1;
    if (region != nullptr && !noWorldLight) {
        color = tile.getColor(*region, pos.x, pos.y, pos.z);
    } else {
        color = tile.getColor(guiData);
    }
    // The packed tint has alpha in the top byte, then red, green and blue: 0xFF80C040 becomes
    // about 0.5, 0.75, 0.25 with alpha 1.
    const auto bits = static_cast<uint32_t>(color);
    const Color tint(static_cast<float>(bits >> 16 & 0xFF) / 255.0f,
                     static_cast<float>(bits >> 8 & 0xFF) / 255.0f, static_cast<float>(bits & 0xFF) / 255.0f,
                     static_cast<float>(bits >> 24 & 0xFF) / 255.0f);
    // Any one of these conditions selects flat lighting: no world to sample, the setting turned
    // off, a tile that gives light itself, or one that lets nearly all light through.
    if (noWorldLight || !smoothLighting || Tile::lightEmission[tile.id] != 0 ||
        Tile::translucency[tile.id] >= 0.9f) {
        return _tessellateBlockFlat(tile, pos, tint, visibility);
    }
    return _tessellateBlockSmooth(tile, pos, tint, visibility);
}

bool TileTessellator::_tessellateBlockFlat(const Tile& tile, const TilePos& pos, const Color& color,
                                           FaceVisibility visibility) {
    // Left on from an earlier smooth tile, this flag would make _emitFace replace the colour and
    // light set below with stale corner values.
    smoothMode = false;
    const bool emits = Tile::lightEmission[tile.id] != 0;
    const Vec3 base(static_cast<float>(pos.x), static_cast<float>(pos.y), static_cast<float>(pos.z));
    bool drawn = false;
    for (int face = 0; face < 6; ++face) {
        if (visibility.isCulled(face)) {
            continue;
        }
        // Light and colour are set once per face and hold for its four vertices, so both must come
        // before renderFace. A tile that emits light skips the directional shade.
        _setLight(_faceLight(pos, face));
        const float shade = emits ? 1.0f : faceShade(face);
        tessellator.color(shade * color.r, shade * color.g, shade * color.b, color.a);
        renderFace(face, tile, base, _faceTexture(tile, pos, face));
        drawn = true;
    }
    // _emitFace stores position-dependent turns here and skips faces whose turn is already
    // non-zero. Without the reset, the next tile would inherit this tile's turns.
    uvRotation.fill(0);
    return drawn;
}

void TileTessellator::renderFaceDown(const Tile& tile, const Vec3& pos, const TextureUVSet& texture) {
    _emitFace(0, tile, pos, texture);
}
void TileTessellator::renderFaceUp(const Tile& tile, const Vec3& pos, const TextureUVSet& texture) {
    _emitFace(1, tile, pos, texture);
}
void TileTessellator::renderFaceNorth(const Tile& tile, const Vec3& pos, const TextureUVSet& texture) {
    _emitFace(2, tile, pos, texture);
}
void TileTessellator::renderFaceSouth(const Tile& tile, const Vec3& pos, const TextureUVSet& texture) {
    _emitFace(3, tile, pos, texture);
}
void TileTessellator::renderFaceWest(const Tile& tile, const Vec3& pos, const TextureUVSet& texture) {
    _emitFace(4, tile, pos, texture);
}
void TileTessellator::renderFaceEast(const Tile& tile, const Vec3& pos, const TextureUVSet& texture) {
    _emitFace(5, tile, pos, texture);
}
// The face must be 0 to 5, because it indexes the turn and normal tables unchecked.
void TileTessellator::renderFace(int face, const Tile& tile, const Vec3& pos, const TextureUVSet& texture) {
    _emitFace(face, tile, pos, texture);
}

// Builds one quad in steps: pick the texture, settle the turn, place the corners, map the
// coordinates, submit. Colour and light come from the caller, or from the corner arrays in smooth
// mode.
void TileTessellator::_emitFace(int face, const Tile& tile, const Vec3& pos, const TextureUVSet& given) {
    const TextureUVSet& t = _texture(given);
    // The edges move inwards by a ten-thousandth of the span so that sampling at a border does not
    // pick up the neighbouring texture. A span from 0.25 to 0.5 becomes 0.250025 to 0.499975.
    const float U0 = t.u0 + (t.u1 - t.u0) / 10000.0f;
    const float U1 = t.u1 - (t.u1 - t.u0) / 10000.0f;
    const float V0 = t.v0 + (t.v1 - t.v0) / 10000.0f;
    const float V1 = t.v1 - (t.v1 - t.v0) / 10000.0f;
    const float W = U1 - U0;
    const float H = V1 - V0;
    // A turn already set, such as a pillar's, wins over the hashed one. The position is floored
    // rather than truncated, so -0.5 belongs to cell -1 and not to cell 0.
    if ((tile.isotropicFaces >> face & 1) != 0 && uvRotation[static_cast<size_t>(face)] == 0) {
        uvRotation[static_cast<size_t>(face)] = randomRotation(
            TilePos(static_cast<int32_t>(std::floor(pos.x)), static_cast<int32_t>(std::floor(pos.y)),
                    static_cast<int32_t>(std::floor(pos.z))));
    }
    if (emitNormals) {
        tessellator.normal(kNormals[face][0], kNormals[face][1], kNormals[face][2]);
    }
    // Bounds stay relative to the cell for texturing, while the sums below add the base position
    // for the vertices.
    const float b[6] = {shape.min.x, shape.max.x, shape.min.y, shape.max.y, shape.min.z, shape.max.z};
    const float x0 = pos.x + b[0], x1 = pos.x + b[1];
    const float y0 = pos.y + b[2], y1 = pos.y + b[3];
    const float z0 = pos.z + b[4], z1 = pos.z + b[5];
    float p[4][3];
    // Corners run counter-clockwise seen from outside. The coordinate arrays below, kRotated and
    // kSmoothCorner all follow this vertex order, so a change here has to be made in each of them.
    switch (face) {
    case 0:
        p[0][0] = x0, p[0][1] = y0, p[0][2] = z1;
        p[1][0] = x0, p[1][1] = y0, p[1][2] = z0;
        p[2][0] = x1, p[2][1] = y0, p[2][2] = z0;
        p[3][0] = x1, p[3][1] = y0, p[3][2] = z1;
        break;
    case 1:
        p[0][0] = x1, p[0][1] = y1, p[0][2] = z1;
        p[1][0] = x1, p[1][1] = y1, p[1][2] = z0;
        p[2][0] = x0, p[2][1] = y1, p[2][2] = z0;
        p[3][0] = x0, p[3][1] = y1, p[3][2] = z1;
        break;
    case 2:
        p[0][0] = x0, p[0][1] = y1, p[0][2] = z0;
        p[1][0] = x1, p[1][1] = y1, p[1][2] = z0;
        p[2][0] = x1, p[2][1] = y0, p[2][2] = z0;
        p[3][0] = x0, p[3][1] = y0, p[3][2] = z0;
        break;
    case 3:
        p[0][0] = x0, p[0][1] = y1, p[0][2] = z1;
        p[1][0] = x0, p[1][1] = y0, p[1][2] = z1;
        p[2][0] = x1, p[2][1] = y0, p[2][2] = z1;
        p[3][0] = x1, p[3][1] = y1, p[3][2] = z1;
        break;
    case 4:
        p[0][0] = x0, p[0][1] = y1, p[0][2] = z1;
        p[1][0] = x0, p[1][1] = y1, p[1][2] = z0;
        p[2][0] = x0, p[2][1] = y0, p[2][2] = z0;
        p[3][0] = x0, p[3][1] = y0, p[3][2] = z1;
        break;
    default:
        p[0][0] = x1, p[0][1] = y0, p[0][2] = z1;
        p[1][0] = x1, p[1][1] = y0, p[1][2] = z0;
        p[2][0] = x1, p[2][1] = y1, p[2][2] = z0;
        p[3][0] = x1, p[3][1] = y1, p[3][2] = z1;
        break;
    }
    float uv[4][2];
    const int rotation = uvRotation[static_cast<size_t>(face)] & 3;
    if (rotation == 0) {
        // A bound outside the cell would map beyond the texture's rectangle, for example to U0 -
        // 0.125 * W. That axis then uses the full width or height of the texture at both ends.
        const bool outX = b[0] < 0.0f || b[1] > 1.0f;
        const bool outY = b[2] < 0.0f || b[3] > 1.0f;
        const bool outZ = b[4] < 0.0f || b[5] > 1.0f;
        // Low and high bounds mapped, with the fallback to the inset edges.
        const float uX0 = outX ? U0 : U0 + b[0] * W, uX1 = outX ? U1 : U0 + b[1] * W;
        const float uZ0 = outZ ? U0 : U0 + b[4] * W, uZ1 = outZ ? U1 : U0 + b[5] * W;
        const float vZ0 = outZ ? V0 : V0 + b[4] * H, vZ1 = outZ ? V1 : V0 + b[5] * H;
        // Texture v grows downwards while y grows upwards, so the y bounds are taken from V1. A
        // slab with max.y = 0.5 gets vY1 = V1 - 0.5 * H and shows the lower half of the texture.
        const float vY0 = outY ? V1 : V1 - b[2] * H, vY1 = outY ? V0 : V1 - b[3] * H;
        switch (face) {
        case 0:
        case 1: {
            // u follows x on both faces; the order flips because face 0 starts at the low x corner
            // and face 1 at the high one.
            const float u[4] = {face == 0 ? uX0 : uX1, face == 0 ? uX0 : uX1, face == 0 ? uX1 : uX0,
                                face == 0 ? uX1 : uX0};
            const float v[4] = {vZ1, vZ0, vZ0, vZ1};
            for (int i = 0; i < 4; ++i)
                uv[i][0] = u[i], uv[i][1] = v[i];
            break;
        }
        case 2: {
            // The low x corner takes the high u: seen from outside, x runs from right to left on
            // this face. Face 5 swaps its z values for the same reason.
            const float u[4] = {uX1, uX0, uX0, uX1};
            const float v[4] = {vY1, vY1, vY0, vY0};
            for (int i = 0; i < 4; ++i)
                uv[i][0] = u[i], uv[i][1] = v[i];
            break;
        }
        case 3: {
            const float u[4] = {uX0, uX0, uX1, uX1};
            const float v[4] = {vY1, vY0, vY0, vY1};
            for (int i = 0; i < 4; ++i)
                uv[i][0] = u[i], uv[i][1] = v[i];
            break;
        }
        case 4: {
            const float u[4] = {uZ1, uZ0, uZ0, uZ1};
            const float v[4] = {vY1, vY1, vY0, vY0};
            for (int i = 0; i < 4; ++i)
                uv[i][0] = u[i], uv[i][1] = v[i];
            break;
        }
        default: {
            const float u[4] = {uZ0, uZ1, uZ1, uZ0};
            const float v[4] = {vY0, vY0, vY1, vY1};
            for (int i = 0; i < 4; ++i)
                uv[i][0] = u[i], uv[i][1] = v[i];
            break;
        }
        }
    } else {
        // Rotation 0 has no row, hence the minus one: face 2 with rotation 3 reads row 8. On face
        // 1 with rotation 1, a full cube's first vertex gets (U1, V0) where the unturned face has
        // (U1, V1), a quarter turn.
        const RotatedFace& rotated = kRotated[face * 3 + rotation - 1];
        for (int i = 0; i < 4; ++i) {
            const UvTerm& u = rotated.vertices[i].u;
            const UvTerm& v = rotated.vertices[i].v;
            uv[i][0] = u.fromLow ? U0 + b[u.bound] * W : U1 - b[u.bound] * W;
            uv[i][1] = v.fromLow ? V0 + b[v.bound] * H : V1 - b[v.bound] * H;
        }
    }
    for (int i = 0; i < 4; ++i) {
        // Smooth faces change colour and light at each vertex, before the vertex is submitted; the
        // corner arrays must already be filled for this face.
        if (smoothMode) {
            const int corner = kSmoothCorner[face][i];
            tessellator.color(cornerColor[static_cast<size_t>(corner)]);
            _setLight(cornerLight[static_cast<size_t>(corner)]);
        }
        tessellator.tex(uv[i][0], uv[i][1]);
        tessellator.vertex(p[i][0], p[i][1], p[i][2]);
    }
}

// Each row is x, y, z, u, v in final coordinates. Shape, fixed texture and normals are not
// applied, and the row order is the winding.
void TileTessellator::_quad(const float (&corners)[4][5]) {
    for (const auto& c : corners) {
        tessellator.tex(c[3], c[4]);
        tessellator.vertex(c[0], c[1], c[2]);
    }
}
