/*
 * Builds item stacks from ids and keeps count, aux and user data consistent while stacks are
 * compared, used up, worn down, renamed and enchanted. No id is stored: _setItem turns one into
 * the item and tile pointers plus `valid`, and getId reads it back from those. The item and tile
 * tables must therefore be filled before stacks are built, or a non-zero id gives an invalid
 * stack. Names, repair costs and enchantments live in the optional user data, which their setters
 * obtain through _userDataForWriting.
 */
#include "world/item/ItemInstance.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/entity/Mob.h"
#include "world/entity/player/Player.h"
#include "world/item/Item.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/item/enchanting/ItemEnchantSet.h"
#include "world/level/Level.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <utility>

ItemInstance::ItemInstance() {
    _setItem(0);
}

ItemInstance::ItemInstance(int id, int count, int aux)
    : count(static_cast<uint8_t>(count)), aux(static_cast<int16_t>(aux)) {
    // Must run after count and aux are initialised, because an id that resolves to nothing
    // overwrites them with 255 and -1.
    _setItem(id);
}

ItemInstance::ItemInstance(const Tile& tile, int count, int aux)
    : count(static_cast<uint8_t>(count)), aux(static_cast<int16_t>(aux)) {
    _setItem(tile.id);
}

ItemInstance::ItemInstance(const Item& item, int count, int aux)
    : count(static_cast<uint8_t>(count)), aux(static_cast<int16_t>(aux)) {
    _setItem(item.id);
}

ItemInstance::ItemInstance(const ItemInstance& other)
    : count(other.count), aux(other.aux), userData(other.userData ? other.userData->clone() : nullptr) {
    // An invalid source reports id -1, so the copy ends with count 255 and aux -1 whatever the
    // source held; the cloned user data is kept.
    _setItem(other.getId());
}

ItemInstance& ItemInstance::operator=(const ItemInstance& other) {
    if (this != &other) {
        count = other.count;
        aux = other.aux;
        item = other.item;
        tile = other.tile;
        valid = other.valid;
        userData = other.userData ? other.userData->clone() : nullptr;
    }
    return *this;
}

// Moving hands over the user data but merely copies count, aux and the two pointers, so the source
// still looks like a filled stack until it is reset or assigned.
ItemInstance::ItemInstance(ItemInstance&&) noexcept = default;
ItemInstance& ItemInstance::operator=(ItemInstance&&) noexcept = default;
ItemInstance::~ItemInstance() = default;

std::unique_ptr<ItemInstance> ItemInstance::clone(const ItemInstance* stack) {
    return stack != nullptr ? std::make_unique<ItemInstance>(*stack) : nullptr;
}

ItemInstance ItemInstance::fromPointer(const ItemInstance* stack) {
    return stack != nullptr ? *stack : ItemInstance();
}

bool ItemInstance::_setItem(int id) {
    item = id >= 0 && id < Item::kItemCount ? Item::items[static_cast<size_t>(id)] : nullptr;
    // Id 0 is valid without an item, which lets the empty stack differ from an unknown id. Id -1
    // fails the range test above and is not 0, so it is invalid.
    valid = item != nullptr || id == 0;
    if (valid) {
        // The tile table has its own bound: an id past it can still be a valid item, just one with
        // no tile.
        tile = id >= 0 && id < Tile::kTileCount ? Tile::tiles[static_cast<size_t>(id)] : nullptr;
    } else {
        tile = nullptr;
        count = 255;
        aux = -1;
    }
    return valid;
}

int ItemInstance::getId() const {
    if (!valid) {
        return -1;
    }
    if (item != nullptr) {
        return item->id;
    }
    return tile != nullptr ? tile->id : 0;
}

bool ItemInstance::isNull() const {
    // A count of 0 is not enough: an item, tile, aux or user data left behind still makes the
    // stack non-null. That is why add and remove call setNull when they reach 0.
    return !valid || (count == 0 && aux == 0 && item == nullptr && tile == nullptr && userData == nullptr);
}

int ItemInstance::getMaxStackSize() const {
    return item != nullptr ? item->getMaxStackSize(this) : 0;
}

int ItemInstance::getMaxDamage() const {
    return item != nullptr ? item->getMaxDamage() : 0;
}

bool ItemInstance::isDamageableItem() const {
    return item != nullptr && item->getMaxDamage() > 0;
}

bool ItemInstance::isDamaged() const {
    return isDamageableItem() && aux > 0;
}

bool ItemInstance::isStackable() const {
    // An undamaged damageable item passes if its stack limit is 2 or more; one point of damage
    // makes it unstackable.
    return item != nullptr && item->getMaxStackSize(this) >= 2 && !isDamaged();
}

bool ItemInstance::isStackableWith(const ItemInstance* a, const ItemInstance* b) {
    // isStackable is false without an item, so getting past this test also proves that b->item is
    // not null, and the next test relies on that.
    if (a == nullptr || b == nullptr || a->item != b->item || !b->isStackable()) {
        return false;
    }
    if (b->item->isStackedByData() && a->aux != b->aux) {
        return false;
    }
    return a->userDataEquals(*b);
}

bool ItemInstance::userDataEquals(const ItemInstance& other) const {
    const bool empty = isNull();
    const bool otherEmpty = other.isNull();
    // Decided before the user data is looked at: two null stacks are equal even if an invalid one
    // still carries a compound.
    if (empty || otherEmpty) {
        return empty == otherEmpty;
    }
    if (userData == nullptr || other.userData == nullptr) {
        // At least one pointer is null here, so they are equal only when both are.
        return userData == other.userData;
    }
    return userData->equals(*other.userData);
}

bool ItemInstance::operator==(const ItemInstance& other) const {
    // Items are compared by pointer, so unknown ids are not told apart: two stacks built from
    // different ones both hold a null item, count 255 and aux -1, and compare equal.
    return item == other.item && count == other.count && aux == other.aux && userDataEquals(other);
}

bool ItemInstance::matches(const ItemInstance* a, const ItemInstance* b) {
    const bool aEmpty = a == nullptr || a->isNull();
    const bool bEmpty = b == nullptr || b->isNull();
    if (aEmpty || bEmpty) {
        return aEmpty == bEmpty;
    }
    return *a == *b;
}

bool ItemInstance::matchesPtr(const ItemInstance* a, const ItemInstance* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return *a == *b;
}

int ItemInstance::getIdAuxKey() const {
    // Planks (id 5) with aux 2 give 5 * 65536 + 2 = 327682. An id 3 stack that matches any aux
    // gives 3 * 65536 - 1 = 196607, which lies numerically in the range of id 2 and needs the
    // shift in fromIdAuxKey to be read back.
    const int auxPart = matchesAnyAuxValue() || isDamageableItem() ? -1 : aux;
    return auxPart + kKeyIdStep * getId();
}

ItemInstance ItemInstance::fromIdAuxKey(int key) {
    constexpr int kHalf = kKeyIdStep / 2;
    // Adding half a step moves aux from -32768..32767 to 0..65535, so a plain division separates
    // it from the id. Key 196607 becomes 229375, which is id 3 with rest 32767, hence aux -1. The
    // sum is 64-bit because keys near the top of int would overflow.
    const int64_t shifted = static_cast<int64_t>(key) + kHalf;
    int64_t id = shifted / kKeyIdStep;
    int64_t rest = shifted % kKeyIdStep;
    // C++ division rounds toward zero, so negative sums need correcting to round down. Key -65537
    // shifts to -32769, which divides to id 0 and rest -32769; the correction makes that id -1 and
    // rest 32767, hence aux -1.
    if (rest < 0) {
        rest += kKeyIdStep;
        --id;
    }
    ItemInstance stack;
    stack.count = 1;
    stack.aux = static_cast<int16_t>(rest - kHalf);
    // Comes last so that an id without an item replaces the count and aux set above with the
    // invalid stack's 255 and -1.
    stack._setItem(static_cast<int>(id));
    return stack;
}

bool ItemInstance::matchesAnyAuxValue() const {
    const int id = getId();
    if (id >= 256) {
        return false;
    }
    // Invalid stacks (-1) and id 0 reach the default and match any aux. A tile whose variants must
    // stay distinct as ingredients has to be listed here, or getIdAuxKey merges them under aux -1.
    switch (id) {
    case 1:   // stone
    case 5:   // planks
    case 17:  // log
    case 24:  // sandstone
    case 35:  // wool
    case 38:  // red flower
    case 44:  // stone slab
    case 162: // second log
    case 175: // double plant
        return false;
    default: return true;
    }
}

// Leaves `valid` untouched, so an invalid stack goes on reporting id -1 while a valid one reports
// 0; isNull is true for both.
void ItemInstance::setNull() {
    count = 0;
    aux = 0;
    item = nullptr;
    tile = nullptr;
    userData.reset();
}

void ItemInstance::add(int n) {
    // The sum is an int, so 3 plus -5 is -2 and clamps to 0 instead of wrapping around in uint8_t.
    count = static_cast<uint8_t>(std::max(0, count + n));
    if (count == 0) {
        setNull();
    }
}

int ItemInstance::remove(int n) {
    // Kept unclamped for the caller: removing 5 from a stack of 3 empties it and returns -2, the
    // shortfall.
    const int left = count - n;
    count = static_cast<uint8_t>(std::max(0, left));
    if (count == 0) {
        setNull();
    }
    return left;
}

void ItemInstance::useAsFuel() {
    // Only a single lava bucket turns into the empty one in place; a larger stack has no room for
    // a second kind of item and simply loses one below.
    if (count == 1 && getId() == kBucketId && aux == kLavaBucketAux) {
        aux = 0;
        userData.reset();
        return;
    }
    if (count < 2) {
        setNull();
    } else {
        --count;
    }
}

void ItemInstance::applyWear(int amount, Mob& user) {
    if (item == nullptr || item->getMaxDamage() < 1) {
        return;
    }
    if (user.getEntityTypeId() == kPlayerType) {
        if (const auto* player = dynamic_cast<const Player*>(&user);
            player != nullptr && player->abilities.instabuild) {
            return;
        }
    }
    const int level = EnchantHelper::getEnchantLevel(kDurabilityEnchant, *this);
    if (level > 0) {
        // The chance is that the wear lands, in whole percent. Level 3 gives 100 / 4 = 25 for
        // tools and 40 / 4 + 60 = 70 for armour. One roll decides the whole amount, and the shared
        // random generator advances only for enchanted items.
        const uint32_t chance = item->isArmor() ? static_cast<uint32_t>(40 / (level + 1) + 60)
                                                : static_cast<uint32_t>(100 / (level + 1));
        if (EnchantHelper::random._genRandInt32() % 100u >= chance) {
            return;
        }
    }
    aux = static_cast<int16_t>(aux + amount);
    // Damage equal to the maximum is still usable: with a maximum of 250, aux 250 survives and 251
    // breaks.
    if (aux <= item->getMaxDamage()) {
        return;
    }
    // Taking the last item nulls `item`, so nothing after this may read it.
    remove(1);
    if (user.level != nullptr) {
        user.level->playSound(user, "random.break", 1.0f, 0.9f);
    }
}

std::string ItemInstance::getName() const {
    if (hasCustomName()) {
        return getCustomName();
    }
    return item != nullptr ? item->getName(this) : std::string();
}

std::string ItemInstance::getHoverName() const {
    if (hasCustomName()) {
        return getCustomName();
    }
    return item != nullptr ? item->getNameForInstance(this) : std::string();
}

std::string ItemInstance::getFormattedHoverText() const {
    std::string text;
    if (valid && item != nullptr) {
        item->getFormattedHoverText(text, *this);
    }
    return text;
}

void ItemInstance::setUserData(std::unique_ptr<CompoundTag> data) {
    userData = std::move(data);
}

bool ItemInstance::isEnchanted() const {
    // The key alone counts, whatever it holds, so the empty list left by getNetworkUserData still
    // reads as enchanted.
    return userData != nullptr && userData->contains("ench");
}

bool ItemInstance::hasCustomName() const {
    return userData != nullptr && userData->contains("display", Tag::Compound) &&
           userData->getCompound("display").contains("Name");
}

std::string ItemInstance::getCustomName() const {
    if (!hasCustomName()) {
        return {};
    }
    // The formatting codes are part of the result, so passing it to setCustomName would store them
    // in the name.
    return "\u00a7o" + userData->getCompound("display").getString("Name") + "\u00a7r";
}

void ItemInstance::setCustomName(const std::string& name) {
    CompoundTag& data = _userDataForWriting();
    // Edits a copy and puts it back, which keeps the other keys of "display"; a "display" that is
    // not a compound is replaced by a new one.
    std::unique_ptr<CompoundTag> display = data.contains("display", Tag::Compound)
                                               ? data.getCompound("display").clone()
                                               : std::make_unique<CompoundTag>();
    display->putString("Name", name);
    data.putCompound("display", std::move(display));
}

void ItemInstance::resetCustomName() {
    if (userData == nullptr || !userData->contains("display")) {
        return;
    }
    std::unique_ptr<CompoundTag> display = userData->getCompound("display").clone();
    display->remove("Name");
    if (display->isEmpty()) {
        userData->remove("display");
    } else {
        userData->putCompound("display", std::move(display));
    }
}

int32_t ItemInstance::getBaseRepairCost() const {
    return userData != nullptr ? userData->getInt("RepairCost") : 0;
}

void ItemInstance::setRepairCost(int32_t cost) {
    _userDataForWriting().putInt("RepairCost", cost);
}

ItemEnchantSet ItemInstance::getEnchantsFromUserData() const {
    ItemEnchantSet set(item != nullptr ? item->getEnchantSlot() : 0);
    if (userData != nullptr && userData->contains("ench", Tag::List)) {
        set.load(userData->getList("ench"));
    }
    return set;
}

void ItemInstance::applyEnchants(const ItemEnchantSet& enchants) {
    ItemEnchantSet current = getEnchantsFromUserData();
    // Merges into a local set first, so when nothing is taken the stack is unchanged and gains no
    // empty user data.
    if (current.addEnchants(enchants) == 0) {
        return;
    }
    if (current.isEmpty()) {
        if (userData != nullptr) {
            userData->remove("ench");
        }
        return;
    }
    _userDataForWriting().put("ench", current.save());
}

bool ItemInstance::useOn(Player& player, int x, int y, int z, int8_t face, float clickX, float clickY,
                         float clickZ) {
    return item != nullptr && item->useOn(*this, player, x, y, z, face, clickX, clickY, clickZ);
}

ItemInstance ItemInstance::useTimeDepleted(Level& level, Player& player) {
    // Without an item the result is a copy of this stack, so the caller can assign it back either
    // way.
    return item != nullptr ? item->useTimeDepleted(*this, level, player) : *this;
}

CompoundTag& ItemInstance::_userDataForWriting() {
    if (userData == nullptr) {
        userData = std::make_unique<CompoundTag>();
        // The same name that load gives, so user data created here and user data read from a save
        // agree.
        userData->setName("tag");
    }
    return *userData;
}
