/*
 * Holds the table of item types and the default behaviour they start from. Constructing an item
 * files it in the table under its id, chained setters fill in its properties, and the virtual
 * methods give neutral answers until a subclass overrides them. Stacks refer back to these shared
 * objects, so teardown empties the creative list before it frees the items. The larger methods
 * build the tooltip text and carry a stack's user data through a network stream, where reader,
 * writer and skipper must agree on one layout.
 */
#include "world/item/Item.h"

#include "Core/Debug/DebugUtils.h"
#include "Core/Resources/I18n.h"
#include "Core/Resources/TextureAtlas.h"
#include "RakNet/BitStream.h"
#include "nbt/CompoundTag.h"
#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"
#include "world/entity/EntityRandom.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/ItemEnchantSet.h"

#include <cstdio>
#include <limits>
#include <utility>

// Zeroed before any constructor can run, which the conflict test in the constructor relies on: an
// untouched slot is null.
std::array<Item*, Item::kItemCount> Item::items{};
// These pointers are a second, non-owning way to reach objects that the table owns. A new one
// needs its declaration in the class, its definition here and its reset in teardownItems, or it
// would dangle after a teardown.
Item* Item::shovelIron = nullptr;
Item* Item::pickaxeIron = nullptr;
Item* Item::hatchetIron = nullptr;
Item* Item::flintAndSteel = nullptr;
Item* Item::apple = nullptr;
Item* Item::bow = nullptr;
Item* Item::arrow = nullptr;
Item* Item::coal = nullptr;
Item* Item::diamond = nullptr;
Item* Item::ingotIron = nullptr;
Item* Item::ingotGold = nullptr;
Item* Item::swordIron = nullptr;
Item* Item::swordWood = nullptr;
Item* Item::shovelWood = nullptr;
Item* Item::pickaxeWood = nullptr;
Item* Item::hatchetWood = nullptr;
Item* Item::swordStone = nullptr;
Item* Item::shovelStone = nullptr;
Item* Item::pickaxeStone = nullptr;
Item* Item::hatchetStone = nullptr;
Item* Item::swordDiamond = nullptr;
Item* Item::shovelDiamond = nullptr;
Item* Item::pickaxeDiamond = nullptr;
Item* Item::hatchetDiamond = nullptr;
Item* Item::stick = nullptr;
Item* Item::bowl = nullptr;
Item* Item::mushroomStew = nullptr;
Item* Item::swordGold = nullptr;
Item* Item::shovelGold = nullptr;
Item* Item::pickaxeGold = nullptr;
Item* Item::hatchetGold = nullptr;
Item* Item::string = nullptr;
Item* Item::feather = nullptr;
Item* Item::sulphur = nullptr;
Item* Item::hoeWood = nullptr;
Item* Item::hoeStone = nullptr;
Item* Item::hoeIron = nullptr;
Item* Item::hoeDiamond = nullptr;
Item* Item::hoeGold = nullptr;
Item* Item::seeds = nullptr;
Item* Item::wheat = nullptr;
Item* Item::bread = nullptr;
Item* Item::helmetCloth = nullptr;
Item* Item::chestplateCloth = nullptr;
Item* Item::leggingsCloth = nullptr;
Item* Item::bootsCloth = nullptr;
Item* Item::helmetChain = nullptr;
Item* Item::chestplateChain = nullptr;
Item* Item::leggingsChain = nullptr;
Item* Item::bootsChain = nullptr;
Item* Item::helmetIron = nullptr;
Item* Item::chestplateIron = nullptr;
Item* Item::leggingsIron = nullptr;
Item* Item::bootsIron = nullptr;
Item* Item::helmetDiamond = nullptr;
Item* Item::chestplateDiamond = nullptr;
Item* Item::leggingsDiamond = nullptr;
Item* Item::bootsDiamond = nullptr;
Item* Item::helmetGold = nullptr;
Item* Item::chestplateGold = nullptr;
Item* Item::leggingsGold = nullptr;
Item* Item::bootsGold = nullptr;
Item* Item::flint = nullptr;
Item* Item::porkchopRaw = nullptr;
Item* Item::porkchopCooked = nullptr;
Item* Item::painting = nullptr;
Item* Item::appleGold = nullptr;
Item* Item::sign = nullptr;
Item* Item::doorOak = nullptr;
Item* Item::bucket = nullptr;
Item* Item::minecart = nullptr;
Item* Item::saddle = nullptr;
Item* Item::doorIron = nullptr;
Item* Item::redstone = nullptr;
Item* Item::snowball = nullptr;
Item* Item::boat = nullptr;
Item* Item::leather = nullptr;
Item* Item::brick = nullptr;
Item* Item::clay = nullptr;
Item* Item::reeds = nullptr;
Item* Item::paper = nullptr;
Item* Item::book = nullptr;
Item* Item::slimeball = nullptr;
Item* Item::egg = nullptr;
Item* Item::compass = nullptr;
Item* Item::fishingRod = nullptr;
Item* Item::clock = nullptr;
Item* Item::yellowDust = nullptr;
Item* Item::fishRaw = nullptr;
Item* Item::fishCooked = nullptr;
Item* Item::dyePowder = nullptr;
Item* Item::bone = nullptr;
Item* Item::sugar = nullptr;
Item* Item::cake = nullptr;
Item* Item::bed = nullptr;
Item* Item::cookie = nullptr;
Item* Item::shears = nullptr;
Item* Item::melon = nullptr;
Item* Item::seedsPumpkin = nullptr;
Item* Item::seedsMelon = nullptr;
Item* Item::beefRaw = nullptr;
Item* Item::beefCooked = nullptr;
Item* Item::chickenRaw = nullptr;
Item* Item::chickenCooked = nullptr;
Item* Item::rottenFlesh = nullptr;
Item* Item::blazeRod = nullptr;
Item* Item::ghastTear = nullptr;
Item* Item::goldNugget = nullptr;
Item* Item::netherWart = nullptr;
Item* Item::potion = nullptr;
Item* Item::glassBottle = nullptr;
Item* Item::spiderEye = nullptr;
Item* Item::fermentedSpiderEye = nullptr;
Item* Item::blazePowder = nullptr;
Item* Item::magmaCream = nullptr;
Item* Item::brewingStand = nullptr;
Item* Item::speckledMelon = nullptr;
Item* Item::monsterPlacer = nullptr;
Item* Item::expBottle = nullptr;
Item* Item::emerald = nullptr;
Item* Item::flowerPot = nullptr;
Item* Item::carrots = nullptr;
Item* Item::potato = nullptr;
Item* Item::potatoBaked = nullptr;
Item* Item::potatoPoisonous = nullptr;
Item* Item::carrotGolden = nullptr;
Item* Item::skull = nullptr;
Item* Item::pumpkinPie = nullptr;
Item* Item::enchantedBook = nullptr;
Item* Item::netherbrick = nullptr;
Item* Item::netherQuartz = nullptr;
Item* Item::rabbitFoot = nullptr;
Item* Item::splashPotion = nullptr;
Item* Item::beetroot = nullptr;
Item* Item::seedsBeetroot = nullptr;
Item* Item::beetrootSoup = nullptr;
std::shared_ptr<TextureAtlas> Item::_textureAtlas;
Random Item::random(EntityRandom::startSeed(1));
std::vector<ItemInstance> Item::creativeItems;

// The argument counts from 256: n = 84 gives id 340, the book, while n from -256 to -1 gives 0 to
// 255, the ids of tile items.
Item::Item(int n) : id(static_cast<int16_t>(256 + n)) {
    KUBRIN_ASSERT(id >= 0 && id < kItemCount, "item id outside the item table");
    // Repeats the asserted range for builds in which the assertion does not stop the program,
    // since the index below would otherwise leave the array. An item turned away here is not in
    // the table, so teardownItems does not free it.
    if (id < 0 || id >= kItemCount) {
        return;
    }
    // A reference to the table entry itself, so that the assignment below changes the table and
    // not a local copy.
    Item*& slot = items[static_cast<size_t>(id)];
    if (slot != nullptr) {
        std::printf("Item conflict id @ %d! Id already used\n", id);
    }
    // For a subclass this runs before its own members and constructor body, so the entry is not
    // ready for use until the whole construction has finished.
    slot = this;
}

Item::~Item() = default;

void Item::teardownItems() {
    // Goes first, because the stacks in the list point at the items freed below.
    creativeItems.clear();
    // Taken by reference so that the entry is nulled in place. Deleting a null entry does nothing,
    // and nulling lets a later registration fill the same slots without a conflict message.
    for (Item*& item : items) {
        delete item;
        item = nullptr;
    }
    // The objects behind these names went with the table, so the names are merely cleared;
    // deleting through them would free the same item twice.
    shovelIron = nullptr;
    pickaxeIron = nullptr;
    hatchetIron = nullptr;
    flintAndSteel = nullptr;
    apple = nullptr;
    bow = nullptr;
    arrow = nullptr;
    coal = nullptr;
    diamond = nullptr;
    ingotIron = nullptr;
    ingotGold = nullptr;
    swordIron = nullptr;
    swordWood = nullptr;
    shovelWood = nullptr;
    pickaxeWood = nullptr;
    hatchetWood = nullptr;
    swordStone = nullptr;
    shovelStone = nullptr;
    pickaxeStone = nullptr;
    hatchetStone = nullptr;
    swordDiamond = nullptr;
    shovelDiamond = nullptr;
    pickaxeDiamond = nullptr;
    hatchetDiamond = nullptr;
    stick = nullptr;
    bowl = nullptr;
    mushroomStew = nullptr;
    swordGold = nullptr;
    shovelGold = nullptr;
    pickaxeGold = nullptr;
    hatchetGold = nullptr;
    string = nullptr;
    feather = nullptr;
    sulphur = nullptr;
    hoeWood = nullptr;
    hoeStone = nullptr;
    hoeIron = nullptr;
    hoeDiamond = nullptr;
    hoeGold = nullptr;
    seeds = nullptr;
    wheat = nullptr;
    bread = nullptr;
    helmetCloth = nullptr;
    chestplateCloth = nullptr;
    leggingsCloth = nullptr;
    bootsCloth = nullptr;
    helmetChain = nullptr;
    chestplateChain = nullptr;
    leggingsChain = nullptr;
    bootsChain = nullptr;
    helmetIron = nullptr;
    chestplateIron = nullptr;
    leggingsIron = nullptr;
    bootsIron = nullptr;
    helmetDiamond = nullptr;
    chestplateDiamond = nullptr;
    leggingsDiamond = nullptr;
    bootsDiamond = nullptr;
    helmetGold = nullptr;
    chestplateGold = nullptr;
    leggingsGold = nullptr;
    bootsGold = nullptr;
    flint = nullptr;
    porkchopRaw = nullptr;
    porkchopCooked = nullptr;
    painting = nullptr;
    appleGold = nullptr;
    sign = nullptr;
    doorOak = nullptr;
    bucket = nullptr;
    minecart = nullptr;
    saddle = nullptr;
    doorIron = nullptr;
    redstone = nullptr;
    snowball = nullptr;
    boat = nullptr;
    leather = nullptr;
    brick = nullptr;
    clay = nullptr;
    reeds = nullptr;
    paper = nullptr;
    book = nullptr;
    slimeball = nullptr;
    egg = nullptr;
    compass = nullptr;
    fishingRod = nullptr;
    clock = nullptr;
    yellowDust = nullptr;
    fishRaw = nullptr;
    fishCooked = nullptr;
    dyePowder = nullptr;
    bone = nullptr;
    sugar = nullptr;
    cake = nullptr;
    bed = nullptr;
    cookie = nullptr;
    shears = nullptr;
    melon = nullptr;
    seedsPumpkin = nullptr;
    seedsMelon = nullptr;
    beefRaw = nullptr;
    beefCooked = nullptr;
    chickenRaw = nullptr;
    chickenCooked = nullptr;
    rottenFlesh = nullptr;
    blazeRod = nullptr;
    ghastTear = nullptr;
    goldNugget = nullptr;
    netherWart = nullptr;
    potion = nullptr;
    glassBottle = nullptr;
    spiderEye = nullptr;
    fermentedSpiderEye = nullptr;
    blazePowder = nullptr;
    magmaCream = nullptr;
    brewingStand = nullptr;
    speckledMelon = nullptr;
    monsterPlacer = nullptr;
    expBottle = nullptr;
    emerald = nullptr;
    flowerPot = nullptr;
    carrots = nullptr;
    potato = nullptr;
    potatoBaked = nullptr;
    potatoPoisonous = nullptr;
    carrotGolden = nullptr;
    skull = nullptr;
    pumpkinPie = nullptr;
    enchantedBook = nullptr;
    netherbrick = nullptr;
    netherQuartz = nullptr;
    rabbitFoot = nullptr;
    splashPotion = nullptr;
    beetroot = nullptr;
    seedsBeetroot = nullptr;
    beetrootSoup = nullptr;
}

// Passing null drops the atlas, after which setIcon by name falls back to an empty entry. Icons
// already set stay as they are, since this does not look them up again.
void Item::setTextureAtlas(std::shared_ptr<TextureAtlas> atlas) {
    _textureAtlas = std::move(atlas);
}

// Returns the item so that setters can be chained. The result is a plain Item&, so a subclass's
// own setters, such as setEatEffect of FoodItem, have to come earlier in the chain.
Item& Item::setCreativeCategory(int category) {
    creativeCategory = category;
    return *this;
}

Item& Item::setMaxDamage(int damage) {
    maxDamage = static_cast<int16_t>(damage);
    return *this;
}

Item& Item::setStackedByData(bool value) {
    stackedByData = value;
    return *this;
}

int Item::getMaxStackSize(const ItemInstance*) const {
    return maxStackSize;
}

Item& Item::setMaxStackSize(int size) {
    maxStackSize = static_cast<uint8_t>(size);
    return *this;
}

// The aux value can mean either damage or variant, not both, so an item told apart by aux does not
// wear out even with a maxDamage above 0.
bool Item::canBeDepleted() const {
    return maxDamage > 0 && !stackedByData;
}

// The base has one icon for all aux values and frames; an item with variants or animation has to
// override this.
const TextureUVSet& Item::getIcon(int, int, bool) const {
    return icon;
}

int Item::getIconYOffset() const {
    return 0;
}

Item& Item::setIcon(const TextureUVSet& uv) {
    icon = uv;
    return *this;
}

Item& Item::setIcon(const std::string& name, int index) {
    // Stands in while no atlas is set, so that registration can run without one; static, so it is
    // built once, on the first call.
    static const TextureAtlasTextureItem kNoAtlas;
    const TextureAtlasTextureItem& entry = _textureAtlas ? _textureAtlas->getTextureItem(name) : kNoAtlas;
    // An index outside the entry becomes 0: with a uvCount of 3, index 2 is kept, while 3 and -1
    // both give variant 0. The item stores its own UV set, so the icon is not looked up again when
    // drawn.
    icon = entry.getUV(index > 0 && index < entry.uvCount ? index : 0);
    return *this;
}

bool Item::isRotatedInHand() const {
    return false;
}

// Hands back the caller's own stack by reference, so an override can change that stack in place.
ItemInstance& Item::use(ItemInstance& stack, Player&) const {
    return stack;
}

bool Item::useOn(ItemInstance&, Player&, int, int, int, int8_t, float, float, float) const {
    return false;
}

int Item::getMaxUseDuration() const {
    return 0;
}

// Unlike use, this returns a stack by value: the result of the finished use, here an unchanged
// copy of the one passed in.
ItemInstance Item::useTimeDepleted(ItemInstance& stack, Level&, Player&) const {
    return stack;
}

int Item::getUseAnimation() const {
    return 0;
}

void Item::releaseUsing(ItemInstance&, Player&, int) const {}

float Item::getDestroySpeed(ItemInstance*, const Tile*) const {
    return 1.0f;
}

bool Item::canDestroySpecial(const Tile*) const {
    return false;
}

int Item::getLevelDataForAuxValue(int) const {
    return 0;
}

bool Item::isStackedByData() const {
    return stackedByData;
}

// Going through uint16_t keeps the result from being negative: a stored -1 reads as 65535.
int Item::getMaxDamage() const {
    return static_cast<uint16_t>(maxDamage);
}

int Item::getAttackDamage() const {
    return 1;
}

void Item::hurtEnemy(ItemInstance&, Mob*, Mob*) const {}

void Item::interactEnemy(ItemInstance&, Mob*, Player*) const {}

bool Item::mineBlock(ItemInstance&, TileID, int, int, int, Mob*) const {
    return false;
}

Item& Item::setHandEquipped() {
    handEquipped = true;
    return *this;
}

// Reports the flag from setHandEquipped; an override can ignore that flag, as HoeItem does by
// returning true.
bool Item::isHandEquipped() const {
    return handEquipped;
}

bool Item::isFood() const {
    return false;
}

bool Item::isSeed() const {
    return false;
}

bool Item::isArmor() const {
    return false;
}

bool Item::isDye() const {
    return false;
}

// The null test must come first, as callers may ask about the item without having a stack.
bool Item::isGlint(const ItemInstance* stack) const {
    return stack != nullptr && stack->isEnchanted();
}

bool Item::isLiquidClipItem(int) const {
    return false;
}

bool Item::requiresInteract() const {
    return false;
}

std::string Item::getInteractText(Player&) const {
    return {};
}

std::string Item::getName(const ItemInstance*) const {
    return I18n::get(descriptionId + ".name");
}

// Goes through the virtual getName, so a subclass that overrides just getName changes both
// answers.
std::string Item::getNameForInstance(const ItemInstance* stack) const {
    return getName(stack);
}

// Appends to the text already in `out` and does not clear it. A stack with one enchantment gives
// "§b", the name, "§r", "§7", a line break, the enchantment and "§r".
void Item::getFormattedHoverText(std::string& out, const ItemInstance& stack) const {
    const bool enchanted = stack.isEnchanted();
    // Tested before the general case, because an enchanted book is enchanted too and would
    // otherwise get "§b". A stack of that id without enchantments falls through to "§f".
    if (enchanted && stack.getId() == kEnchantedBookId) {
        out += "\u00a7e";
    } else if (enchanted) {
        out += "\u00a7b";
    } else {
        out += "\u00a7f";
    }
    out += stack.getHoverName();
    out += "\u00a7r";
    if (!enchanted) {
        return;
    }
    // The escape takes exactly four hex digits, so this is the character U+00A7 followed by the
    // digit 7. The "§r" above has ended the name's colour, so the enchantment lines need a code of
    // their own.
    out += "\u00a77";
    for (const std::string& name : stack.getEnchantsFromUserData().getEnchantNames()) {
        // The break precedes the name, so the first enchantment starts below the title and no
        // empty line is left at the end.
        out += "\n";
        out += name;
    }
    out += "\u00a7r";
}

// The name "apple" gives "item.apple", and getName then looks up "item.apple.name".
Item& Item::setDescriptionId(const std::string& name) {
    descriptionId = "item." + name;
    return *this;
}

void Item::readUserData(ItemInstance& stack, RakNet::BitStream& stream) const {
    uint16_t length = 0;
    // Length 0 is how writeUserData marks a stack without user data, so nothing more belongs to
    // the record.
    if (!stream.Read(length) || length == 0) {
        return;
    }
    // The stream counts bits and the length counts bytes, so the length is converted before
    // comparing. Checking first also avoids allocating a buffer for bytes that never arrived.
    if (stream.GetNumberOfUnreadBits() < RakNet::bytesToBits(length)) {
        // Cut short: what is left of the message belongs to the damaged
        // record.
        stream.IgnoreBytes(length);
        return;
    }
    // The whole record is taken off the stream before parsing, so the stream stands at the end of
    // the record even if the tag inside turns out to be unusable.
    std::string bytes(length, '\0');
    stream.Read(bytes.data(), length);
    StringByteInput in(bytes);
    std::string name;
    std::unique_ptr<Tag> tag = Tag::readNamedTag(in, name);
    // This test is what makes the cast below valid; any other kind of tag is dropped and the stack
    // is not touched.
    if (tag == nullptr || tag->getId() != Tag::Compound) {
        return;
    }
    // Ownership moves from the general pointer to the typed one without a copy, and from there
    // into the stack.
    std::unique_ptr<CompoundTag> data(static_cast<CompoundTag*>(tag.release()));
    // The root name from the stream is replaced by a fixed one, which writeUserData sends again
    // when it writes this compound in full.
    data->setName("tag");
    stack.setUserData(std::move(data));
}

void Item::writeUserData(const ItemInstance& stack, RakNet::BitStream& stream, bool reduced) const {
    if (!stack.hasUserData()) {
        stream.Write(static_cast<int16_t>(0));
        return;
    }
    std::string bytes;
    StringByteOutput out(bytes);
    if (reduced) {
        // The reduced compound is a separate object owned here and freed after writing; the stack
        // keeps its full data.
        const std::unique_ptr<CompoundTag> sent = stack.getNetworkUserData();
        Tag::writeNamedTag(sent->getName(), *sent, out);
    } else {
        Tag::writeNamedTag(stack.userData->getName(), *stack.userData, out);
    }
    if (bytes.size() > std::numeric_limits<uint16_t>::max()) {
        // The length would wrap and the receiver would read the rest of the
        // record as something else.
        stream.Write(static_cast<int16_t>(0));
        // Returning here keeps the record well formed: the receiver sees length 0 and goes on with
        // the next field.
        return;
    }
    // The signed cast keeps the 16 bits as they are: a size of 40000 is written as -25536 and read
    // back into a uint16_t as 40000.
    stream.Write(static_cast<int16_t>(static_cast<uint16_t>(bytes.size())));
    stream.Write(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

// Has to follow the same layout as readUserData, or whatever comes next in the stream is read from
// the wrong place. A length of 5 skips the five bytes after the length field. Static, so it needs
// no item object.
void Item::skipUserData(RakNet::BitStream& stream) {
    uint16_t length = 0;
    if (!stream.Read(length) || length == 0) {
        return;
    }
    stream.IgnoreBytes(length);
}

bool Item::isEmissive(int) const {
    return false;
}

int Item::getAnimationFrameFor(Mob*) const {
    return 0;
}

bool Item::isValidRepairItem(const ItemInstance&, const ItemInstance&) const {
    return false;
}

int Item::getEnchantSlot() const {
    // The comparisons bind tighter than the conditional, so both book ids get the full mask and
    // other ids get 0. Items such as the hoe override this with their own bit.
    return id == kBookId || id == kEnchantedBookId ? kEnchantSlotAll : 0;
}

int Item::getEnchantValue() const {
    // Just the plain book is enchantable here; the enchanted book has every slot in its mask above
    // but a value of 0.
    return id == kBookId ? 1 : 0;
}
