// A saved entity compound through the entity factory: whatever it holds, a
// loaded entity stands at finite coordinates inside the world (y within -5
// to 138), with a finite motion of at most 10 on each axis and a rotation
// within one turn, and saves and loads again where it stood. A mob keeps only
// effects that exist, each at its own index with an amplifier of 0 to 127,
// and saves four armour slots.

#include "ChunkFuzzWorld.h"
#include "FuzzCheck.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "nbt/Tag.h"
#include "util/StringByteInput.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/Entity.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/Mob.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/EmptyChunkSource.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TileSource& region() {
    ChunkFuzzWorld& world = ChunkFuzzWorld::get();
    static EmptyChunkSource* const chunks = new EmptyChunkSource(&world.level, &world.dimension);
    static TileSource* const source = new TileSource(world.level, world.dimension, *chunks, false, false);
    return *source;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    StringByteInput in(input);
    const std::unique_ptr<CompoundTag> tag = Tag::readRootCompound(in);
    const std::unique_ptr<Entity> entity = EntityFactory::loadEntity(tag.get(), region());
    if (entity == nullptr) {
        return 0;
    }
    const Vec3& pos = entity->getPos();
    FUZZ_CHECK(finite(pos) && finite(entity->motion) && finite(entity->bb.min) && finite(entity->bb.max));
    FUZZ_CHECK(std::abs(pos.x) <= Entity::kMaxHorizontalCoordinate);
    FUZZ_CHECK(std::abs(pos.z) <= Entity::kMaxHorizontalCoordinate);
    FUZZ_CHECK(pos.y >= -5.0f && pos.y <= 138.0f);
    FUZZ_CHECK(std::abs(entity->motion.x) <= 10.0f && std::abs(entity->motion.y) <= 10.0f &&
               std::abs(entity->motion.z) <= 10.0f);
    FUZZ_CHECK(std::abs(entity->yRot) < 360.0f && std::abs(entity->xRot) < 360.0f);

    if (const auto* mob = dynamic_cast<const Mob*>(entity.get())) {
        for (size_t id = 0; id < mob->activeEffects.size(); ++id) {
            if (const ActiveMobEffect* effect = mob->activeEffects[id].get()) {
                FUZZ_CHECK(effect->id == static_cast<int32_t>(id) &&
                           MobEffect::getById(effect->id) != nullptr);
                FUZZ_CHECK(effect->amplifier >= 0 && effect->amplifier <= ActiveMobEffect::kMaxAmplifier);
            }
        }
    }

    CompoundTag saved;
    FUZZ_CHECK(entity->save(saved));
    if (dynamic_cast<const Mob*>(entity.get()) != nullptr) {
        FUZZ_CHECK(saved.getList("Armor").size() == Mob::kArmorSlots);
    }
    const std::unique_ptr<Entity> again = EntityFactory::loadEntity(&saved, region());
    FUZZ_CHECK(again != nullptr && again->getPos() == pos &&
               again->getEntityTypeId() == entity->getEntityTypeId());
    return 0;
}
