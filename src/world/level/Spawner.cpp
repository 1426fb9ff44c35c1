/*
 * Puts mobs into the world in two ways. Per player, tick counts the mobs around, picks a spot at
 * some distance, tries a pack on each floor below it, and then may remove one mob farther out. For
 * a chunk, spawnForChunk places packs from the biome's list without looking at counts or caps,
 * with positions and sizes drawn from the caller's generator. Both ways test the place with
 * isSpawnPositionOk and end in addMob. The counts are taken once per tick and not raised by
 * addMob, so every pack of that tick is judged by the same numbers.
 */
#include "world/level/Spawner.h"

#include "Core/Math/Mth.h"
#include "util/Random.h"
#include "world/entity/AgableMob.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/Mob.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/biome/MobSpawnerData.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/PlayerChunkSource.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kPackTries = 5;
constexpr int32_t kPopulationTries = 4;

// The surface half's counts follow the underground half's.
constexpr int32_t _countIndex(Spawner::SpawnGroup group, bool surface) {
    return group + (surface ? Spawner::kGroupCount : 0);
}

bool _inGroup(EntityType type, Spawner::SpawnGroup group) {
    switch (group) {
    case Spawner::kAnimals: return entityTypeMatches(type, kMobCategoryCreature);
    case Spawner::kMonsters: return entityTypeMatches(type, kMobCategoryMonster);
    case Spawner::kWaterAnimals: return entityTypeMatches(type, kMobCategoryWaterCreature);
    case Spawner::kVillagers: return type == kEntityTypeVillager;
    case Spawner::kAmbient: return entityTypeMatches(type, kMobCategoryAmbient);
    default: return false;
    }
}

// rand % 5 - rand % 5, the first draw first.
int32_t _jitter(Random& random) {
    // The result lies in -4 to 4, with 0 the likeliest. Two statements fix the order of the draws,
    // which a single subtraction would leave to the compiler.
    const int32_t a = static_cast<int32_t>(random._genRandInt32() % 5u);
    const int32_t b = static_cast<int32_t>(random._genRandInt32() % 5u);
    return a - b;
}

// Shared by every level; made on first use.
Random& _babyRandom() {
    // Separate from level->random, so deciding on babies takes no draws from the level's sequence.
    static Random random(Spawner::kBabySeed);
    return random;
}

} // namespace

// Offsets from the player's chunk for countMobs; (0, 0) is not among them. A chunk listed twice
// would be counted twice, and the length of the list also scales the caps in getEffectiveCap.
const std::array<ChunkPos, 48> Spawner::kCountOffsets = {
    ChunkPos(-2, -3), ChunkPos(0, -1), ChunkPos(2, 1),  ChunkPos(3, 2),   ChunkPos(-1, -2),
    ChunkPos(-3, 2),  ChunkPos(1, -2), ChunkPos(-1, 0), ChunkPos(0, 1),   ChunkPos(-2, 3),
    ChunkPos(2, -1),  ChunkPos(-3, 0), ChunkPos(3, -2), ChunkPos(-1, 2),  ChunkPos(4, -1),
    ChunkPos(2, -3),  ChunkPos(0, 3),  ChunkPos(-2, 1), ChunkPos(-3, -2), ChunkPos(1, 2),
    ChunkPos(3, 0),   ChunkPos(2, -2), ChunkPos(-2, 2), ChunkPos(-2, 0),  ChunkPos(0, 2),
    ChunkPos(2, 0),   ChunkPos(0, -2), ChunkPos(4, 1),  ChunkPos(2, 3),   ChunkPos(0, -3),
    ChunkPos(-2, -1), ChunkPos(4, 0),  ChunkPos(2, 2),  ChunkPos(-2, -2), ChunkPos(3, 3),
    ChunkPos(-1, -1), ChunkPos(1, 1),  ChunkPos(-1, 1), ChunkPos(1, -1),  ChunkPos(-1, 3),
    ChunkPos(3, -1),  ChunkPos(-3, 1), ChunkPos(1, -3), ChunkPos(-1, -3), ChunkPos(-3, -1),
    ChunkPos(3, 1),   ChunkPos(1, 3),  ChunkPos(0, 4)};

Spawner::Spawner(Level& level) : level(&level) {}

uint32_t Spawner::_rand() {
    return level->random._genRandInt32();
}

// The first matching group wins here, whereas countMobs raises the count of every group that
// matches.
Spawner::SpawnGroup Spawner::groupOf(EntityType type) {
    for (int32_t group = 0; group < kGroupCount; ++group) {
        if (_inGroup(type, static_cast<SpawnGroup>(group))) {
            return static_cast<SpawnGroup>(group);
        }
    }
    return kNoGroup;
}

int32_t Spawner::getEffectiveCap(SpawnGroup group, bool surface) const {
    const float cap = surface ? surfaceCaps[group] : undergroundCaps[group];
    // 48 chunks give a scale of about 0.32, and the result is truncated: a cap of 10 becomes 3,
    // while a cap of 3 becomes 0 and blocks the group.
    const float scale = static_cast<float>(kCountOffsets.size()) * 0.006666667f;
    return static_cast<int32_t>(scale * cap);
}

void Spawner::tick(Player& player) {
    TileSource* region = player.region;
    if (region == nullptr) {
        return;
    }
    countMobs(player);
    TilePos pos = getSpawnPosition(player, 24.0f, 54.0f);
    if (region->getChunkAt(pos) == nullptr) {
        return;
    }
    bool surface = true;
    while (true) {
        // Only the first floor, found from a height of 128 downward, counts as surface.
        // findFloorBelow then moves pos to the next one down, and its false ends the loop.
        spawnPack(player, pos, surface);
        if (!region->findFloorBelow(pos)) {
            break;
        }
        surface = false;
    }

    // The grid width is in chunks: a width of 20 gives 320 tiles, so the far position lies 54 to
    // 160 tiles from the player.
    const int32_t viewWidth = player.viewArea != nullptr ? player.viewArea->grid.bounds.dim.x * 16 : 0;
    const TilePos far = getSpawnPosition(player, 54.0f, static_cast<float>(viewWidth / 2));
    LevelChunk* chunk = region->getChunkAt(far);
    // The empty test also keeps the modulo below from dividing by zero.
    if (chunk == nullptr || chunk->entities.empty()) {
        return;
    }
    // One entity is drawn per call. If it is not a Mob or should not despawn, nothing is removed
    // this time.
    Entity& entity = *chunk->entities[_rand() % chunk->entities.size()];
    entity.region = region;
    entity.dimensionId = player.getDimensionId();
    if (const auto* mob = dynamic_cast<const Mob*>(&entity); mob != nullptr && mob->shouldDespawn()) {
        level->forceRemoveEntity(entity);
    }
}

void Spawner::countMobs(Player& player) {
    counts.fill(0);
    if (player.region == nullptr) {
        return;
    }
    const ChunkPos centre(TilePos(player.getPos()));
    for (const ChunkPos& offset : kCountOffsets) {
        LevelChunk* chunk = player.region->getChunk(centre + offset);
        if (chunk == nullptr) {
            continue;
        }
        for (const std::unique_ptr<Entity>& entity : chunk->entities) {
            const bool surface = entity->isSpawnedByNight();
            const EntityType type = entity->getEntityTypeId();
            for (int32_t group = 0; group < kGroupCount; ++group) {
                if (_inGroup(type, static_cast<SpawnGroup>(group))) {
                    ++counts[_countIndex(static_cast<SpawnGroup>(group), surface)];
                }
            }
        }
    }
}

TilePos Spawner::getSpawnPosition(Player& player, float minDistance, float maxDistance) {
    const uint32_t r1 = _rand();
    const uint32_t r2 = _rand();
    const float angle = level->random.nextFloat() * 360.0f;
    const auto toFloat = [](uint32_t r) {
        return static_cast<float>(static_cast<double>(r) * 2.3283064365386963e-10);
    };
    // Each draw is scaled by 2^-32 to between 0 and 1. Averaging two favours the middle: with 24
    // and 54, two draws of 0.5 give 39, while 24 needs both near 0.
    const float distance = (toFloat(r2) + toFloat(r1)) * 0.5f * (maxDistance - minDistance) + minDistance;
    const Vec3& at = player.getPos();
    TilePos pos(Mth::floorToInt(at.x + distance * std::cos(angle)), 128,
                Mth::floorToInt(at.z - distance * std::sin(angle)));
    if (player.region != nullptr) {
        player.region->findFloorBelow(pos);
    }
    return pos;
}

void Spawner::spawnPack(Player& player, const TilePos& floor, bool surface) {
    if (player.region == nullptr) {
        return;
    }
    TileSource& region = *player.region;
    for (int32_t attempt = 0; attempt < kPackTries; ++attempt) {
        const uint32_t b = _rand();
        const uint32_t c = _rand();
        // Each attempt starts again from the floor position, with offsets of -2 to 1 on both axes,
        // so the attempts do not wander.
        const TilePos p(floor.x + static_cast<int32_t>(c & 3u) - 2, floor.y,
                        floor.z + static_cast<int32_t>(b & 3u) - 2);
        const TileID id = region.getTile(p);
        const Tile* tile = id != 0 ? Tile::tiles[id] : nullptr;
        if (tile == nullptr) {
            continue;
        }
        // The tile stood on chooses the mob, and the place tested afterwards is the one above it.
        const MobSpawnerData* entry = tile->getMobToSpawn(region, p);
        // isSpawnAllowed may draw from the level's generator, so moving it behind the position
        // test would change the random sequence.
        if (entry == nullptr || !isSpawnAllowed(*entry, surface)) {
            continue;
        }
        if (!isSpawnPositionOk(entry->type, region, p.above())) {
            continue;
        }
        std::unique_ptr<Mob> mob = EntityFactory::createSpawnedEntity(
            entry->type, region,
            Vec3(static_cast<float>(p.x), static_cast<float>(p.y + 1), static_cast<float>(p.z)));
        if (mob != nullptr && mob->checkSpawnRules()) {
            addMob(std::move(mob), surface);
        }
    }
}

bool Spawner::isSpawnAllowed(const MobSpawnerData& entry, bool surface) {
    // A type without the mob bit is bound by no cap.
    if ((entry.type & kEntityTypeMob) == 0) {
        return true;
    }
    const SpawnGroup group = groupOf(entry.type);
    if (group == kNoGroup) {
        return false;
    }
    const int32_t cap = getEffectiveCap(group, surface);
    if (cap <= 0) {
        return false;
    }
    const int32_t count = counts[_countIndex(group, surface)];
    if (count >= cap) {
        return false;
    }
    // The chance shrinks as the group fills. With a cap of 3, a count of 0 passes on draws 1 and
    // 2, a count of 1 on draw 2 only, and a count of 2 never. The test for a cap of 0 above keeps
    // the modulo valid.
    return static_cast<int32_t>(_rand() % static_cast<uint32_t>(cap)) > count;
}

bool Spawner::isSpawnPositionOk(EntityType type, TileSource& region, const TilePos& pos) {
    // The type may be a whole entity type or just a category mask, as spawnForChunk passes. Water
    // creatures need liquid here and no solid tile above; the others need two tiles that are not
    // solid, the lower one not liquid.
    if ((type & kMobCategoryWaterCreature) == kMobCategoryWaterCreature) {
        return region.getMaterial(pos).liquid && !region.isSolidBlockingTile(pos.above());
    }
    return !region.isSolidBlockingTile(pos) && !region.getMaterial(pos).liquid &&
           !region.isSolidBlockingTile(pos.above());
}

bool Spawner::addMob(std::unique_ptr<Mob> mob, bool surface) {
    if (mob == nullptr) {
        return false;
    }
    // Type and reference are taken before the move, which leaves mob null. After a refusal by
    // addEntity the reference is not used again.
    const EntityType type = mob->getEntityTypeId();
    if (surface && entityTypeMatches(type, kMobCategoryMonster)) {
        mob->spawnedOnSurface = true;
    }
    Mob& added = *mob;
    if (!level->addEntity(std::move(mob))) {
        return false;
    }
    // The draw comes second, so only ageable types use up a number. About half of them become
    // babies, before finalizeSpawn runs.
    if ((type & kMobCategoryAgeable) == kMobCategoryAgeable && _babyRandom().nextFloat() < 0.5f) {
        if (auto* ageable = dynamic_cast<AgableMob*>(&added)) {
            ageable->setAge(AgableMob::kBabyAge);
        }
    }
    added.finalizeSpawn();
    return true;
}

void Spawner::spawnForChunk(TileSource& region, int32_t x0, int32_t z0, Random& random) {
    // The biome at the corner tile decides for the whole chunk.
    const Biome& biome = region.getBiome(TilePos(x0, 0, z0));
    const MobCategory mask =
        biome.kind == Biome::kKindOcean ? kMobCategoryWaterCreature : kMobCategoryCreature;
    const std::vector<MobSpawnerData> list = biome.getMobs(mask);
    if (list.empty()) {
        return;
    }
    // One more pack follows with the biome's probability p, so p = 0.1 gives about 0.11 rounds on
    // average. It has to stay below 1 for the loop to end.
    while (random.nextFloat() < biome.getCreatureProbability()) {
        int32_t total = 0;
        for (const MobSpawnerData& entry : list) {
            total += entry.weight;
        }
        int32_t f =
            total > 0 ? static_cast<int32_t>(random._genRandInt32() % static_cast<uint32_t>(total)) : 0;
        const MobSpawnerData* chosen = nullptr;
        for (const MobSpawnerData& entry : list) {
            // Picks by weight: with weights 10 and 5, draws 0 to 9 take the first entry and 10 to
            // 14 the second. When all weights are 0, none is chosen and the loop draws again.
            f -= entry.weight;
            if (f < 0) {
                chosen = &entry;
                break;
            }
        }
        if (chosen == nullptr) {
            continue;
        }
        // Both ends are included: 2 to 4 gives a range of 3 and counts of 2, 3 or 4. With a range
        // of 0 or less the count is minCount and no number is drawn.
        const int32_t range = chosen->maxCount - chosen->minCount + 1;
        const int32_t count =
            chosen->minCount +
            (range > 0 ? static_cast<int32_t>(random._genRandInt32() % static_cast<uint32_t>(range)) : 0);
        const uint32_t zDraw = random._genRandInt32();
        int32_t x = x0 + static_cast<int32_t>(random._genRandInt32() & 15u);
        int32_t z = z0 + static_cast<int32_t>(zDraw & 15u);
        const int32_t startX = x;
        const int32_t startZ = z;
        for (int32_t n = 0; n < count; ++n) {
            bool placed = false;
            for (int32_t attempt = 0; attempt < kPopulationTries && !placed; ++attempt) {
                const LevelChunk* chunk = region.getChunkAt(TilePos(x, 0, z));
                // The mask turns world coordinates into chunk ones for negative values too: -3 &
                // 15 is 13.
                const int32_t y =
                    chunk != nullptr ? chunk->getTopSolidBlock(ChunkTilePos(static_cast<uint8_t>(x & 15), 127,
                                                                            static_cast<uint8_t>(z & 15)),
                                                               false)
                                     : 255;
                if (isSpawnPositionOk(mask, region, TilePos(x, y, z))) {
                    std::unique_ptr<Mob> mob = EntityFactory::createSpawnedEntity(
                        chosen->type, region,
                        Vec3(static_cast<float>(x) + 0.5f, static_cast<float>(y),
                             static_cast<float>(z) + 0.5f));
                    if (mob == nullptr) {
                        // This skips the jitter, so the next attempt tries the same tile again.
                        continue;
                    }
                    addMob(std::move(mob), true);
                    placed = true;
                }
                // Runs after a success as well, so the next mob of the pack starts from a shifted
                // tile.
                x += _jitter(random);
                z += _jitter(random);
                // Keeps the pack inside its own chunk. Redrawing from the start tile, which lies
                // inside, can always succeed, since a jitter of 0 is possible.
                while (x < x0 || x >= x0 + 16 || z < z0 || z >= z0 + 16) {
                    x = startX + _jitter(random);
                    z = startZ + _jitter(random);
                }
            }
        }
    }
}
