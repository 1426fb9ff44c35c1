/*
 * Draws a block with light and shade that vary across each face. For every face left after
 * culling, values for its four corners are averaged from the tiles around it into cornerLight and
 * cornerColor; renderFace follows at once, because the next face overwrites those members. Faces
 * are numbered as in _flush: 0 and 1 along y, 2 and 3 along z, 4 and 5 along x, the lower side
 * first.
 */
#include "client/renderer/tile/TileTessellator.h"

#include "client/renderer/Tessellator.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

namespace {

struct Offset {
    int8_t x, y, z;
};

// Per face, the four edge neighbours and the four diagonal ones in the
// plane of the face; corner i lies between edge i and edge i + 1.
constexpr Offset kEdges[6][4] = {
    {{0, 0, -1}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}},
    {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}},
    {{0, 1, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, -1}}, {{0, 1, 0}, {0, 0, -1}, {0, -1, 0}, {0, 0, 1}},
};
// Rows and columns must stay in step with kEdges; the column is also the index into cornerLight
// and cornerColor.
constexpr Offset kCorners[6][4] = {
    {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {{1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {-1, 0, -1}},
    {{-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}}, {{1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}},
    {{0, 1, 1}, {0, -1, 1}, {0, -1, -1}, {0, 1, -1}}, {{0, 1, -1}, {0, -1, -1}, {0, -1, 1}, {0, 1, 1}},
};

TilePos _moved(const TilePos& pos, const Offset& offset) {
    return {pos.x + offset.x, pos.y + offset.y, pos.z + offset.z};
}

// A null tile counts as open and gives 1.0. Leaves darken whatever their solid flag says.
float _shadeOf(const Tile* tile) {
    return tile != nullptr && (Tile::solid[tile->id] != 0 || tile->tileKind == kTileKindLeaves) ? 0.2f : 1.0f;
}

// True when the shape reaches the cell's boundary on that side or passes it; a max.y of 0.5 is not
// flush on face 1.
bool _flush(const AABB& shape, int face) {
    switch (face) {
    case 0: return shape.min.y <= 0.0f;
    case 1: return shape.max.y >= 1.0f;
    case 2: return shape.min.z <= 0.0f;
    case 3: return shape.max.z >= 1.0f;
    case 4: return shape.min.x <= 0.0f;
    default: return shape.max.x >= 1.0f;
    }
}

} // namespace

bool TileTessellator::_tessellateBlockSmooth(const Tile& tile, const TilePos& pos, const Color& color,
                                             FaceVisibility visibility) {
    smoothMode = true;
    const Tile* here = tileCache.getTile(pos);
    // Judged by the tile stored at pos, not by the tile argument. With no tile or material known,
    // the alpha is kept.
    const bool keepAlpha =
        here == nullptr || here->material == nullptr || here->material->translucency != 0.0f;
    const Vec3 base(static_cast<float>(pos.x), static_cast<float>(pos.y), static_cast<float>(pos.z));
    bool drawn = false;
    for (int face = 0; face < 6; ++face) {
        if (visibility.isCulled(face)) {
            continue;
        }
        _computeSmoothFace(tile, pos, color, face, _flush(shape, face), keepAlpha);
        renderFace(face, tile, base, _faceTexture(tile, pos, face));
        drawn = true;
    }
    smoothMode = false;
    uvRotation.fill(0);
    return drawn;
}

void TileTessellator::_computeSmoothFace(const Tile& tile, const TilePos& pos, const Color& color, int face,
                                         bool flush, bool keepAlpha) {
    TilePos plane = pos;
    // A flush face samples the layer in front of it, an inset one the block's own layer. The
    // bottom face at y 0 also stays in its own layer, as the one below would be y -1.
    if (flush && (face != 0 || pos.y >= 1)) {
        plane = pos.relative(face);
    }
    // Every position read lies within two tiles of pos: inside the cache's
    // box its entries are found by their steps from pos's.
    const int32_t base = tileCache.innerIndex(pos, 2);
    const auto entry = [&](const TilePos& at) {
        return base + (at.x - pos.x) * RegionTileCache::kStepX + (at.y - pos.y) * RegionTileCache::kStepY +
               (at.z - pos.z) * RegionTileCache::kStepZ;
    };
    const auto tileAt = [&](const TilePos& at) {
        return base >= 0 ? tileCache.tileAt(entry(at), at) : tileCache.getTile(at);
    };
    const auto lightAt = [&](const TilePos& at) {
        return base >= 0 ? tileCache.lightAt(entry(at), at) : tileCache.getLightColor(at);
    };
    uint32_t E[4];
    float S[4];
    bool edgeSolid[4];
    for (int i = 0; i < 4; ++i) {
        const TilePos at = _moved(plane, kEdges[face][i]);
        E[i] = lightAt(at);
        const Tile* there = tileAt(at);
        S[i] = _shadeOf(there);
        edgeSolid[i] = there != nullptr && Tile::solid[there->id] != 0;
    }
    uint32_t K[4];
    float KS[4];
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) & 3;
        // Two solid edges hide the diagonal between them, so it is not read and edge j stands in
        // for it.
        if (edgeSolid[i] && edgeSolid[j]) {
            K[i] = E[j];
            KS[i] = S[j];
        } else {
            const TilePos at = _moved(plane, kCorners[face][i]);
            K[i] = lightAt(at);
            KS[i] = _shadeOf(tileAt(at));
        }
    }
    const Tile* here = tileAt(pos);
    const bool solidHere = here != nullptr && Tile::solid[here->id] != 0;
    const TilePos facing = pos.relative(face);
    // Behind a flush face of a solid block the light comes from the cell in front; otherwise the
    // block's own cell supplies it.
    const uint32_t C = lightAt(flush && solidHere ? facing : pos);
    const float CS = _shadeOf(tileAt(facing));
    // A light of 0 would drag the average down, so the centre's replaces it. This runs after the
    // corners are filled, so a 0 copied from an edge is replaced as well.
    const auto orCentre = [C](uint32_t value) { return value == 0 ? C : value; };
    for (uint32_t& value : E)
        value = orCentre(value);
    for (uint32_t& value : K)
        value = orCentre(value);
    // Two 8-bit channels, at bits 0 and 16, are averaged in one sum. The gap between them holds
    // the carries, and the mask drops the bits shifted down from the upper one: F0, F0, E0 and E0
    // give E8.
    cornerLight[0] = ((E[0] + K[0] + E[1] + C) >> 2) & 0xFF00FFu;
    cornerLight[1] = ((K[1] + E[1] + E[2] + C) >> 2) & 0xFF00FFu;
    cornerLight[2] = ((E[2] + K[2] + E[3] + C) >> 2) & 0xFF00FFu;
    cornerLight[3] = ((E[3] + K[3] + E[0] + C) >> 2) & 0xFF00FFu;
    // With both edges solid and the facing tile open, a corner gets (0.2 + 1.0 + 0.2 + 0.2) / 4 =
    // 0.4; with one solid edge and the rest open, 0.8.
    const float B[4] = {(S[0] + CS + S[1] + KS[0]) / 4.0f, (S[1] + CS + S[2] + KS[1]) / 4.0f,
                        (S[2] + CS + S[3] + KS[2]) / 4.0f, (S[3] + CS + S[0] + KS[3]) / 4.0f};
    const bool tint = !(face == 0 && &tile == Tile::grass);
    const bool seasonTinted = tile.usesSeasonColorMap();
    const float shade = faceShade(face);
    for (int i = 0; i < 4; ++i) {
        const float v = shade * B[i];
        Color& out = cornerColor[static_cast<size_t>(i)];
        // Here the channels are not a plain colour: red and green pass through unshaded, blue is
        // the tint flag and alpha carries the shade.
        if (seasonTinted) {
            out = Color(color.r, color.g, tint ? 1.0f : 0.0f, v);
        } else if (tint) {
            out = Color(v * color.r, v * color.g, v * color.b, color.a);
        } else {
            out = Color(v, v, v, 1.0f);
        }
        if (!keepAlpha) {
            out.a = v;
        }
    }
}
