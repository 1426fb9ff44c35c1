/*
 * Advances a chunk by one tick, choosing one of three stages per call. Early calls populate a
 * fresh chunk and drain its pending ticks, a later one turns stored entity bytes into entities,
 * and from then on calls do the regular work: weather, random ticks, scheduled ticks, entities and
 * tile entities. On a client the regular work is just tile entities and ages. Changes are noted by
 * marking the age of the part concerned, and random positions come from one value shared by all
 * chunks.
 */
#include "world/level/chunk/LevelChunk.h"

#include "Core/Math/Mth.h"
#include "nbt/CompoundTag.h"
#include "nbt/Tag.h"
#include "util/IDataInput.h"
#include "util/StringByteInput.h"
#include "world/entity/Entity.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/LightningBolt.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/Spawner.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/biome/Biome.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/SetEntityDataPacket.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <memory>
#include <utility>

uint32_t LevelChunk::randomTickValue = LevelChunk::kRandomTickSeed;

namespace {

// A linear step that wraps at 32 bits, which unsigned arithmetic defines. The lowest bit merely
// flips on each step, so the callers take their coordinates from bit 2 upward. The value is static
// and has no lock, so chunks must not draw from it on several threads at once.
uint32_t _nextRandomTickValue() {
    LevelChunk::randomTickValue = LevelChunk::randomTickValue * 3u + 1013904223u;
    return LevelChunk::randomTickValue;
}

// The rain position of the column a random value names.
TilePos _randomRainPos(TileSource& source, const TilePos& min) {
    const uint32_t v = _nextRandomTickValue();
    // The coordinates use separate bits: 0xC14 gives x 5 from bits 2 to 5 and z 3 from bits 10 to
    // 13.
    const int32_t x = static_cast<int32_t>(v >> 2 & 15);
    const int32_t z = static_cast<int32_t>(v >> 10 & 15);
    return source.getTopRainTilePos(TilePos(min.x + x, 0, min.z + z));
}

void _growAge(int32_t& age) {
    // kAgeSaveNow is a mark, not a count; adding to it would lose the request to save.
    if (age != LevelChunk::kAgeSaveNow) {
        ++age;
    }
}

} // namespace

// firstTickPhase picks the stage: 0 may still populate, 1 drains pending ticks without populating,
// and 2 is past both. Stored entities are loaded in a call of their own, so regular work starts on
// the call after.
void LevelChunk::tick(Player& player, uint64_t currentTick) {
    Level& owner = *player.level;
    TileSource& source = *player.region;
    if (firstTickPhase <= 1) {
        // A client's copy of a chunk gets its mobs from the host: spawning
        // there would give them ids of the client's own, which can be the
        // host's ids of its players.
        const bool populate = firstTickPhase == 0 && !owner.isClientSide();
        // From the middle at min + 8, a distance of 9 runs from min - 1 to min + 17, just into the
        // chunks on every side.
        const bool surrounded = source.hasChunksAt(min.x + 8, 0, min.z + 8, 9);
        if (populate && surrounded) {
            owner.getSpawner().spawnForChunk(source, min.x, min.z, owner.random);
            dimension->getChunkSource().postProcessMobsAt(source, min.x, min.z, owner.random);
            setAllAges(kAgeSaveNow);
        }
        // Repeats until the queue returns false, with no practical limit per pass. A chunk still
        // waiting for its neighbours does this on every tick.
        while (tickQueue.tickPendingTicks(source, currentTick, INT32_MAX, true)) {
        }
        // A chunk is ready before its neighbours are: a fresh one whose
        // neighbours are not all there yet waits for them to get its animals
        // and its villages' villagers, which it would otherwise never get.
        firstTickPhase = populate && !surrounded ? 0 : 2;
    } else if (!deferredEntityBytes.empty()) {
        // Moved out first: the entities added may be saved with the chunk.
        const std::string bytes = std::move(deferredEntityBytes);
        // A moved-from string has no specified content. The clear guarantees that this branch is
        // not entered again for the same bytes and that serializeEntities does not write them
        // beside the live entities.
        deferredEntityBytes.clear();
        StringByteInput in(bytes);
        std::vector<EntityLink> links;
        int32_t dropped = 0;
        std::string why;
        while (in.numBytesLeft() > 0 && loadEntity(source, in, links, dropped, why)) {
        }
        if (dropped > 0) {
            owner.addLoadNotice(
                std::to_string(dropped) + (dropped == 1 ? " saved entity" : " saved entities") +
                " of the chunk (" + std::to_string(position.x) + ", " + std::to_string(position.z) +
                ") held " + (dropped == 1 ? "a position" : "positions") + " outside the world (the first " +
                why + ") and " + (dropped == 1 ? "was" : "were") + " dropped");
        }
        // Links are resolved once all entities are in, since a link can name one that comes later
        // in the record. A link to itself is skipped, and one with a missing end is ignored.
        for (const EntityLink& link : links) {
            if (link.from == link.to) {
                continue;
            }
            Entity* vehicle = owner.getEntity(link.from, false);
            Entity* rider = owner.getEntity(link.to, false);
            if (vehicle != nullptr && rider != nullptr) {
                rider->startRiding(*vehicle);
            }
        }
    } else {
        if (!owner.isClientSide()) {
            randomTick(player);
            tickScheduled(source, currentTick);
            tickEntityPass(source);
        }
        tickTileEntities(source);
        for (int32_t* age :
             {&biomeStatesAge, &terrainAge, &tileEntitiesAge, &extraDataAge, &entitiesAge, &tickQueueAge}) {
            _growAge(*age);
        }
    }
    lastTick = currentTick;
}

void LevelChunk::tickScheduled(TileSource& source, uint64_t currentTick) {
    // At most kMaxScheduledTicks are allowed per call, unlike the draining in the first stage. The
    // queue is marked for saving when the call returns true.
    if (tickQueue.tickPendingTicks(source, currentTick, kMaxScheduledTicks, false)) {
        markDirty(tickQueueAge);
    }
}

void LevelChunk::tickEntityPass(TileSource& source) {
    // By index: a removed entity's slot takes the last entity, which is
    // examined next; an entity may leave the chunk while it ticks.
    for (size_t i = 0; i < entities.size();) {
        Entity& entity = *entities[i];
        if (entity.removed) {
            // Ownership leaves the chunk first and then passes to the level. The index stays,
            // because another entity may now fill the slot.
            std::unique_ptr<Entity> taken = removeEntity(entity);
            level->removeEntity(taken);
            continue;
        }
        // Riders and global entities are passed over, so being in the list does not mean being
        // ticked here.
        if (entity.riding == nullptr && !entity.isGlobal) {
            entity.tickInRegion(source);
        }
        // The index advances if the slot still holds the same entity. With A, B, C and A leaving
        // at index 0, C moves into slot 0 and is examined next.
        if (i < entities.size() && entities[i].get() == &entity) {
            ++i;
        }
    }
    noteEntityMoves();
    if (level->netHandler == nullptr) {
        return;
    }
    for (const std::unique_ptr<Entity>& entity : entities) {
        if (!entity->entityData.isDirty()) {
            continue;
        }
        // The packet names the entity by its id, so one still at -1 gets a new id first.
        if (entity->uniqueId == -1) {
            entity->uniqueId = level->getNewUniqueID();
        }
        SetEntityDataPacket packet(entity->uniqueId, entity->entityData.packDirty());
        if (level->packetSender != nullptr) {
            level->packetSender->send(packet);
        }
        markDirty(entitiesAge);
    }
    for (size_t i = 0; i < entities.size(); ++i) {
        entities[i]->sendMotionPacketIfNeeded();
    }
}

// Compares each position with the one seen last time, so an entity standing still does not cause
// its chunk to be saved again.
void LevelChunk::noteEntityMoves() {
    for (const std::unique_ptr<Entity>& entity : entities) {
        if (!(entity->pos == entity->posSeenByChunk)) {
            entity->posSeenByChunk = entity->pos;
            markDirty(entitiesAge);
        }
    }
}

void LevelChunk::randomTick(Player& player) {
    Level& owner = *player.level;
    TileSource& source = *player.region;
    Random& random = owner.random;
    const Weather& weather = dimension->getWeather();

    const float lightning = weather.getLightningLevel(1.0f);
    // Blends from 100000 without lightning to 3000 at full level; level 0.5 gives 51500, a chance
    // of one in 51500 per tick.
    const int32_t odds = Mth::truncToInt((1.0f - lightning) * 100000.0f + lightning * 3000.0f);
    // The test for 0 guards the modulo. The draw comes before the lightning test, so it advances
    // the level's random sequence in calm weather too.
    if ((odds == 0 || random._genRandInt32() % static_cast<uint32_t>(odds) == 0) && lightning > 0.0f) {
        const TilePos at = _randomRainPos(source, min);
        auto bolt = std::make_unique<LightningBolt>(source);
        bolt->moveTo(static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z), 0.0f,
                     0.0f);
        owner.addGlobalEntity(std::move(bolt));
    }

    const TilePos rainPos = _randomRainPos(source, min);
    // One tick in 16 tries to freeze the tile beneath the rain position, which is the topmost
    // solid or liquid one of its column.
    if ((random._genRandInt32() & 15u) == 0) {
        const TilePos below(rainPos.x, rainPos.y - 1, rainPos.z);
        if (source.shouldFreeze(below) && Tile::ice != nullptr) {
            FullTile ice(Tile::ice->id, 0);
            source.setTileAndData(below, ice, kUpdateListeners);
        }
    }
    const float snow = weather.getRainLevel(0.0f) * source.getBiome(rainPos).downfall;
    if (snow > 0.0f) {
        // More snow means smaller odds: 0.25 gives 256 - 128 = 128, so one in 128. From 0.5 the
        // value would be 0 or negative, so anything under 16 uses a fixed one in 16, which also
        // keeps the modulo valid.
        const int32_t odds = 256 - Mth::truncToInt(snow * 512.0f);
        const bool lays = odds >= 16 ? random._genRandInt32() % static_cast<uint32_t>(odds) == 0
                                     : (random._genRandInt32() & 15u) == 0;
        if (lays) {
            Weather::tryAddSnowLayer(source, rainPos);
        }
    }

    for (int32_t i = 0; i < kRandomTicks; ++i) {
        const uint32_t v = _nextRandomTickValue();
        const int32_t x = static_cast<int32_t>(v >> 2 & 15);
        const int32_t z = static_cast<int32_t>(v >> 10 & 15);
        // Seven bits give y 0 to 127. The same position can be drawn twice in one tick, and its
        // tile is then ticked twice.
        const int32_t y = static_cast<int32_t>(v >> 18 & 127);
        const TileID id = tiles[tileIndex(x, y, z)];
        if (Tile::shouldTick[id] != 0 && Tile::tiles[id] != nullptr) {
            Tile::tiles[id]->tick(source, min.x + x, y, min.z + z, random);
        }
    }
}

void LevelChunk::tickTileEntities(TileSource& source) {
    // Collected first: a tick may add or remove tile entities, so each is
    // looked up again before it ticks.
    std::vector<std::pair<ChunkTilePos, const TileEntity*>> ticking;
    ticking.reserve(tileEntities.size());
    for (const auto& [pos, tileEntity] : tileEntities) {
        if (tileEntity != nullptr) {
            ticking.emplace_back(pos, tileEntity.get());
        }
    }
    for (const auto& [pos, expected] : ticking) {
        const auto found = tileEntities.find(pos);
        // The pointers are compared before expected is used, because an earlier tick may have
        // destroyed that tile entity or put another at its position.
        if (found != tileEntities.end() && found->second.get() == expected && !expected->isRemoved()) {
            found->second->tick(source);
        }
    }
}

// The result tells the caller whether to read on, not whether an entity was added: one that cannot
// be created or is refused still gives true.
bool LevelChunk::loadEntity(TileSource& source, IDataInput& in, std::vector<EntityLink>& links,
                            int32_t& dropped, std::string& why) {
    const std::unique_ptr<CompoundTag> tag = Tag::readRootCompound(in);
    if (tag == nullptr) {
        return false; // the rest of the record cannot be trusted
    }
    std::unique_ptr<Entity> entity = EntityFactory::loadEntity(tag.get(), source);
    if (entity == nullptr) {
        // One whose saved position could not be taken.
        Vec3 position;
        // Counts as dropped only if the tag has an id and its position is the problem; why keeps
        // the description of the first.
        if (tag->contains("id") && !Entity::readSavedPosition(*tag, position)) {
            if (dropped++ == 0) {
                why = Entity::_describePosition(*tag);
            }
        }
        return true;
    }
    Entity* added = entity.get();
    // The raw pointer is taken before ownership moves to the level, and is used further only if
    // the level accepted the entity.
    const bool taken =
        added->isGlobal ? level->addGlobalEntity(std::move(entity)) : level->addEntity(std::move(entity));
    if (!taken) {
        return true;
    }
    added->loadLinks(*tag, links);
    // Vehicles are nested inside their rider's tag. For A riding B riding C, A mounts B, then
    // added becomes B, which mounts C. A vehicle that fails to load or is refused ends the chain,
    // and the riders above it stay.
    for (const CompoundTag* riding = tag.get(); riding->contains("Riding", Tag::Compound);) {
        riding = &riding->getCompound("Riding");
        std::unique_ptr<Entity> vehicle = EntityFactory::loadEntity(riding, source);
        if (vehicle == nullptr) {
            break;
        }
        Entity* vehicleRaw = vehicle.get();
        if (!level->addEntity(std::move(vehicle))) {
            break;
        }
        added->startRiding(*vehicleRaw);
        added = vehicleRaw;
    }
    return true;
}
