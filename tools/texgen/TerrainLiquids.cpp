// Liquids, fire, the portal and the crack stages.
#include "texgen/Animations.h"
#include "texgen/Noise.h"
#include "texgen/TerrainTextures.h"

#include <cmath>

namespace texgen {

namespace {

// The crack stages grow one network of cracks from the middle: stage k
// shows the first (k + 1) tenths of its segments.
std::vector<Image> cracks(uint64_t seed) {
    // One square of the crack network, in whole pixels. The list built from these is ordered by
    // growth round, which is what lets a prefix of it serve as an earlier stage.
    struct Seg {
        int x;
        int y;
    };
    std::vector<Seg> order;
    Rng rng(seed);
    struct Tip {
        float x;
        float y;
        float dx;
        float dy;
        int life;
    };
    std::vector<Tip> tips;
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 1.5708f + rng.range(-0.5f, 0.5f);
        // The four arms start from the middle about a quarter turn apart, each off by up to half a
        // radian, with nine steps of life.
        tips.push_back({7.5f, 7.5f, std::cos(a), std::sin(a), 9});
    }
    // A branch can outlive its parent, since a tip with 2 steps left spawns one with 2 / 2 + 2 =
    // 3, so the size limit is needed to bound the growth. It is tested between rounds, so the list
    // may end a little above 200.
    while (!tips.empty() && order.size() < 200) {
        std::vector<Tip> nextTips;
        for (Tip t : tips) {
            // Casting to int is in range because a tip is kept only while both coordinates lie in
            // 0 to 16, with 16 itself excluded.
            order.push_back({static_cast<int>(t.x), static_cast<int>(t.y)});
            t.x += t.dx;
            t.y += t.dy;
            const float turn = rng.range(-0.6f, 0.6f);
            // Both new components need the old direction, so they go into locals before t is
            // updated.
            const float dx = t.dx * std::cos(turn) - t.dy * std::sin(turn);
            const float dy = t.dx * std::sin(turn) + t.dy * std::cos(turn);
            t.dx = dx;
            t.dy = dy;
            if (--t.life > 0 && t.x >= 0.0f && t.y >= 0.0f && t.x < 16.0f && t.y < 16.0f) {
                nextTips.push_back(t);
                if (rng.chance(0.18f)) {
                    nextTips.push_back({t.x, t.y, -t.dy, t.dx, t.life / 2 + 2});
                }
            }
        }
        tips = std::move(nextTips);
    }
    std::vector<Image> stages;
    for (int k = 0; k < 10; ++k) {
        Image img(16, 16);
        // Multiplying before dividing keeps the fraction: 45 squares give 4 at stage 0 and all 45
        // at stage 9.
        const size_t n = order.size() * static_cast<size_t>(k + 1) / 10;
        for (size_t i = 0; i < n; ++i) {
            img.set(order[i].x, order[i].y, rgba(0x101010, 210));
        }
        // A lighter rim along each crack makes it read on dark tiles too.
        const Image lines = img;
        // The test reads the copy, so a fresh rim pixel cannot start another rim beside it.
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (lines.get(x, y).a == 0 && lines.get(x - 1, y - 1).a != 0) {
                    img.set(x, y, rgba(0xe8e8e8, 70));
                }
            }
        }
        stages.push_back(std::move(img));
    }
    return stages;
}

} // namespace

void addLiquidAndEffectTextures(uint64_t seed, EntryMap& out) {
    auto s = [&](const char* name, int v = 0) { return pictureSeed(seed, name, v); };
    out["still_water"] = {"still_water", {waterFrame(s("still_water"), false)}};
    out["flowing_water"] = {"flowing_water", {tile2x2(waterFrame(s("flowing_water"), true))}, 2};
    out["still_lava"] = {"still_lava", {lavaFrame(s("still_lava"), false)}};
    out["flowing_lava"] = {"flowing_lava", {tile2x2(lavaFrame(s("flowing_lava"), true))}, 2};
    out["fire"] = {"fire", {fireFrames(s("fire"), 1).front()}};
    out["portal"] = {"portal", {portalFrames(s("portal"), 1).front()}};
    out["destroy"] = {"destroy", cracks(s("destroy"))};
}

std::vector<AtlasEntry> terrainEntries(uint64_t seed) {
    EntryMap all;
    addGroundTextures(seed, all);
    addStoneTextures(seed, all);
    addWoodTextures(seed, all);
    addPlantTextures(seed, all);
    addObjectTextures(seed, all);
    addLiquidAndEffectTextures(seed, all);
    std::vector<AtlasEntry> entries;
    // The crack stages go first in the list, and the loop below skips them so they appear once.
    // They must already be in the map here, because at() does not create a missing entry.
    entries.push_back(all.at("destroy"));
    for (auto& [name, entry] : all) {
        if (name != "destroy") {
            entries.push_back(entry);
        }
    }
    return entries;
}

} // namespace texgen
