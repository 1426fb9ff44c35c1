/*
 * Turns the cow into one that yields stew for a bowl and changes into a plain cow when sheared.
 * interactWith handles the bowl and the shears itself and leaves the rest to Cow, whose checks
 * call back into the canInteractWith override here. Shearing replaces the entity, so its final
 * part runs on the server side only.
 */
#include "world/entity/animal/MushroomCow.h"

#include "Core/Resources/I18n.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"

namespace {

constexpr int32_t kBowlId = 281;
constexpr int32_t kMushroomStewId = 282;
constexpr int32_t kShearsId = 359;
constexpr int32_t kRedMushroomId = 40;
constexpr int32_t kMushroomsWhenSheared = 5;
constexpr int32_t kStewInteraction = 6;

} // namespace

// Cow's constructor has already set the goals, size and attributes; only the looks are replaced,
// and that must happen after it.
MushroomCow::MushroomCow(TileSource& region) : Cow(region) {
    texture = "mob/mooshroom.png";
    rendererId = 7;
}

bool MushroomCow::canInteractWith(Player& player) {
    const ItemInstance* held = player.getCarriedItem();
    // A negative age marks a young animal, which gives neither stew nor mushrooms.
    if (held == nullptr || getAge() < 0) {
        return false;
    }
    return held->getId() == kBowlId || held->getId() == kShearsId;
}

std::string MushroomCow::getInteractText(Player& player) {
    if (!canInteractWith(player)) {
        return {};
    }
    // The carried item needs no null test here because canInteractWith has already refused an
    // empty hand.
    return I18n::get(player.getCarriedItem()->getId() == kBowlId ? "action.interact.moostew"
                                                                 : "action.interact.mooshear");
}

bool MushroomCow::interactWith(Player& player) {
    ItemInstance* held = player.getSelectedItem();
    if (held == nullptr || !canInteractWith(player)) {
        // Cow's milking test calls the override here, which is false for a bucket, so the request
        // ends up in Animal::interactWith. That is how feeding still works.
        return Cow::interactWith(player);
    }
    if (held->getId() == kBowlId) {
        ItemInstance stew(kMushroomStewId, 1, 0);
        player.consumeItem(*held);
        TelemetryEvents::fireMobInteracted(player, *this, kStewInteraction);
        // A last bowl is replaced in its own stack; otherwise the stew is added to the inventory.
        if (held->count == 0) {
            *held = stew;
        } else {
            player.inventory.add(stew);
        }
        return true;
    }
    // The code below still reads the position, rotation and generator, so it relies on remove
    // leaving this object alive until the call ends.
    remove();
    if (!level->isClientSide()) {
        auto cow = std::make_unique<Cow>(*region);
        cow->moveTo(pos.x, pos.y, pos.z, yRot, xRot);
        cow->yBodyRot = yBodyRot;
        cow->_resetAttributeValues();
        // Ownership passes to the level here and the local pointer is empty afterwards, so placing
        // and resetting the cow has to come first.
        level->addEntity(std::move(cow));
        for (int32_t i = 0; i < kMushroomsWhenSheared; ++i) {
            ItemEntity* item = spawnAtLocation(ItemInstance(kRedMushroomId, 1, 0), 1.0f);
            // The draws are taken even if no item was spawned, and in separate statements so their
            // order is fixed. Upward speed gains at most 0.05, sideways up to 0.1 in either
            // direction.
            const float a = random.nextFloat();
            const float b = random.nextFloat();
            const float c = random.nextFloat();
            const float d = random.nextFloat();
            const float e = random.nextFloat();
            if (item != nullptr) {
                item->motion.y += a * 0.05f;
                item->motion.x += (b - c) * 0.1f;
                item->motion.z += (d - e) * 0.1f;
            }
        }
        held->applyWear(1, player);
        playSound("mob.sheep.shear", 1.0f, 1.0f);
    }
    return true;
}

std::unique_ptr<Mob> MushroomCow::getBreedOffspring(Animal&) {
    return std::make_unique<MushroomCow>(*region);
}
