/*
 * Writes the ability flags and speeds into a nested compound of the caller's tag and reads them
 * back in place. Both methods spell out the same key names, so a key must change in both.
 */
#include "world/entity/player/Abilities.h"

#include "nbt/ByteTag.h"
#include "nbt/CompoundTag.h"
#include "nbt/FloatTag.h"

#include <memory>

namespace {

// The type is checked before the cast: a byte of 2 reads as true, an int of 1 as false.
bool _flag(const CompoundTag& tag, const char* name) {
    const Tag* found = tag.get(name);
    return found != nullptr && found->getId() == Tag::Byte && static_cast<const ByteTag*>(found)->data != 0;
}

} // namespace

void Abilities::addSaveData(CompoundTag& parent) const {
    auto tag = std::make_unique<CompoundTag>();
    tag->putByte("invulnerable", invulnerable ? 1 : 0);
    tag->putByte("flying", flying ? 1 : 0);
    tag->putByte("mayfly", mayfly ? 1 : 0);
    tag->putByte("instabuild", instabuild ? 1 : 0);
    tag->putFloat("flySpeed", flySpeed);
    tag->putFloat("walkSpeed", walkSpeed);
    parent.putCompound("abilities", std::move(tag));
}

void Abilities::loadSaveData(const CompoundTag& parent) {
    const Tag* found = parent.get("abilities");
    if (found == nullptr || found->getId() != Tag::Compound) {
        return;
    }
    const auto& tag = *static_cast<const CompoundTag*>(found);
    // From here a missing flag becomes false, while a missing "flySpeed" leaves both speeds as
    // they were.
    invulnerable = _flag(tag, "invulnerable");
    flying = _flag(tag, "flying");
    mayfly = _flag(tag, "mayfly");
    instabuild = _flag(tag, "instabuild");
    if (tag.contains("flySpeed", Tag::Float)) {
        flySpeed = tag.getFloat("flySpeed");
        walkSpeed = tag.contains("walkSpeed", Tag::Float) ? tag.getFloat("walkSpeed") : 0.0f;
    }
}
