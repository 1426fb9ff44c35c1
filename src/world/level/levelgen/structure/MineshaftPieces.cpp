/*
 * Lays out and carves the pieces of a mineshaft: a room, corridors, crossings and stairs. During
 * layout a piece's addChildren asks MineshaftLayout for a new piece at an exit; that piece is
 * tested against the list, appended and grown in turn before the caller goes on. Later postProcess
 * writes a piece's tiles within a given chunk box, and gives up if the piece touches liquid there.
 * Layout and building both draw from the Random passed in, so the order and number of draws are
 * part of the result.
 */
#include "world/level/levelgen/structure/MineshaftPieces.h"

#include "nbt/CompoundTag.h"
#include "nbt/IntArrayTag.h"
#include "nbt/ListTag.h"
#include "util/Random.h"
#include "world/level/BaseMobSpawner.h"
#include "world/level/LightLayer.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr TileID kAir = 0;
constexpr TileID kDirt = 3;
constexpr TileID kCobweb = 30;
constexpr TileID kTorch = 50;
constexpr TileID kMobSpawner = 52;
constexpr TileID kRail = 66;
constexpr FullTile kAirTile{0, 0};
constexpr EntityType kCaveSpider = 2856;
// A request at depth 8 is still served and makes a piece of depth 9, whose own requests are then
// refused.
constexpr int32_t kMaxDepth = 8;
// Measured along x and z from the minimum corner of the start piece to the foot of the new piece,
// so a box may extend further than this.
constexpr int32_t kMaxReach = 80;

// Gives 0 to n - 1 from one raw 32-bit number. n must be positive, since it is the divisor.
int32_t _draw(Random& random, int32_t n) {
    return static_cast<int32_t>(random._genRandInt32() % static_cast<uint32_t>(n));
}

int _sky(TileSource& source, const TilePos& pos) {
    return source.getBrightness(LightLayer::Sky, pos.x, pos.y, pos.z);
}

// The sky light one tile above the world position of local (x, y, z).
int _skyAbove(const StructurePiece& piece, TileSource& source, int x, int y, int z) {
    const TilePos p = piece.getWorldPos(x, y, z);
    return _sky(source, TilePos(p.x, p.y + 1, p.z));
}

// The vector must hold at least six values, in the order in which the room saves them.
BoundingBox _box(const std::vector<int32_t>& v) {
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

} // namespace

// Room

MineshaftRoom::MineshaftRoom(const MineshaftData& data, Random& random, int32_t x, int32_t z)
    : MineshaftPiece(data, 0) {
    const int32_t a = _draw(random, 6);
    const int32_t b = _draw(random, 6);
    const int32_t c = _draw(random, 6);
    // The spans are 8 to 13 along x and z and 5 to 10 in height. The first draw sizes z and the
    // last sizes x, so exchanging them would turn the room's shape.
    boundingBox = {x, 50, z, x + 7 + c, 54 + b, z + 7 + a};
}

void MineshaftRoom::addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) {
    // A draw above the branch chance leaves the room without children, and so the mineshaft
    // without further pieces.
    if (random.nextFloat() > data.branchChance) {
        return;
    }
    const int32_t depth = buildDepth;
    // A room from 50 to 54 gives 1, so its exits start at y 51. The lower bound of 1 also keeps
    // the draw from dividing by zero.
    const int32_t heightSpace = std::max(1, boundingBox.y1 - boundingBox.y0 - 3);
    const BoundingBox& b = boundingBox;
    const int32_t xSpan = b.getXSpan();
    const int32_t zSpan = b.getZSpan();
    // Walks along one wall trying exits. `foot` turns a distance along the wall into a start tile
    // just outside the room, and `entrance` turns the child's box into the slab to be opened
    // inside that wall.
    const auto side = [&](int32_t span, auto foot, int32_t direction, auto entrance) {
        for (int32_t pos = 0; pos < span; pos += 4) {
            // The random advance comes on top of the loop's step of 4. With span 10, a draw of 2
            // tries an exit at 2; the next pass starts at 6, and a draw of 5 gives 11, where 3
            // tiles no longer fit and the wall is finished.
            pos += _draw(random, span);
            if (pos + 3 > span) {
                break;
            }
            const int32_t y = b.y0 + 1 + _draw(random, heightSpace);
            const TilePos f = foot(pos, y);
            // The child comes back with its whole subtree already in `pieces`, so later exits have
            // to find room around that subtree. A refused exit records no entrance.
            if (StructurePiece* child = MineshaftLayout::addRandomPiece(*this, *startPiece, pieces, random,
                                                                        f.x, f.y, f.z, direction, depth)) {
                entrances.push_back(entrance(child->boundingBox));
            }
        }
    };
    // Walls are handled north, south, west, east. An early wall's subtree can take the space of a
    // later one, so this order shapes the layout.
    side(
        xSpan, [&](int32_t pos, int32_t y) { return TilePos(b.x0 + pos, y, b.z0 - 1); }, 2,
        [&](const BoundingBox& c) { return BoundingBox{c.x0, c.y0, b.z0, c.x1, c.y1, b.z0 + 1}; });
    side(
        xSpan, [&](int32_t pos, int32_t y) { return TilePos(b.x0 + pos, y, b.z1 + 1); }, 0,
        [&](const BoundingBox& c) { return BoundingBox{c.x0, c.y0, b.z1 - 1, c.x1, c.y1, b.z1}; });
    side(
        zSpan, [&](int32_t pos, int32_t y) { return TilePos(b.x0 - 1, y, b.z0 + pos); }, 1,
        [&](const BoundingBox& c) { return BoundingBox{b.x0, c.y0, c.z0, b.x0 + 1, c.y1, c.z1}; });
    side(
        zSpan, [&](int32_t pos, int32_t y) { return TilePos(b.x1 + 1, y, b.z0 + pos); }, 3,
        [&](const BoundingBox& c) { return BoundingBox{b.x1 - 1, c.y0, c.z0, b.x1, c.y1, c.z1}; });
}

bool MineshaftRoom::postProcess(TileSource& source, Random&, const BoundingBox& chunkBox) {
    if (touchesLiquid(source, chunkBox)) {
        return false;
    }
    const BoundingBox& b = boundingBox;
    // The room sets no orientation and passes world coordinates to generateBox, unlike the
    // corridor and the stairs, which pass local ones.
    generateBox(source, chunkBox, b.x0, b.y0, b.z0, b.x1, b.y0, b.z1, FullTile(kDirt, 0), kAirTile, true);
    generateBox(source, chunkBox, b.x0, b.y0 + 1, b.z0, b.x1, std::min(b.y0 + 3, b.y1), b.z1, kAirTile,
                kAirTile, false);
    for (const BoundingBox& e : entrances) {
        // Opens just the top three layers of the child's range. Stairs reach five tiles below
        // their foot, so for them these layers are the doorway and not the descent.
        generateBox(source, chunkBox, e.x0, e.y1 - 2, e.z0, e.x1, e.y1, e.z1, kAirTile, kAirTile, false);
    }
    // The dome begins at y0 + 4, directly above the layers cleared as a plain box.
    fillDome(source, chunkBox, b.x0, b.y0 + 4, b.z0, b.x1, b.y1, b.z1, kAir);
    return true;
}

void MineshaftRoom::addAdditionalSaveData(CompoundTag& tag) const {
    auto list = std::make_unique<ListTag>();
    for (const BoundingBox& e : entrances) {
        list->add(std::make_unique<IntArrayTag>(std::vector<int32_t>{e.x0, e.y0, e.z0, e.x1, e.y1, e.z1}));
    }
    tag.put("Entrances", std::move(list));
}

void MineshaftRoom::readAdditionalSaveData(const CompoundTag& tag) {
    // A missing list or one of another type leaves the entrances as they are. Entries that are not
    // arrays of exactly six integers are skipped, which _box relies on.
    const Tag* list = tag.get("Entrances");
    if (list == nullptr || list->getId() != Tag::List) {
        return;
    }
    const auto& entries = static_cast<const ListTag&>(*list);
    for (int32_t i = 0; i < entries.size(); ++i) {
        const Tag* entry = entries.get(i);
        if (entry != nullptr && entry->getId() == Tag::IntArray &&
            static_cast<const IntArrayTag*>(entry)->data.size() == 6) {
            entrances.push_back(_box(static_cast<const IntArrayTag*>(entry)->data));
        }
    }
}

// Corridor

MineshaftCorridor::MineshaftCorridor(const MineshaftData& data, int32_t depth, Random& random,
                                     const BoundingBox& box, int32_t direction)
    : MineshaftPiece(data, depth) {
    orientation = direction;
    boundingBox = box;
    // A corridor with rails never has spiders, and it also skips the second draw. That draw is
    // made before the height is tested, so a corridor's height does not change how many numbers it
    // uses. The height is the one at layout, before the start moves its pieces.
    withRails = _draw(random, 3) == 0;
    if (!withRails) {
        withSpiders = _draw(random, 23) == 0 && box.y1 < 50;
    }
    // A section is five tiles long, so a corridor of 15 tiles has 3.
    sectionCount = (direction == 1 || direction == 3 ? box.getXSpan() : box.getZSpan()) / 5;
}

bool MineshaftCorridor::findBox(const StructurePieceList& pieces, Random& random, int32_t x, int32_t y,
                                int32_t z, int32_t direction, BoundingBox& box) {
    // Starts with 2 to 4 sections and drops one after each collision: a draw of 2 tries 20 tiles,
    // then 15, 10 and 5. On failure `box` still holds the last attempt, so it means something only
    // when true is returned.
    for (int32_t length = 2 + _draw(random, 3); length > 0; --length) {
        const int32_t l = length * 5;
        switch (direction) {
        // The foot stays at the near end and the box extends away from it, towards lower
        // coordinates for directions 1 and 2.
        case 0: box = {x, y, z, x + 2, y + 2, z + l - 1}; break;
        case 1: box = {x - l + 1, y, z, x, y + 2, z + 2}; break;
        case 2: box = {x, y, z - l + 1, x + 2, y + 2, z}; break;
        case 3: box = {x, y, z, x + l - 1, y + 2, z + 2}; break;
        default: box = {x, y, z, x, y + 2, z}; break;
        }
        if (StructurePiece::findIntersectingPiece(pieces, box) == nullptr) {
            return true;
        }
    }
    return false;
}

void MineshaftCorridor::addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) {
    const int32_t depth = buildDepth;
    const BoundingBox b = boundingBox;
    // Both numbers are drawn before the exit is chosen. 0 and 1 continue straight on, 2 and 3 turn
    // to one side, and the exit's floor lies from one below to one above this corridor's.
    const int32_t e = _draw(random, 4);
    const int32_t y = b.y0 - 1 + _draw(random, 3);
    const auto add = [&](int32_t x, int32_t yy, int32_t z, int32_t direction, int32_t d) {
        MineshaftLayout::addRandomPiece(*this, *startPiece, pieces, random, x, yy, z, direction, d);
    };
    switch (orientation) {
    case 0:
        // In directions 0 and 3 the far end is the maximum side, so a turn starts 3 tiles back
        // from it; in 1 and 2 the far end is the minimum side and the turn starts right on it.
        e <= 1   ? add(b.x0, y, b.z1 + 1, 0, depth)
        : e == 2 ? add(b.x0 - 1, y, b.z1 - 3, 1, depth)
                 : add(b.x1 + 1, y, b.z1 - 3, 3, depth);
        break;
    case 1:
        e <= 1   ? add(b.x0 - 1, y, b.z0, 1, depth)
        : e == 2 ? add(b.x0, y, b.z0 - 1, 2, depth)
                 : add(b.x0, y, b.z1 + 1, 0, depth);
        break;
    case 2:
        e <= 1   ? add(b.x0, y, b.z0 - 1, 2, depth)
        : e == 2 ? add(b.x0 - 1, y, b.z0, 1, depth)
                 : add(b.x1 + 1, y, b.z0, 3, depth);
        break;
    case 3:
        e <= 1   ? add(b.x1 + 1, y, b.z0, 3, depth)
        : e == 2 ? add(b.x1 - 3, y, b.z0 - 1, 2, depth)
                 : add(b.x1 - 3, y, b.z1 + 1, 0, depth);
        break;
    default: break;
    }
    // The end exit above is tried at any depth and left to addRandomPiece to refuse; from here on
    // no side branches are drawn.
    if (depth >= kMaxDepth) {
        return;
    }
    if (orientation == 0 || orientation == 2) {
        // Branch points are 5 tiles apart, beginning 3 in. A corridor from 0 to 9 has one, at 3,
        // because 8 would leave no room for a 3-tile opening. Two of the five draw values make a
        // branch, one for each side.
        for (int32_t z = b.z0 + 3; z + 3 <= b.z1; z += 5) {
            const int32_t s = _draw(random, 5);
            if (s == 0) {
                // Side branches ask with depth + 1 and addRandomPiece adds another, so they end up
                // two levels deeper while the end exit goes one deeper. This makes side growth
                // stop sooner.
                add(b.x0 - 1, b.y0, z, 1, depth + 1);
            } else if (s == 1) {
                add(b.x1 + 1, b.y0, z, 3, depth + 1);
            }
        }
    } else {
        for (int32_t x = b.x0 + 3; x + 3 <= b.x1; x += 5) {
            const int32_t s = _draw(random, 5);
            if (s == 0) {
                add(x, b.y0, b.z0 - 1, 2, depth + 1);
            } else if (s == 1) {
                add(x, b.y0, b.z1 + 1, 0, depth + 1);
            }
        }
    }
}

void MineshaftCorridor::_placeSupport(TileSource& source, const BoundingBox& chunkBox, int32_t z,
                                      Random& random) {
    for (int32_t x = 0; x < 3; ++x) {
        // A support needs a roof over the full width: one air tile above the corridor cancels it
        // before anything is placed or drawn.
        const TilePos p = getWorldPos(x, 3, z);
        if (source.getTile(p.x, p.y, p.z) == kAir) {
            return;
        }
    }
    generateBox(source, chunkBox, 0, 0, z, 0, 1, z, data.fence, kAirTile, false);
    generateBox(source, chunkBox, 2, 0, z, 2, 1, z, data.fence, kAirTile, false);
    // Three times in four a beam spans the corridor, with a small chance of a torch on either side
    // of it. Otherwise there is just a plank on top of each post.
    if (_draw(random, 4) != 0) {
        generateBox(source, chunkBox, 0, 2, z, 2, 2, z, data.planks, kAirTile, false);
        placeBlockByChance(source, chunkBox, random, 0.05f, 1, 2, z - 1, FullTile(kTorch, turnTorchData(2)));
        placeBlockByChance(source, chunkBox, random, 0.05f, 1, 2, z + 1, FullTile(kTorch, turnTorchData(0)));
    } else {
        placeBlock(source, data.planks, 0, 2, z, chunkBox);
        placeBlock(source, data.planks, 2, 2, z, chunkBox);
    }
}

bool MineshaftCorridor::postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) {
    if (touchesLiquid(source, chunkBox)) {
        return false;
    }
    // This is the last local z, not a count: 3 sections give 14.
    const int32_t length = sectionCount * 5 - 1;
    generateBox(source, chunkBox, 0, 0, 0, 2, 1, length, kAirTile, kAirTile, false);
    // The lower two layers were cleared completely, while the top one is cleared tile by tile with
    // chance 0.8, leaving a ragged ceiling. Clearing has to come before webs, supports and rails,
    // or it would remove them.
    fillBoxByChance(source, chunkBox, random, 0.8f, 0, 2, 0, 2, 2, length, kAirTile, kAirTile, 0);
    if (withSpiders) {
        fillBoxByChance(source, chunkBox, random, 0.6f, 0, 0, 0, 2, 1, length, FullTile(kCobweb, 0), kAirTile,
                        8);
    }
    struct Web {
        float chance;
        int32_t x;
        int32_t dz;
    };
    // Chance, side of the corridor and offset along it from the support. Webs close to a support
    // are twice as likely as those further out.
    static constexpr Web kWebs[] = {{0.1f, 0, 0},   {0.1f, 2, -1},  {0.1f, 0, 1},  {0.1f, 2, 1},
                                    {0.05f, 0, -2}, {0.05f, 2, -2}, {0.05f, 0, 2}, {0.05f, 2, 2}};
    for (int32_t i = 0; i < sectionCount; ++i) {
        const int32_t zs = 2 + 5 * i;
        _placeSupport(source, chunkBox, zs, random);
        for (const Web& web : kWebs) {
            const int32_t k = zs + web.dz;
            // The light is tested before any web is tried, so places with sky light of 8 or more
            // get none.
            if (_skyAbove(*this, source, web.x, 3, k) < 8) {
                placeBlockByChance(source, chunkBox, random, web.chance, web.x, 2, k - 1,
                                   FullTile(kCobweb, 0));
            }
        }
        // The results are dropped, but the two draws advance the generator; without them the later
        // random choices here would use other numbers.
        random._genRandInt32();
        random._genRandInt32();
        // One spawner per corridor: each section tries a tile within one of its support until one
        // succeeds. The flag is a member and is saved, so building another chunk's share of the
        // corridor or reloading it does not add a second.
        if (withSpiders && !spawnerPlaced) {
            const int32_t k = zs - 1 + _draw(random, 3);
            const TilePos p = getWorldPos(1, 0, k);
            if (chunkBox.isInside(p.x, p.y, p.z) && _skyAbove(*this, source, 1, 1, k) < 8) {
                spawnerPlaced = true;
                source.setTileAndData(p.x, p.y, p.z, FullTile(kMobSpawner, 0), 4);
                // The block entity is looked up once the tile is set, and the cast skips the id if
                // none of the right kind is found.
                if (auto* spawner =
                        dynamic_cast<MobSpawnerTileEntity*>(source.getTileEntity(p.x, p.y, p.z))) {
                    spawner->spawner->setEntityId(kCaveSpider);
                }
            }
        }
    }
    for (int32_t x = 0; x <= 2; ++x) {
        for (int32_t z = 0; z <= length; ++z) {
            // Bridges gaps under the floor with planks, except where sky light of 8 or more
            // reaches the corridor.
            if (getBlock(source, x, -1, z, chunkBox) == kAir && _skyAbove(*this, source, x, 0, z) < 8) {
                placeBlock(source, data.planks, x, -1, z, chunkBox);
            }
        }
    }
    if (withRails) {
        const FullTile rail(kRail, turnTileData(kRail, 0));
        for (int32_t z = 0; z <= length; ++z) {
            // Runs after the bridging so that it reads the planks just laid. Rails need a solid
            // tile beneath, and are more likely under bright sky: light 9 gives 0.9, light 8 still
            // 0.7.
            const TileID below = getBlock(source, 1, -1, z, chunkBox);
            if (below != kAir && Tile::solid[below] != 0) {
                const float chance = _skyAbove(*this, source, 1, 0, z) > 8 ? 0.9f : 0.7f;
                placeBlockByChance(source, chunkBox, random, chance, 1, 0, z, rail);
            }
        }
    }
    return true;
}

void MineshaftCorridor::addAdditionalSaveData(CompoundTag& tag) const {
    // These keys are the ones readAdditionalSaveData looks up, so a change has to be made in both.
    // None of the values is drawn again on loading.
    tag.putByte("hr", withRails ? 1 : 0);
    tag.putByte("sc", withSpiders ? 1 : 0);
    tag.putByte("hps", spawnerPlaced ? 1 : 0);
    tag.putInt("Num", sectionCount);
}

void MineshaftCorridor::readAdditionalSaveData(const CompoundTag& tag) {
    withRails = tag.getByte("hr") != 0;
    withSpiders = tag.getByte("sc") != 0;
    spawnerPlaced = tag.getByte("hps") != 0;
    sectionCount = tag.getInt("Num");
}

// Crossing

MineshaftCrossing::MineshaftCrossing(const MineshaftData& data, int32_t depth, const BoundingBox& box,
                                     int32_t direction)
    : MineshaftPiece(data, depth), direction(direction), twoStorey(box.getYSpan() > 3) {
    // The direction is kept in this class's own field and `orientation` is not set here, which
    // goes with postProcess using world coordinates.
    boundingBox = box;
}

bool MineshaftCrossing::findBox(const StructurePieceList& pieces, Random& random, int32_t x, int32_t y,
                                int32_t z, int32_t direction, BoundingBox& box) {
    // One crossing in four is 7 tiles high instead of 3, and the constructor recognises it by that
    // height. There is a single attempt: a tall box that collides is not retried as a low one.
    const int32_t y1 = _draw(random, 4) == 0 ? y + 6 : y + 2;
    switch (direction) {
    // The box is five tiles wide and begins one tile beside the foot, so the three-wide opening
    // covers x to x + 2, lining up with a corridor that has the same foot.
    case 0: box = {x - 1, y, z, x + 3, y1, z + 4}; break;
    case 1: box = {x - 4, y, z - 1, x, y1, z + 3}; break;
    case 2: box = {x - 1, y, z - 4, x + 3, y1, z}; break;
    case 3: box = {x, y, z - 1, x + 4, y1, z + 3}; break;
    default: box = {x, y, z, x, y1, z}; break;
    }
    return StructurePiece::findIntersectingPiece(pieces, box) == nullptr;
}

void MineshaftCrossing::addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) {
    const int32_t depth = buildDepth;
    const BoundingBox b = boundingBox;
    const auto add = [&](int32_t x, int32_t y, int32_t z, int32_t dir) {
        MineshaftLayout::addRandomPiece(*this, *startPiece, pieces, random, x, y, z, dir, depth);
    };
    // Exits are tried on the three sides other than the one entered: a crossing running south (0)
    // tries south, west and east.
    switch (direction) {
    case 0:
        add(b.x0 + 1, b.y0, b.z1 + 1, 0);
        add(b.x0 - 1, b.y0, b.z0 + 1, 1);
        add(b.x1 + 1, b.y0, b.z0 + 1, 3);
        break;
    case 1:
        add(b.x0 + 1, b.y0, b.z0 - 1, 2);
        add(b.x0 + 1, b.y0, b.z1 + 1, 0);
        add(b.x0 - 1, b.y0, b.z0 + 1, 1);
        break;
    case 2:
        add(b.x0 + 1, b.y0, b.z0 - 1, 2);
        add(b.x0 - 1, b.y0, b.z0 + 1, 1);
        add(b.x1 + 1, b.y0, b.z0 + 1, 3);
        break;
    case 3:
        add(b.x0 + 1, b.y0, b.z0 - 1, 2);
        add(b.x0 + 1, b.y0, b.z1 + 1, 0);
        add(b.x1 + 1, b.y0, b.z0 + 1, 3);
        break;
    default: break;
    }
    if (twoStorey) {
        // The upper storey starts four above the lower one: three open layers, then one layer
        // between the storeys.
        const int32_t y = b.y0 + 4;
        const TilePos upper[] = {{b.x0 + 1, y, b.z0 - 1},
                                 {b.x0 - 1, y, b.z0 + 1},
                                 {b.x1 + 1, y, b.z0 + 1},
                                 {b.x0 + 1, y, b.z1 + 1}};
        const int32_t dirs[] = {2, 1, 3, 0};
        for (int32_t i = 0; i < 4; ++i) {
            // Tests one bit of a fresh number, an even chance for each of the four sides,
            // including the one above the entrance. The subtree of an accepted side draws from the
            // same generator before the next side is tested.
            if ((random._genRandInt32() & (1u << 27)) != 0) {
                add(upper[i].x, upper[i].y, upper[i].z, dirs[i]);
            }
        }
    }
}

bool MineshaftCrossing::postProcess(TileSource& source, Random&, const BoundingBox& chunkBox) {
    if (touchesLiquid(source, chunkBox)) {
        return false;
    }
    const BoundingBox& b = boundingBox;
    const auto air = [&](int x0, int y0, int z0, int x1, int y1, int z1) {
        generateBox(source, chunkBox, x0, y0, z0, x1, y1, z1, kAirTile, kAirTile, false);
    };
    if (twoStorey) {
        // Two overlapping boxes make a plus shape, leaving the four corner columns uncut. This is
        // done once per storey, for y0 to y0 + 2 and for y1 - 2 to y1.
        air(b.x0 + 1, b.y0, b.z0, b.x1 - 1, b.y0 + 2, b.z1);
        air(b.x0, b.y0, b.z0 + 1, b.x1, b.y0 + 2, b.z1 - 1);
        air(b.x0 + 1, b.y1 - 2, b.z0, b.x1 - 1, b.y1, b.z1);
        air(b.x0, b.y1 - 2, b.z0 + 1, b.x1, b.y1, b.z1 - 1);
        // Joins the storeys by opening the middle 3 x 3 of the layer between them.
        air(b.x0 + 1, b.y0 + 3, b.z0 + 1, b.x1 - 1, b.y0 + 3, b.z1 - 1);
    } else {
        air(b.x0 + 1, b.y0, b.z0, b.x1 - 1, b.y1, b.z1);
        air(b.x0, b.y0, b.z0 + 1, b.x1, b.y1, b.z1 - 1);
    }
    const int32_t pillars[4][2] = {
        {b.x0 + 1, b.z0 + 1}, {b.x0 + 1, b.z1 - 1}, {b.x1 - 1, b.z0 + 1}, {b.x1 - 1, b.z1 - 1}};
    for (const auto& pillar : pillars) {
        // A pillar is raised only under a tile that is not air, so none stands without a ceiling
        // to hold.
        if (getBlock(source, pillar[0], b.y1 + 1, pillar[1], chunkBox) != kAir) {
            generateBox(source, chunkBox, pillar[0], b.y0, pillar[1], pillar[0], b.y1, pillar[1], data.planks,
                        kAirTile, false);
        }
    }
    for (int32_t x = b.x0; x <= b.x1; ++x) {
        for (int32_t z = b.z0; z <= b.z1; ++z) {
            // The tile is read straight from the source, so the chunk box test must come first to
            // keep the read within the part being built.
            if (chunkBox.isInside(x, b.y0 - 1, z) && source.getTile(x, b.y0 - 1, z) == kAir &&
                _sky(source, TilePos(x, b.y0 + 1, z)) < 8) {
                placeBlock(source, data.planks, x, b.y0 - 1, z, chunkBox);
            }
        }
    }
    return true;
}

void MineshaftCrossing::addAdditionalSaveData(CompoundTag& tag) const {
    // Both values are stored because the children and the carving depend on them, and loading does
    // not work them out from the box again.
    tag.putByte("tf", twoStorey ? 1 : 0);
    tag.putInt("D", direction);
}

void MineshaftCrossing::readAdditionalSaveData(const CompoundTag& tag) {
    twoStorey = tag.getByte("tf") != 0;
    direction = tag.getInt("D");
}

// Stairs

MineshaftStairs::MineshaftStairs(const MineshaftData& data, int32_t depth, const BoundingBox& box,
                                 int32_t direction)
    : MineshaftPiece(data, depth) {
    orientation = direction;
    boundingBox = box;
}

bool MineshaftStairs::findBox(const StructurePieceList& pieces, int32_t x, int32_t y, int32_t z,
                              int32_t direction, BoundingBox& box) {
    switch (direction) {
    // The foot is at the upper end: the box reaches five tiles below it and two above, and runs
    // nine tiles along the direction.
    case 0: box = {x, y - 5, z, x + 2, y + 2, z + 8}; break;
    case 1: box = {x - 8, y - 5, z, x, y + 2, z + 2}; break;
    case 2: box = {x, y - 5, z - 8, x + 2, y + 2, z}; break;
    case 3: box = {x, y - 5, z, x + 8, y + 2, z + 2}; break;
    default: box = {x, y - 5, z, x, y + 2, z}; break;
    }
    return StructurePiece::findIntersectingPiece(pieces, box) == nullptr;
}

void MineshaftStairs::addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) {
    const BoundingBox b = boundingBox;
    const auto add = [&](int32_t x, int32_t z) {
        // The single exit continues in the same direction at the bottom of the box, five tiles
        // lower than the entrance.
        MineshaftLayout::addRandomPiece(*this, *startPiece, pieces, random, x, b.y0, z, orientation,
                                        buildDepth);
    };
    switch (orientation) {
    case 0: add(b.x0, b.z1 + 1); break;
    case 1: add(b.x0 - 1, b.z0); break;
    case 2: add(b.x0, b.z0 - 1); break;
    case 3: add(b.x1 + 1, b.z0); break;
    default: break;
    }
}

bool MineshaftStairs::postProcess(TileSource& source, Random&, const BoundingBox& chunkBox) {
    if (touchesLiquid(source, chunkBox)) {
        return false;
    }
    // The upper landing covers local z 0 to 1 and the lower one z 7 to 8; the loop cuts the slope
    // between them. Nothing is placed, the descent is just carved out.
    generateBox(source, chunkBox, 0, 5, 0, 2, 7, 1, kAirTile, kAirTile, false);
    generateBox(source, chunkBox, 0, 0, 7, 2, 2, 8, kAirTile, kAirTile, false);
    for (int32_t i = 0; i < 5; ++i) {
        // The cut sinks one tile per step: y 4 to 7 at z 2, then 3 to 6, 2 to 5 and 1 to 4. The
        // last step, at z 6, is three high, y 1 to 3, to meet the lower landing.
        generateBox(source, chunkBox, 0, 5 - i - (i < 4 ? 1 : 0), 2 + i, 2, 7 - i, 2 + i, kAirTile, kAirTile,
                    false);
    }
    return true;
}

// Layout

std::unique_ptr<StructurePiece>
MineshaftLayout::makeRandomPiece(const MineshaftData& data, const StructurePieceList& pieces, Random& random,
                                 int32_t x, int32_t y, int32_t z, int32_t direction, int32_t depth) {
    // Of 100 values, 0 to 69 make a corridor, 70 to 79 stairs and 80 to 99 a crossing. If the
    // chosen kind does not fit, the exit stays closed and no other kind is tried.
    const int32_t r = _draw(random, 100);
    BoundingBox box;
    if (r >= 80) {
        if (MineshaftCrossing::findBox(pieces, random, x, y, z, direction, box)) {
            return std::make_unique<MineshaftCrossing>(data, depth, box, direction);
        }
    } else if (r >= 70) {
        if (MineshaftStairs::findBox(pieces, x, y, z, direction, box)) {
            return std::make_unique<MineshaftStairs>(data, depth, box, direction);
        }
    } else if (MineshaftCorridor::findBox(pieces, random, x, y, z, direction, box)) {
        return std::make_unique<MineshaftCorridor>(data, depth, random, box, direction);
    }
    return nullptr;
}

StructurePiece* MineshaftLayout::addRandomPiece(const MineshaftPiece& parent, StructurePiece& startPiece,
                                                StructurePieceList& pieces, Random& random, int32_t x,
                                                int32_t y, int32_t z, int32_t direction, int32_t depth) {
    // Both limits are checked before anything is drawn, so a refused exit uses no random numbers.
    if (depth > kMaxDepth) {
        return nullptr;
    }
    if (std::abs(x - startPiece.boundingBox.x0) > kMaxReach ||
        std::abs(z - startPiece.boundingBox.z0) > kMaxReach) {
        return nullptr;
    }
    std::unique_ptr<StructurePiece> piece =
        makeRandomPiece(parent.data, pieces, random, x, y, z, direction, depth + 1);
    if (piece == nullptr) {
        return nullptr;
    }
    // The piece joins the list before its children are made, so their boxes are tested against it
    // too. The list then owns it, and the plain pointer is fetched again because `piece` has been
    // moved from.
    pieces.push_back(std::move(piece));
    StructurePiece* made = pieces.back().get();
    // Grows the complete subtree before returning, which makes the layout depth first; the depth
    // and reach limits end the recursion.
    made->addChildren(&startPiece, pieces, random);
    return made;
}
