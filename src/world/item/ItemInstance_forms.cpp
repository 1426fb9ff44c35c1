// The saved and the network form of item stacks (see ItemInstance.h).

#include "world/item/ItemInstance.h"

#include "RakNet/BitStream.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/item/Item.h"

std::unique_ptr<ItemInstance> ItemInstance::fromTag(const CompoundTag& tag) {
    auto stack = std::make_unique<ItemInstance>();
    stack->load(tag);
    // Tests the item and not `valid`, since a saved id of 0 is valid yet holds nothing worth
    // returning.
    if (stack->item == nullptr) {
        return nullptr;
    }
    return stack;
}

std::unique_ptr<CompoundTag> ItemInstance::save() const {
    auto tag = std::make_unique<CompoundTag>();
    tag->putShort("id", static_cast<int16_t>(getId()));
    tag->putByte("Count", static_cast<int8_t>(count));
    tag->putShort("Damage", aux);
    if (userData != nullptr) {
        tag->putCompound("tag", userData->clone());
    }
    return tag;
}

void ItemInstance::load(const CompoundTag& tag) {
    // An id without an item leaves the stack not valid, with the count and
    // aux read below.
    _setItem(tag.getShort("id"));
    // save stores the count as a signed byte, so 200 is written as -56; this cast brings back 200.
    count = static_cast<uint8_t>(tag.getByte("Count"));
    aux = tag.getShort("Damage");
    if (tag.contains("tag")) {
        // The caller keeps its tag, so the stack takes a copy of its own.
        userData = tag.getCompound("tag").clone();
        userData->setName("tag");
    } else {
        userData.reset();
    }
}

void ItemInstance::writeNetwork(RakNet::BitStream& stream, bool reduced) const {
    const int id = getId();
    if (id <= 0) {
        stream.Write(static_cast<int16_t>(-1));
        return;
    }
    stream.Write(static_cast<int16_t>(id));
    stream.Write(count);
    stream.Write(aux);
    const Item* registered = Item::items[static_cast<size_t>(id)];
    if (registered != nullptr) {
        registered->writeUserData(*this, stream, reduced);
    } else {
        // A zero length stands in for the record, so the reader still finds the field it expects
        // after aux.
        stream.Write(static_cast<int16_t>(0));
    }
}

ItemInstance ItemInstance::readNetwork(RakNet::BitStream& stream) {
    int16_t id = 0;
    if (!stream.Read(id) || id == -1) {
        return ItemInstance();
    }
    uint8_t count = 0;
    int16_t aux = 0;
    stream.Read(count);
    stream.Read(aux);
    ItemInstance stack(id, count, aux);
    // Id 0 is valid without needing an item, so it must return before the lookup below, which
    // dereferences the table entry on the strength of `valid`.
    if (id == 0) {
        return stack;
    }
    if (stack.valid) {
        Item::items[static_cast<size_t>(id)]->readUserData(stack, stream);
    } else {
        // The record has to be consumed even when nobody can use it, or the next read from the
        // stream would start in its middle.
        Item::skipUserData(stream);
    }
    return stack;
}

std::unique_ptr<CompoundTag> ItemInstance::getNetworkUserData() const {
    // Works on a clone, so the stack keeps its repair cost and enchantments. The result is never
    // null: a stack without user data yields an empty compound.
    std::unique_ptr<CompoundTag> sent =
        userData != nullptr ? userData->clone() : std::make_unique<CompoundTag>();
    sent->setName("");
    sent->remove("RepairCost");
    if (sent->contains("ench")) {
        // Only the presence of the key is passed on, which is all that isEnchanted tests.
        sent->put("ench", std::make_unique<ListTag>());
    }
    return sent;
}
