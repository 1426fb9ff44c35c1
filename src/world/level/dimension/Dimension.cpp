/*
 * Builds a dimension's chunk chain and tile source, and runs its weather, snow, light and outgoing
 * packets. init() must follow construction, because chunkSource and tileSource are empty until
 * then. Block changes, moves and motions gather in three pending packets that flushPendingPackets
 * sends and empties, while tile events and tile entity updates go out directly. Entities arriving
 * where chunks are not loaded wait as tags in limboEntities; onChunkLoaded takes them out, and
 * save and load keep them with the world.
 */
#include "world/level/dimension/Dimension.h"

#include "Core/Math/SineTable.h"
#include "nbt/CompoundTag.h"
#include "nbt/IntTag.h"
#include "nbt/ListTag.h"
#include "world/entity/Entity.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/PortalForcer.h"
#include "world/level/SnowAccumulation.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/MainChunkSource.h"
#include "world/level/chunk/NetworkChunkSource.h"
#include "world/level/chunk/WorldLimitChunkSource.h"
#include "world/level/dimension/HellDimension.h"
#include "world/level/dimension/NormalDimension.h"
#include "world/level/levelgen/FlatLevelSource.h"
#include "world/level/levelgen/HellRandomLevelSource.h"
#include "world/level/levelgen/RandomLevelSource.h"
#include "world/level/net/PacketSender.h"
#include "world/level/saveddata/SavedDataStorage.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kFlatWorldLayers = "[7,3,3,2]";
// A transferred entity is placed when every chunk this far around it is
// loaded.
constexpr int32_t kTransferRadius = 50;

} // namespace

const char* Dimension::nameFor(DimensionId id) {
    // The id is tested before it becomes an index, so a negative or large one gives the last name
    // instead of reading outside the array.
    return id == 0 || id == 1 ? kNames[static_cast<size_t>(id)] : kNames[2];
}

std::unique_ptr<Dimension> Dimension::createNew(DimensionId id, Level& level) {
    switch (id) {
    case 0: return std::make_unique<NormalDimension>(level);
    case 1: return std::make_unique<HellDimension>(level);
    default: return nullptr;
    }
}

Dimension::Dimension(Level& level, DimensionId id) : SavedData(nameFor(id)), id(id), level(&level) {
    level.addListener(*this);
    SavedDataStorage& savedData = level.getSavedDataStorage();
    // When load returns false, this object is itself stored under its id, so that its limbo
    // entities have a place to be saved from.
    if (!savedData.load(*this, getId())) {
        savedData.set(getId(), this);
    }
    weather = std::make_unique<Weather>(*this);
    snowAccumulation = std::make_unique<SnowAccumulation>(*this);
}

Dimension::~Dimension() {
    // The level and its saved data storage both refer to this object, so they must let go of it
    // before its members are destroyed.
    level->removeListener(*this);
    level->getSavedDataStorage().forget(*this);
}

void Dimension::init() {
    if (level->isClientSide()) {
        chunkSource = std::make_unique<NetworkChunkSource>(level, this);
    } else {
        // Id 1 overrides the world's type: a flat world still gets the ordinary nether generator.
        const GeneratorType type = id == 1 ? GeneratorType::Nether : level->getLevelData().generator;
        std::unique_ptr<ChunkSource> generator = createGenerator(type);
        if (generator == nullptr) {
            // Nothing to generate with: a root that makes no chunks.
            generator = std::make_unique<ChunkSource>(level, this);
        }
        // Storage is optional; without it the generator goes under the MainChunkSource directly
        // and no chunk storage sits between them.
        if (LevelStorage* storage = level->getLevelStorage()) {
            generator =
                storage->createChunkStorage(std::move(generator), level->getLevelData().storageVersion);
        }
        chunkSource = std::make_unique<MainChunkSource>(std::move(generator));
    }
    if (level->getLevelData().generator == GeneratorType::Limited) {
        chunkSource = std::make_unique<WorldLimitChunkSource>(std::move(chunkSource),
                                                              level->getLevelData().limitedWorldOrigin);
    }
    // Made last because it takes a reference to the top of the chain; made any earlier, it would
    // bypass the limit put on top above.
    tileSource = std::make_unique<TileSource>(*level, *this, *chunkSource, true, false);
    updateLightRamp();
}

void Dimension::tick() {
    weather->tick();
    snowAccumulation->tick();
    const uint8_t darken = getSkyDarken();
    if (darken != skyDarken) {
        skyDarken = darken;
    }
}

void Dimension::updateLightRamp() {
    // The curve stays low and rises steeply near full light: level 0 gives 0, level 7 gives about
    // 0.18 (0.467 / 2.6) and level 15 gives 1.
    for (int32_t i = 0; i < 16; ++i) {
        const float a = 1.0f - static_cast<float>(i) / 15.0f;
        const float v = (1.0f - a) / (a * 3.0f + 1.0f);
        brightnessRamp[static_cast<size_t>(i)] = std::clamp(v, 0.0f, 1.0f);
    }
}

Color Dimension::getFogColor(float brightness) const {
    // The added constants keep the fog from going fully black: brightness 0 leaves about (0.04,
    // 0.05, 0.09), a dark blue.
    const float m = brightness * 0.94f + 0.06f;
    return {m * 0.67058825f, m * 0.8235294f, brightness * 0.91f + 0.09f, 1.0f};
}

float Dimension::getVoidFogFactor() const {
    const bool flatGround =
        id == 0 && level != nullptr && level->getLevelData().generator == GeneratorType::Flat;
    return flatGround ? 1.0f : 0.03125f;
}

float Dimension::getTimeOfDay(int32_t time, float partialTick) const {
    constexpr float kTickFraction = 1.0f / 19200.0f;
    // The quarter taken off puts 0 at time 4800. Time 0 gives -0.25, which the wrap below turns
    // into 0.75.
    float t = (static_cast<float>(time % Level::kDayLength) + partialTick) * kTickFraction - 0.25f;
    if (t < 0.0f) {
        t += 1.0f;
    }
    if (t > 1.0f) {
        t -= 1.0f;
    }
    const float c = SineTable::instance().cos(t * 3.1415927f);
    // Moves t a third of the way towards a cosine curve, which leaves 0, 0.5 and 1 in place and
    // shifts the times between: 0.25 becomes about 0.22 and 0.75 about 0.78.
    return t + ((1.0f - (c + 1.0f) * 0.5f) - t) * 0.33333334f;
}

std::unique_ptr<ChunkSource> Dimension::createGenerator(GeneratorType type) {
    const uint32_t seed = level->getSeed();
    switch (type) {
    // Limited and infinite worlds share one generator and differ in its last argument; the limit
    // itself is enforced by the source that init puts on top.
    case GeneratorType::Limited: return std::make_unique<RandomLevelSource>(*level, *this, seed, true);
    case GeneratorType::Infinite: return std::make_unique<RandomLevelSource>(*level, *this, seed, false);
    case GeneratorType::Flat: return std::make_unique<FlatLevelSource>(*level, *this, kFlatWorldLayers);
    case GeneratorType::Nether: return std::make_unique<HellRandomLevelSource>(*level, *this, seed);
    // init replaces this null with a plain ChunkSource, so an unknown type still yields a working
    // chain.
    default: return nullptr;
    }
}

void Dimension::onTileChanged(TileSource& source, const TilePos& pos, FullTile newTile, FullTile, int flags) {
    // The level reports changes from the sources of both dimensions, so those of the other one are
    // dropped here.
    if (source.dimension->id != id) {
        return;
    }
    // Id 255 is not taken as the new tile: what the source now holds at pos is queued in its
    // place.
    if (newTile.id == 255) {
        newTile = source.getTileAndData(pos);
    }
    // Queued before the client test below, so a client gathers entries too. Only the low byte of
    // flags is kept: 0x103 becomes 3.
    pendingBlocks.entries.push_back({pos, newTile.id, newTile.data, static_cast<uint8_t>(flags & 0xFF)});
    const Tile* tile = Tile::tiles[newTile.id];
    if (newTile.id == 0 || tile == nullptr || tile->tileEntityType == 0 || level->isClientSide()) {
        return;
    }
    if (TileEntity* tileEntity = source.getTileEntity(pos)) {
        // A tile entity may have no update to send, in which case the packet is null.
        if (const std::unique_ptr<Packet> packet = tileEntity->getUpdatePacket(source)) {
            sendPacketForDimension(*packet, nullptr);
        }
    }
}

void Dimension::onTileEvent(TileSource& source, int x, int y, int z, int event, int parameter) {
    if (source.dimension->id != id || level->isClientSide()) {
        return;
    }
    TileEventPacket packet(x, y, z, event, parameter);
    sendPacketForDimension(packet, nullptr);
}

void Dimension::queueMoveEntity(const MoveEntityData& data) {
    pendingMoves.entries.push_back(data);
}

void Dimension::queueEntityMotion(Entity& entity) {
    // An id of -1 means none has been given yet. It is assigned before queueing, because the entry
    // refers to the entity by id alone.
    if (entity.uniqueId == -1) {
        entity.uniqueId = level->getNewUniqueID();
    }
    pendingMotions.entries.push_back({entity.uniqueId, entity.getMotion()});
}

void Dimension::sendPacketForDimension(Packet& packet, const Player* except) {
    PacketSender* sender = level->packetSender;
    if (sender == nullptr) {
        return;
    }
    for (const std::unique_ptr<Player>& player : level->players) {
        if (player->getDimensionId() == id && player.get() != except) {
            sender->sendTo(player->owner, packet);
        }
    }
}

// Entries are cleared even when there is no packet sender and nothing was sent, so the queues do
// not grow from frame to frame.
void Dimension::flushPendingPackets() {
    if (!pendingMoves.entries.empty()) {
        sendPacketForDimension(pendingMoves, nullptr);
        pendingMoves.entries.clear();
    }
    if (!pendingMotions.entries.empty()) {
        sendPacketForDimension(pendingMotions, nullptr);
        pendingMotions.entries.clear();
    }
    if (!pendingBlocks.entries.empty()) {
        sendPacketForDimension(pendingBlocks, nullptr);
        pendingBlocks.entries.clear();
    }
}

Entity* Dimension::getEntity(EntityUniqueID entityId, bool includeRemoved) {
    if (const auto it = entitiesById.find(entityId); it != entitiesById.end()) {
        Entity* entity = it->second;
        // A removed entity found in the index ends the search with null; the players are not tried
        // after it.
        return includeRemoved || !entity->removed ? entity : nullptr;
    }
    for (const std::unique_ptr<Player>& player : level->players) {
        if (player->uniqueId == -1) {
            // Players get their id on demand, so a mere lookup can change a player. Without this,
            // one that has no id yet could not be found by a real one.
            player->uniqueId = level->getNewUniqueID();
        }
        if (player->uniqueId == entityId && (includeRemoved || !player->removed)) {
            return player.get();
        }
    }
    return nullptr;
}

void Dimension::_placeEntity(const CompoundTag& tag, TileSource& region) {
    std::unique_ptr<Entity> entity = EntityFactory::loadEntity(&tag, region);
    if (entity == nullptr) {
        return;
    }
    // Must come before addEntity, which takes ownership and leaves this pointer empty.
    level->getPortalForcer().force(*entity);
    level->addEntity(std::move(entity));
}

void Dimension::transferEntity(const Vec3& position, std::unique_ptr<CompoundTag> tag) {
    if (level->isClientSide() || tag == nullptr) {
        return;
    }
    const TilePos at(position);
    // The chunks must be loaded 50 tiles around the arrival point, not just at it. Before init
    // there is no tile source, and the entity goes to limbo.
    if (tileSource != nullptr && tileSource->hasChunksAt(at.x, at.y, at.z, kTransferRadius)) {
        _placeEntity(*tag, *tileSource);
        return;
    }
    // Keyed by the chunk of the arrival point, the same key onChunkLoaded looks up. Several
    // entities may wait for one chunk, in order of arrival.
    limboEntities[ChunkPos(at)].push_back(std::move(tag));
    setDirty();
}

void Dimension::onChunkLoaded(Player& player, LevelChunk& chunk) {
    // The player's region is required because the waiting entities are made in it.
    if (level->isClientSide() || player.getDimensionId() != id || player.region == nullptr) {
        return;
    }
    const auto it = limboEntities.find(chunk.position);
    if (it == limboEntities.end()) {
        return;
    }
    // Taken out first: adding an entity may reach this map again.
    std::vector<std::unique_ptr<CompoundTag>> waiting = std::move(it->second);
    limboEntities.erase(it);
    // The saved list must shrink as well, or the entities placed below would come back from limbo
    // at the next load.
    setDirty();
    for (const std::unique_ptr<CompoundTag>& tag : waiting) {
        _placeEntity(*tag, *player.region);
    }
}

void Dimension::save(CompoundTag& tag) {
    if (level->isClientSide()) {
        return;
    }
    auto list = std::make_unique<ListTag>();
    for (const auto& [pos, tags] : limboEntities) {
        auto entry = std::make_unique<CompoundTag>();
        entry->putInt("ChunkX", pos.x);
        entry->putInt("ChunkZ", pos.z);
        auto entities = std::make_unique<ListTag>();
        for (const std::unique_ptr<CompoundTag>& entity : tags) {
            // Cloned, because the waiting tags stay in limbo after a save and may be saved again.
            entities->add(entity->clone());
        }
        entry->put("EntityTagList", std::move(entities));
        list->add(std::move(entry));
    }
    tag.put("LimboEntities", std::move(list));
}

void Dimension::load(const CompoundTag& tag) {
    if (level->isClientSide()) {
        return;
    }
    // Loading replaces what was waiting and does not add to it.
    limboEntities.clear();
    const ListTag& list = tag.getList("LimboEntities");
    for (int32_t i = 0; i < list.size(); ++i) {
        const Tag* element = list.get(i);
        // The type is checked before the cast below, which does no checking of its own; elements
        // of another type are skipped.
        if (element->getId() != Tag::Compound) {
            continue;
        }
        const auto& entry = static_cast<const CompoundTag&>(*element);
        const ChunkPos pos(entry.getInt("ChunkX"), entry.getInt("ChunkZ"));
        const ListTag& entities = entry.getList("EntityTagList");
        for (int32_t j = 0; j < entities.size(); ++j) {
            const Tag* entity = entities.get(j);
            if (entity->getId() == Tag::Compound) {
                // The map entry is created here and not earlier, so a chunk whose list holds no
                // compound leaves no empty entry. Two list elements for the same chunk are merged.
                limboEntities[pos].push_back(static_cast<const CompoundTag&>(*entity).clone());
            }
        }
    }
}
