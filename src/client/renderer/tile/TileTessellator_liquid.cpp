/*
 * Builds the mesh of one liquid tile: a top whose corners follow the surrounding liquid, a flat
 * bottom and up to four sides. _tessellateLiquid culls faces first, then takes corner heights from
 * getLiquidHeight and, for water, biome colours whose alpha getWaterDepthAlpha raises before
 * blendCorners averages them. The top must come before the sides, because it lowers the corner
 * heights that the sides then read. Light and colour are set on the tessellator ahead of the
 * vertices they apply to.
 */
#include "client/renderer/tile/TileTessellator.h"

#include "Core/Math/SineTable.h"
#include "client/renderer/Tessellator.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/material/Material.h"
#include "world/level/tile/LiquidTile.h"
#include "world/level/tile/Tile.h"

#include <algorithm>

namespace {

// A null tile or a tile without a material counts as air, so callers can compare materials by
// address without null checks.
const Material& _materialOf(const Tile* tile) {
    return tile != nullptr && tile->material != nullptr ? *tile->material : *Material::air;
}

} // namespace

// The first index of s runs along x and the second along z. Each result averages the four samples
// that meet at its corner, so the one at (x, z + 1) uses s[0][1], s[0][2], s[1][1] and s[1][2].
std::array<Color, 4> TileTessellator::blendCorners(const std::array<std::array<Color, 3>, 3>& s) {
    const auto mean = [](const Color& a, const Color& b, const Color& c, const Color& d) {
        return Color((a.r + b.r + c.r + d.r) / 4.0f, (a.g + b.g + c.g + d.g) / 4.0f,
                     (a.b + b.b + c.b + d.b) / 4.0f, (a.a + b.a + c.a + d.a) / 4.0f);
    };
    return {mean(s[0][0], s[0][1], s[1][0], s[1][1]), mean(s[0][1], s[0][2], s[1][1], s[1][2]),
            mean(s[1][0], s[1][1], s[2][0], s[2][1]), mean(s[1][1], s[1][2], s[2][1], s[2][2])};
}

// Averages how empty the four columns around a corner are and returns one minus that. One level 0
// tile beside three non-solid tiles gives 1 - (11/9 + 3) / 14, about 0.70.
float TileTessellator::getLiquidHeight(const TilePos& corner, const Material& material) {
    float sum = 0.0f;
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        const TilePos column(corner.x - (i & 1), corner.y, corner.z - ((i >> 1) & 1));
        // The same liquid above any of the four columns fills the corner completely, so stacked
        // liquid shows no gap between its layers.
        if (&_materialOf(tileCache.getTile(column.above())) == &material) {
            return 1.0f;
        }
        const Material& there = _materialOf(tileCache.getTile(column));
        if (&there == &material) {
            const int level = noWorldLight ? guiData : tileCache.getData(column);
            const float f = static_cast<float>((level > 7 ? 0 : level) + 1) / 9.0f;
            sum += f;
            count += 1;
            // A full column weighs eleven times as much as a flowing one, which holds the surface
            // near 8/9 beside shallow neighbours.
            if (level == 0 || level > 7) {
                sum += f * 10.0f;
                count += 10;
            }
        } else if (!there.solid) {
            // A non-solid tile counts as wholly empty and pulls the corner down. A solid tile of
            // another material adds nothing, so walls leave the height alone.
            sum += 1.0f;
            count += 1;
        }
    }
    return count > 0 ? 1.0f - sum / static_cast<float>(count) : 0.0f;
}

// Walks down from the column, adding 0.05 to alpha for each null tile and nothing for water; any
// other material ends the walk. Four null tiles turn 0.5 into 0.7.
float TileTessellator::getWaterDepthAlpha(const TilePos& column, float alpha) {
    int empty = 0;
    for (int y = column.y; y > 0 && empty < 21; --y) {
        const Tile* tile = tileCache.getTile(TilePos(column.x, y, column.z));
        if (tile == nullptr) {
            ++empty;
        } else if (tile->material != Material::water) {
            break;
        }
    }
    return std::min(1.0f, alpha + 0.05f * static_cast<float>(empty));
}

bool TileTessellator::_tessellateLiquid(const Tile& tile, const TilePos& pos, uint8_t data) {
    const FaceVisibility visibility =
        FaceVisibility::compute(tileCache, tile, pos, shape, {0, 1, 2, 3, 4, 5}, noWorldLight);
    if (visibility.allCulled()) {
        return false;
    }
    const Material& material = _materialOf(&tile);
    const float x = static_cast<float>(pos.x);
    const float y = static_cast<float>(pos.y);
    const float z = static_cast<float>(pos.z);
    // Heights are asked for by corner position, so neighbouring tiles of the same material compute
    // equal values and their surfaces meet.
    float h00 = getLiquidHeight(pos, material);
    float h01 = getLiquidHeight(TilePos(pos.x, pos.y, pos.z + 1), material);
    float h11 = getLiquidHeight(TilePos(pos.x + 1, pos.y, pos.z + 1), material);
    float h10 = getLiquidHeight(TilePos(pos.x + 1, pos.y, pos.z), material);

    // Corner colours: 0 (x, z), 1 (x, z + 1), 2 (x + 1, z), 3 (x + 1, z + 1).
    std::array<Color, 4> colours{Color(1, 1, 1, 1), Color(1, 1, 1, 1), Color(1, 1, 1, 1), Color(1, 1, 1, 1)};
    if (&material == Material::water && region != nullptr && !noWorldLight) {
        std::array<std::array<Color, 3>, 3> samples;
        std::array<std::array<const Biome*, 3>, 3> biomes;
        bool same = true;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                const Biome* biome = &region->getBiome(TilePos(pos.x + dx, pos.y, pos.z + dz));
                biomes[static_cast<size_t>(dx + 1)][static_cast<size_t>(dz + 1)] = biome;
                const auto& c = biome->waterColor;
                samples[static_cast<size_t>(dx + 1)][static_cast<size_t>(dz + 1)] =
                    Color(c[0], c[1], c[2], c[3]);
                same = same && biome == biomes[0][0];
            }
        }
        // With one biome all around, a single depth walk at the centre serves all nine samples;
        // otherwise each column needs its own.
        if (same) {
            const float alpha = getWaterDepthAlpha(pos, samples[1][1].a);
            for (auto& row : samples) {
                for (Color& c : row)
                    c.a = alpha;
            }
        } else {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dz = -1; dz <= 1; ++dz) {
                    Color& c = samples[static_cast<size_t>(dx + 1)][static_cast<size_t>(dz + 1)];
                    c.a = getWaterDepthAlpha(TilePos(pos.x + dx, pos.y, pos.z + dz), c.a);
                }
            }
        }
        colours = blendCorners(samples);
    }
    const Color& c00 = colours[0];
    const Color& c01 = colours[1];
    const Color& c10 = colours[2];
    const Color& c11 = colours[3];

    bool drawn = false;
    const SineTable& sine = SineTable::instance();
    if (!visibility.isCulled(1)) {
        drawn = true;
        const TextureUVSet* texture = &tile.getTexture(1, data);
        // Values below -999 mean that there is no flow direction, which keeps texture 1 unrotated.
        // A real angle selects texture 2 and turns it.
        const float angle =
            region != nullptr ? LiquidTile::getSlopeAngle(*region, pos.x, pos.y, pos.z, material) : -1000.0f;
        if (angle > -999.0f) {
            texture = &tile.getTexture(2, data);
        }
        const TextureUVSet& t = _texture(*texture);
        // These are the same variables the side faces use below, so the side tops drop with the
        // surface and the edges stay closed.
        h00 -= 0.001f;
        h01 -= 0.001f;
        h11 -= 0.001f;
        h10 -= 0.001f;
        const float U0 = t.u0 + (t.u1 - t.u0) / 10000.0f, U1 = t.u1 - (t.u1 - t.u0) / 10000.0f;
        const float V0 = t.v0 + (t.v1 - t.v0) / 10000.0f, V1 = t.v1 - (t.v1 - t.v0) / 10000.0f;
        const float W = U1 - U0, H = V1 - V0;
        float uv[4][2];
        if (angle < -999.0f) {
            uv[0][0] = U0, uv[0][1] = V0;
            uv[1][0] = U0, uv[1][1] = V1;
            uv[2][0] = U1, uv[2][1] = V1;
            uv[3][0] = U1, uv[3][1] = V0;
        } else {
            // The texture square turns about (U1, V1). At angle 0 it spans 0.5 to 1.5 of W and H,
            // so it reads past the set's own rectangle.
            const float s = sine.sin(angle) / 2.0f;
            const float c = sine.cos(angle) / 2.0f;
            const float a = 1.0f - c;
            const float b = 1.0f + c;
            uv[0][0] = U0 + (a - s) * W, uv[0][1] = V0 + (a + s) * H;
            uv[1][0] = U0 + (a + s) * W, uv[1][1] = V0 + (b + s) * H;
            uv[2][0] = U0 + (b + s) * W, uv[2][1] = V0 + (b - s) * H;
            uv[3][0] = U0 + (b - s) * W, uv[3][1] = V0 + (a - s) * H;
        }
        const Tile* here = tileCache.getTile(pos);
        uint32_t centre = _lightAt(pos);
        if (here != nullptr && Tile::translucency[here->id] <= 0.5f) {
            centre = 0xB000B0u;
        }
        uint32_t cells[3][3];
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                const TilePos at(pos.x + dx, pos.y + 1, pos.z + dz);
                const Tile* there = tileCache.getTile(at);
                const float translucency =
                    there != nullptr ? Tile::translucency[there->id] : Tile::translucency[0];
                // A cell with translucency of at most 0.5 borrows the centre light, so its own
                // light does not enter the corner averages.
                cells[dx + 1][dz + 1] = translucency <= 0.5f ? centre : _lightAt(at);
            }
        }
        const auto cornerOf = [&cells](int r, int c) {
            // The packed values are summed whole and then divided by four: four times 0xB000B0 is
            // 0x2C002C0, which shifts back to 0xB000B0.
            return (cells[r][c] + cells[r][c + 1] + cells[r + 1][c] + cells[r + 1][c + 1]) >> 2;
        };
        const uint32_t L00 = cornerOf(0, 0), L01 = cornerOf(0, 1), L10 = cornerOf(1, 0), L11 = cornerOf(1, 1);
        // This order runs around the square and must match uv[i], hence the x + 1, z + 1 corner
        // comes third.
        const struct {
            float x, y, z;
            uint32_t light;
            const Color* colour;
        } corners[4] = {{x, y + h00, z, L00, &c00},
                        {x, y + h01, z + 1.0f, L01, &c01},
                        {x + 1.0f, y + h11, z + 1.0f, L11, &c11},
                        {x + 1.0f, y + h10, z, L10, &c10}};
        for (int i = 0; i < 4; ++i) {
            _setLight(corners[i].light);
            tessellator.color(*corners[i].colour);
            tessellator.tex(uv[i][0], uv[i][1]);
            tessellator.vertex(corners[i].x, corners[i].y, corners[i].z);
        }
    }
    if (!visibility.isCulled(0)) {
        drawn = true;
        _setLight(_lightAt(pos.below()));
        tessellator.color(c00.r * 0.5f, c00.g * 0.5f, c00.b * 0.5f, c00.a);
        renderFaceDown(tile, Vec3(x, y, z), tile.getTexture(0, data));
    }
    for (int face = 2; face < 6; ++face) {
        if (visibility.isCulled(face)) {
            continue;
        }
        drawn = true;
        const TextureUVSet& t = _texture(tile.getTexture(static_cast<int8_t>(face), data));
        const float U0 = t.u0 + (t.u1 - t.u0) / 10000.0f, U1 = t.u1 - (t.u1 - t.u0) / 10000.0f;
        const float V0 = t.v0 + (t.v1 - t.v0) / 10000.0f, V1 = t.v1 - (t.v1 - t.v0) / 10000.0f;
        const float H = V1 - V0;
        _setLight(_lightAt(pos.relative(face)));
        const float shade = face < 4 ? 0.8f : 0.6f;
        tessellator.color(c00.r * shade, c00.g * shade, c00.b * shade, c00.a);
        float v[4][3];
        // h1 and h2 are the top heights at v[0] and v[1]; the two bottom vertices reuse the same x
        // and z. Each side sits 0.001 inside the tile, off the neighbour's plane.
        float h1 = 0.0f, h2 = 0.0f;
        switch (face) {
        case 2:
            h1 = h00, h2 = h10;
            v[0][0] = x, v[0][2] = z + 0.001f, v[1][0] = x + 1.0f, v[1][2] = z + 0.001f;
            break;
        case 3:
            h1 = h11, h2 = h01;
            v[0][0] = x + 1.0f, v[0][2] = z + 0.999f, v[1][0] = x, v[1][2] = z + 0.999f;
            break;
        case 4:
            h1 = h01, h2 = h00;
            v[0][0] = x + 0.001f, v[0][2] = z + 1.0f, v[1][0] = x + 0.001f, v[1][2] = z;
            break;
        default:
            h1 = h10, h2 = h11;
            v[0][0] = x + 0.999f, v[0][2] = z, v[1][0] = x + 0.999f, v[1][2] = z + 1.0f;
            break;
        }
        v[0][1] = y + h1;
        v[1][1] = y + h2;
        v[2][0] = v[1][0], v[2][1] = y, v[2][2] = v[1][2];
        v[3][0] = v[0][0], v[3][1] = y, v[3][2] = v[0][2];
        // The texture is cropped from the top instead of squeezed: a corner height of 0.75 starts
        // a quarter of the way down.
        const float uv[4][2] = {{U0, V0 + (1.0f - h1) * H}, {U1, V0 + (1.0f - h2) * H}, {U1, V1}, {U0, V1}};
        for (int i = 0; i < 4; ++i) {
            tessellator.tex(uv[i][0], uv[i][1]);
            tessellator.vertex(v[i][0], v[i][1], v[i][2]);
        }
    }
    return drawn;
}
