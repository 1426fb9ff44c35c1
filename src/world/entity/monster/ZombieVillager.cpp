/*
 * Runs the cure that turns a zombie villager back into a villager. interactWith accepts a golden
 * apple and calls startConverting, which arms conversionTime; tick then counts it down on the host
 * by getConversionProgress, and finishConversion swaps this entity for a Villager. Clients take no
 * part in the countdown and learn of its start through an entity event, which handleEntityEvent
 * turns into a sound. The profession is carried by the synchronised data, the save tag and the
 * swap.
 */
#include "world/entity/monster/ZombieVillager.h"

#include "nbt/CompoundTag.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/entity/AgableMob.h"
#include "world/entity/npc/Villager.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/net/LevelPackets.h"

#include <array>
#include <memory>
#include <string>

namespace {

constexpr int32_t kWeakness = 18;
constexpr int32_t kStrength = 5;
constexpr int32_t kNausea = 9;
constexpr int32_t kNauseaTicks = 200;
constexpr int32_t kTelemetryCured = 3;
constexpr uint16_t kLevelEventCured = 1017;
constexpr TileID kIronBars = 101;
constexpr TileID kBed = 26;
constexpr int32_t kMaxBoostTiles = 14;

const std::array<std::string, 5> kTextures = {
    "mob/zombie_villager/zombie_farmer.png", "mob/zombie_villager/zombie_librarian.png",
    "mob/zombie_villager/zombie_priest.png", "mob/zombie_villager/zombie_smith.png",
    "mob/zombie_villager/zombie_butcher.png"};

} // namespace

ZombieVillager::ZombieVillager(TileSource& region) : Zombie(region) {
    rendererId = 39;
    // Both slots must be defined before anything sets them; setProfession below writes the second
    // at once.
    entityData.define<int8_t>(kDataConverting, 0);
    entityData.define<int8_t>(kDataProfession, 0);
    setProfession(0);
}

void ZombieVillager::setProfession(int32_t profession) {
    entityData.set<int8_t>(kDataProfession, static_cast<int8_t>(profession));
    // Only 1 to 4 pick their own skin; 0, negatives and larger values use entry 0, which keeps the
    // index in bounds.
    texture = kTextures[profession >= 1 && profession <= 4 ? static_cast<size_t>(profession) : 0];
}

void ZombieVillager::readAdditionalSaveData(const CompoundTag& tag) {
    Zombie::readAdditionalSaveData(tag);
    setProfession(tag.getInt("Profession"));
}

void ZombieVillager::addAdditionalSaveData(CompoundTag& tag) {
    Zombie::addAdditionalSaveData(tag);
    tag.putInt("Profession", getProfession());
}

void ZombieVillager::finalizeSpawn() {
    Zombie::finalizeSpawn();
    setProfession(static_cast<int32_t>(random._genRandInt32() % 5u));
}

bool ZombieVillager::interactWith(Player& player) {
    ItemInstance* carried = player.getSelectedItem();
    // Weakness is needed at the moment of use. startConverting removes it, so a second apple is
    // refused unless weakness is applied again.
    if (carried == nullptr || carried->isNull() || carried->getId() != kGoldenApple || carried->aux != 0 ||
        !hasEffect(kWeakness)) {
        return false;
    }
    if (!player.abilities.instabuild) {
        carried->remove(1);
        if (carried->count == 0) {
            player.inventory.clearSlot(player.inventory.selectedSlot);
        }
    }
    // The apple is taken on both sides, but only the host draws a duration, 3600 to 5999 ticks,
    // and starts the cure.
    if (!level->isClientSide()) {
        startConverting(3600 + static_cast<int32_t>(random._genRandInt32() % 2400u));
        TelemetryEventPacket packet;
        packet.id = player.getOrCreateUniqueID();
        packet.type = TelemetryEventPacket::kMobInteraction;
        packet.value = kTelemetryCured;
        packet.mobId = getOrCreateUniqueID();
        player.sendNetworkPacket(packet);
    }
    return true;
}

void ZombieVillager::startConverting(int32_t ticks) {
    conversionTime = ticks;
    entityData.set<int8_t>(kDataConverting, 1);
    removeEffect(kWeakness);
    const int32_t difficulty = level->getDifficulty();
    // Difficulty 3 gives amplifier 2, difficulty 2 gives 1, the rest 0.
    const int32_t amplifier = difficulty == 3 ? 2 : difficulty == 2 ? 1 : 0;
    addEffect(ActiveMobEffect(kStrength, ticks, amplifier, false, true));
    level->broadcastEntityEvent(*this, kEventCureStarted);
}

void ZombieVillager::tick() {
    if (!level->isClientSide() && isConverting()) {
        conversionTime -= getConversionProgress();
        if (conversionTime <= 0) {
            finishConversion();
        }
    }
    Zombie::tick();
}

int32_t ZombieVillager::getConversionProgress() {
    // About 99 ticks in 100 take this cheap path and count as one; the block scan below runs on
    // the others.
    if (random.nextFloat() >= 0.01f) {
        return 1;
    }
    int32_t progress = 1;
    int32_t found = 0;
    if (region == nullptr) {
        return progress;
    }
    const int32_t x0 = static_cast<int32_t>(pos.x);
    const int32_t y0 = static_cast<int32_t>(pos.y);
    const int32_t z0 = static_cast<int32_t>(pos.z);
    // Covers 8 x 8 x 8 = 512 blocks, offsets -4 to +3, and stops at 14 hits, as each loop tests
    // found. With 14 hits the result averages 1 + 14 * 0.3 = 5.2 and cannot pass 15.
    for (int32_t x = x0 - 4; x < x0 + 4 && found < kMaxBoostTiles; ++x) {
        for (int32_t y = y0 - 4; y < y0 + 4 && found < kMaxBoostTiles; ++y) {
            for (int32_t z = z0 - 4; z < z0 + 4 && found < kMaxBoostTiles; ++z) {
                const TileID tile = region->getTile(x, y, z);
                if (tile == kIronBars || tile == kBed) {
                    ++found;
                    if (random.nextFloat() < 0.3f) {
                        ++progress;
                    }
                }
            }
        }
    }
    return progress;
}

void ZombieVillager::finishConversion() {
    // Nothing has changed yet here, so conversionTime stays at or below zero and tick tries again
    // while isConverting() holds.
    if (region == nullptr) {
        return;
    }
    std::unique_ptr<Villager> villager = Villager::makeVillager(*region);
    villager->_resetAttributeValues();
    villager->moveTo(pos.x, pos.y, pos.z, yRot, xRot);
    villager->yRotO = villager->yRot;
    villager->xRotO = villager->xRot;
    villager->finalizeSpawn();
    // Has to follow finalizeSpawn, which draws a random profession and would overwrite this one.
    villager->setProfession(getProfession());
    if (isBaby()) {
        villager->setAge(AgableMob::kBabyAge);
    }
    villager->addEffect(ActiveMobEffect(kNausea, kNauseaTicks, 0, false, true));
    const Vec3 at = pos;
    remove();
    level->addEntity(std::move(villager));
    level->broadcastLevelEvent(kLevelEventCured, at, 0, nullptr);
}

void ZombieVillager::handleEntityEvent(int8_t event) {
    if (event != kEventCureStarted) {
        Zombie::handleEntityEvent(event);
        return;
    }
    const float pitch = random.nextFloat() * 0.7f + 0.3f;
    const float volume = 1.0f + random.nextFloat();
    level->playSound(pos.x + 0.5f, pos.y + 0.5f, pos.z + 0.5f, "mob.zombie.remedy", volume, pitch);
}
