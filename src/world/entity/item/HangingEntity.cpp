/*
 * The entity hangs on the side of a wall tile, its anchor, and derives its position and box from
 * that anchor, its direction and its size in pixels. setDirection does this work and has to run
 * again whenever one of them changes; survives then tests the resulting box and the wall behind
 * it. Being moved, pushed, hurt or tapped, or failing the periodic check, all lead to _breakOff on
 * the host, which removes the entity and usually drops its item. Clients never break it
 * themselves.
 */
#include "world/entity/item/HangingEntity.h"

#include "Core/Math/Mth.h"
#include "Core/Math/TilePos.h"
#include "nbt/CompoundTag.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/player/Player.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kBowId = 261;
constexpr int32_t kCheckInterval = 100;
// The direction in the older save numbering, and back.
constexpr std::array<int8_t, 4> kOldDir = {2, 1, 0, 3};

// Half a block for the even sizes that straddle a tile edge.
float _offset(int32_t pixels) {
    return pixels == 32 || pixels == 64 ? 0.5f : 0.0f;
}

bool _isPlayerInstabuild(const Entity* entity) {
    const auto* player = dynamic_cast<const Player*>(entity);
    return player != nullptr && player->abilities.instabuild;
}

} // namespace

HangingEntity::HangingEntity(TileSource& region) : HangingEntity(region, 0, 0, 0) {}

// Leaves the final position and box open: setDirection has to follow, as it needs the width and
// height.
HangingEntity::HangingEntity(TileSource& region, int32_t x, int32_t y, int32_t z)
    : Entity(region, false), anchorX(x), anchorY(y), anchorZ(z) {
    heightOffset = 0.0f;
    bbWidth = 0.5f;
    bbHeight = 0.5f;
    setPos(pos);
}

// Anything outside 0 to 3 becomes 0. Example: anchor (10, 64, 20), 32 by 16 pixels, direction 0
// gives the centre (11, 64.5, 21.0625), covering wall tiles 10 and 11 in x.
void HangingEntity::setDirection(int32_t value) {
    direction = value >= 0 && value <= 3 ? value : 0;
    static constexpr std::array<float, 4> kYaw = {180.0f, 90.0f, 0.0f, 270.0f};
    yRot = yRotO = kYaw[static_cast<size_t>(direction)];

    const int32_t w = getWidth();
    const int32_t h = getHeight();
    float x = static_cast<float>(anchorX) + 0.5f;
    const float y = static_cast<float>(anchorY) + 0.5f + _offset(h);
    float z = static_cast<float>(anchorZ) + 0.5f;
    // Half a tile reaches the wall's surface, and the other 1/16 lifts the centre off it.
    constexpr float kOut = 0.5625f;
    switch (direction) {
    case 0:
        z += kOut;
        x += _offset(w);
        break;
    case 1:
        x -= kOut;
        z += _offset(w);
        break;
    case 2:
        // The sideways shift changes sign here and for direction 3, so that it always goes to the
        // same side as seen from the front.
        z -= kOut;
        x -= _offset(w);
        break;
    default:
        x += kOut;
        z -= _offset(w);
        break;
    }
    setPos(x, y, z);

    const bool alongX = direction == 0 || direction == 2;
    const float ex = alongX ? static_cast<float>(w) / 32.0f : 2.0f / 32.0f;
    const float ey = static_cast<float>(h) / 32.0f;
    const float ez = alongX ? 2.0f / 32.0f : static_cast<float>(w) / 32.0f;
    // Shrinks each side by half a pixel so that the box touches neither the wall nor its
    // neighbours, which survives would take for an obstacle. In the example z runs from 21.03125
    // to 21.09375, just clear of the wall ending at 21.
    constexpr float kInset = 1.0f / 32.0f;
    bb.set(x - ex + kInset, y - ey + kInset, z - ez + kInset, x + ex - kInset, y + ey - kInset,
           z + ez - kInset);
}

// Needs a box free of collisions and solid material in each wall tile behind it; a single gap is
// enough to fail.
bool HangingEntity::survives() {
    if (!region->fetchAABBs(bb, true).empty()) {
        return false;
    }
    const int32_t w = getWidth();
    const int32_t h = getHeight();
    // A size below 16 pixels would divide to 0 and check no wall at all, so at least one tile is
    // tested.
    const int32_t columns = std::max(w / 16, 1);
    const int32_t rows = std::max(h / 16, 1);
    const bool alongX = direction == 0 || direction == 2;
    const float halfWidth = static_cast<float>(w) / 32.0f;
    // Starts at the low edge: in the example above 11 - 1 gives column 10, and 64.5 - 0.5 gives
    // row 64.
    const int32_t firstColumn = Mth::floorToInt((alongX ? pos.x : pos.z) - halfWidth);
    const int32_t firstRow = Mth::floorToInt(pos.y - static_cast<float>(h) / 32.0f);
    for (int32_t c = 0; c < columns; ++c) {
        for (int32_t r = 0; r < rows; ++r) {
            const TilePos at = alongX ? TilePos(firstColumn + c, firstRow + r, anchorZ)
                                      : TilePos(anchorX, firstRow + r, firstColumn + c);
            if (!region->getMaterial(at).solid) {
                return false;
            }
        }
    }
    return true;
}

void HangingEntity::_breakOff(bool creative) {
    remove();
    if (!creative) {
        dropItem();
    }
}

// Never shifts the entity: any displacement other than zero breaks it off instead.
void HangingEntity::move(float dx, float dy, float dz) {
    if (!level->isClientSide() && !removed && (dx != 0.0f || dy != 0.0f || dz != 0.0f)) {
        _breakOff(false);
    }
}

void HangingEntity::push(float x, float y, float z) {
    move(x, y, z);
}

void HangingEntity::tick() {
    // The increment comes first in the condition, so it happens on every call. The check runs when
    // the old count is 100, which makes it every 101 ticks on the host; a client's count just runs
    // on.
    if (checkTimer++ != kCheckInterval || level->isClientSide()) {
        return;
    }
    checkTimer = 0;
    if (!removed && !survives()) {
        _breakOff(false);
    }
}

float HangingEntity::getBrightness(float) {
    const Brightness light = region->getRawBrightness(
        TilePos(Mth::floorToInt(pos.x), Mth::floorToInt(pos.y), Mth::floorToInt(pos.z)));
    // The clamp keeps the index within 0 to 15.
    return region->dimension->brightnessRamp[std::min<size_t>(light, 15)];
}

bool HangingEntity::interactWith(Player& player) {
    if (removed) {
        return false;
    }
    if (level->isClientSide()) {
        return true;
    }
    const ItemInstance* carried = player.getCarriedItem();
    // With this item in hand the tap is refused and the entity stays up.
    if (carried != nullptr && !carried->isNull() && carried->getId() == kBowId) {
        return false;
    }
    markHurt();
    _breakOff(player.abilities.instabuild);
    return true;
}

// The amount of damage doesn't matter, as one hit is enough. The answer is true even on a client
// or when it is already removed.
bool HangingEntity::hurt(const EntityDamageSource& source, int32_t) {
    if (!level->isClientSide() && !removed) {
        markHurt();
        _breakOff(_isPlayerInstabuild(source.getEntity()));
    }
    return true;
}

void HangingEntity::addAdditionalSaveData(CompoundTag& tag) {
    tag.putByte("Direction", static_cast<int8_t>(direction));
    tag.putInt("TileX", anchorX);
    tag.putInt("TileY", anchorY);
    tag.putInt("TileZ", anchorZ);
    // Saves the direction a second time in the older numbering, where 0 and 2 are swapped. The
    // clamp guards the table index.
    tag.putByte("Dir", kOldDir[static_cast<size_t>(std::clamp(direction, 0, 3))]);
}

void HangingEntity::readAdditionalSaveData(const CompoundTag& tag) {
    if (tag.contains("Direction")) {
        direction = tag.getByte("Direction");
    } else {
        // Only used when the newer tag is missing: an old 2 is found at index 0 and becomes
        // direction 0. A number not in the table leaves the direction as it was.
        const int8_t old = tag.getByte("Dir");
        for (size_t i = 0; i < kOldDir.size(); ++i) {
            if (kOldDir[i] == old) {
                direction = static_cast<int32_t>(i);
            }
        }
    }
    anchorX = tag.getInt("TileX");
    anchorY = tag.getInt("TileY");
    anchorZ = tag.getInt("TileZ");
    // Has to come after the anchor is read, since it computes the position from it. It also reads
    // the width and height, so whatever those depend on must be loaded before this call.
    setDirection(direction);
}
