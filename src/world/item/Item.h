#pragma once

#include "Core/Resources/TextureUVSet.h"
#include "util/Random.h"
#include "world/level/TileID.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ItemInstance;
class Level;
class Mob;
class Player;
class TextureAtlas;
class Tile;
namespace RakNet {
class BitStream;
}

// The base of every item type: one object per type, registered in the
// 512-entry item table by its constructor. Ids 0 to 255 are the item forms of
// tiles (their id is the tile id), ids 256 and above the other items. Stacks
// (ItemInstance) point at these objects; the parameter named stack is the
// stack that holds the item.
//
// The table owns its entries; they are made on the user-interface thread at
// start-up, changed only through the setters while the registry runs, and
// read-only afterwards.
class Item {
public:
    static constexpr int kItemCount = 512;
    // Ids with an item of their own in the base's answers.
    static constexpr int kBookId = 340;
    static constexpr int kEnchantedBookId = 403;
    // The enchant-slot mask of books: every enchantment.
    static constexpr int kEnchantSlotAll = 0x3FFF;

    // Indexed by id; null where nothing is registered.
    static std::array<Item*, kItemCount> items;
    // The registered items, by their registry names; null until the registry
    // has run.
    static Item* shovelIron;
    static Item* pickaxeIron;
    static Item* hatchetIron;
    static Item* flintAndSteel;
    static Item* apple;
    static Item* bow;
    static Item* arrow;
    static Item* coal;
    static Item* diamond;
    static Item* ingotIron;
    static Item* ingotGold;
    static Item* swordIron;
    static Item* swordWood;
    static Item* shovelWood;
    static Item* pickaxeWood;
    static Item* hatchetWood;
    static Item* swordStone;
    static Item* shovelStone;
    static Item* pickaxeStone;
    static Item* hatchetStone;
    static Item* swordDiamond;
    static Item* shovelDiamond;
    static Item* pickaxeDiamond;
    static Item* hatchetDiamond;
    static Item* stick;
    static Item* bowl;
    static Item* mushroomStew;
    static Item* swordGold;
    static Item* shovelGold;
    static Item* pickaxeGold;
    static Item* hatchetGold;
    static Item* string;
    static Item* feather;
    static Item* sulphur;
    static Item* hoeWood;
    static Item* hoeStone;
    static Item* hoeIron;
    static Item* hoeDiamond;
    static Item* hoeGold;
    static Item* seeds;
    static Item* wheat;
    static Item* bread;
    static Item* helmetCloth;
    static Item* chestplateCloth;
    static Item* leggingsCloth;
    static Item* bootsCloth;
    static Item* helmetChain;
    static Item* chestplateChain;
    static Item* leggingsChain;
    static Item* bootsChain;
    static Item* helmetIron;
    static Item* chestplateIron;
    static Item* leggingsIron;
    static Item* bootsIron;
    static Item* helmetDiamond;
    static Item* chestplateDiamond;
    static Item* leggingsDiamond;
    static Item* bootsDiamond;
    static Item* helmetGold;
    static Item* chestplateGold;
    static Item* leggingsGold;
    static Item* bootsGold;
    static Item* flint;
    static Item* porkchopRaw;
    static Item* porkchopCooked;
    static Item* painting;
    static Item* appleGold;
    static Item* sign;
    static Item* doorOak;
    static Item* bucket;
    static Item* minecart;
    static Item* saddle;
    static Item* doorIron;
    static Item* redstone;
    static Item* snowball;
    static Item* boat;
    static Item* leather;
    static Item* brick;
    static Item* clay;
    static Item* reeds;
    static Item* paper;
    static Item* book;
    static Item* slimeball;
    static Item* egg;
    static Item* compass;
    static Item* fishingRod;
    static Item* clock;
    static Item* yellowDust;
    static Item* fishRaw;
    static Item* fishCooked;
    static Item* dyePowder;
    static Item* bone;
    static Item* sugar;
    static Item* cake;
    static Item* bed;
    static Item* cookie;
    static Item* shears;
    static Item* melon;
    static Item* seedsPumpkin;
    static Item* seedsMelon;
    static Item* beefRaw;
    static Item* beefCooked;
    static Item* chickenRaw;
    static Item* chickenCooked;
    static Item* rottenFlesh;
    static Item* blazeRod;
    static Item* ghastTear;
    static Item* goldNugget;
    static Item* netherWart;
    static Item* potion;
    static Item* glassBottle;
    static Item* spiderEye;
    static Item* fermentedSpiderEye;
    static Item* blazePowder;
    static Item* magmaCream;
    static Item* brewingStand;
    static Item* speckledMelon;
    static Item* monsterPlacer;
    static Item* expBottle;
    static Item* emerald;
    static Item* flowerPot;
    static Item* carrots;
    static Item* potato;
    static Item* potatoBaked;
    static Item* potatoPoisonous;
    static Item* carrotGolden;
    static Item* skull;
    static Item* pumpkinPie;
    static Item* enchantedBook;
    static Item* netherbrick;
    static Item* netherQuartz;
    static Item* rabbitFoot;
    static Item* splashPotion;
    static Item* beetroot;
    static Item* seedsBeetroot;
    static Item* beetrootSoup;
    // The item atlas ("items.meta") that icons are looked up in by name; set
    // before the registry runs.
    static std::shared_ptr<TextureAtlas> _textureAtlas;
    // Seeded with the clock in milliseconds at start-up; item sounds draw
    // their pitch from it. User-interface thread only.
    static Random random;
    // The creative inventory's stacks, filled once by the registry.
    static std::vector<ItemInstance> creativeItems;

    uint8_t maxStackSize = 64;
    // The image the item renderer binds for the icon.
    std::string textureFile = "items-opaque.png";
    // Animation frames of the icon.
    int32_t frameCount = 1;
    // The hot bar asks for the current frame when drawing the item.
    bool animatesInHotbar = true;
    // "item." + name; the localisation key stem.
    std::string descriptionId;
    int16_t id = 0;
    // Durability: above 0 the item is damageable and its stacks carry the
    // damage in their aux value.
    int16_t maxDamage = 0;
    TextureUVSet icon;
    // The creative inventory group, 1 to 4.
    int32_t creativeCategory = 2;
    // Held like a tool.
    bool handEquipped = false;
    // The aux value tells variants apart: stacks merge only when their aux
    // values are equal, and the item is never depleted.
    bool stackedByData = false;

    // Registers the item under id 256 + n, which must lie in 0..511. A later
    // item of the same id prints "Item conflict id @ <id>! Id already used"
    // and replaces the earlier one in the table; the earlier one stays alive,
    // owned by nobody.
    explicit Item(int n);
    virtual ~Item();

    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // Registers the items of ids 256 and above and fills the creative list;
    // needs the tiles, materials and mob effects. Does nothing while the
    // registry stands (until teardownItems).
    static void initItems();
    // Empties the creative list and fills it in the catalogue's order.
    static void initCreativeItems();
    // Appends a stack of one of the tile or item with that aux value.
    static void addCreativeItem(const Tile& tile, int aux);
    static void addCreativeItem(const Item& item, int aux);
    // Frees every item of the table, clears it, its static pointers and the
    // creative list.
    static void teardownItems();
    static void setTextureAtlas(std::shared_ptr<TextureAtlas> atlas);

    Item& setCreativeCategory(int category);
    Item& setMaxDamage(int damage);
    Item& setStackedByData(bool value);

    virtual int getMaxStackSize(const ItemInstance* stack) const;
    // Stores the low byte.
    virtual Item& setMaxStackSize(int size);
    // Damageable and not told apart by aux.
    virtual bool canBeDepleted() const;
    virtual const TextureUVSet& getIcon(int aux, int frame, bool flag) const;
    virtual int getIconYOffset() const;
    virtual Item& setIcon(const TextureUVSet& uv);
    // Variant `index` of the atlas entry `name` when the entry has it, else
    // variant 0; a name the atlas lacks gives its fallback entry.
    virtual Item& setIcon(const std::string& name, int index);
    virtual bool isRotatedInHand() const;
    virtual ItemInstance& use(ItemInstance& stack, Player& player) const;
    // Used on the face of the tile at (x, y, z); true when the use did
    // something.
    virtual bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
                       float clickY, float clickZ) const;
    virtual int getMaxUseDuration() const;
    virtual ItemInstance useTimeDepleted(ItemInstance& stack, Level& level, Player& player) const;
    // 0 none, 2 drinking, 4 drawing a bow.
    virtual int getUseAnimation() const;
    virtual void releaseUsing(ItemInstance& stack, Player& player, int durationLeft) const;
    virtual float getDestroySpeed(ItemInstance* stack, const Tile* tile) const;
    virtual bool canDestroySpecial(const Tile* tile) const;
    // The data value of the tile the item places for a stack's aux value.
    virtual int getLevelDataForAuxValue(int aux) const;
    virtual bool isStackedByData() const;
    // maxDamage read as an unsigned 16-bit value.
    virtual int getMaxDamage() const;
    virtual int getAttackDamage() const;
    virtual void hurtEnemy(ItemInstance& stack, Mob* target, Mob* attacker) const;
    virtual void interactEnemy(ItemInstance& stack, Mob* target, Player* player) const;
    virtual bool mineBlock(ItemInstance& stack, TileID tile, int x, int y, int z, Mob* miner) const;
    virtual Item& setHandEquipped();
    virtual bool isHandEquipped() const;
    virtual bool isFood() const;
    virtual bool isSeed() const;
    virtual bool isArmor() const;
    virtual bool isDye() const;
    // The stack is enchanted.
    virtual bool isGlint(const ItemInstance* stack) const;
    // The player's ray stops at liquids for this item.
    virtual bool isLiquidClipItem(int aux) const;
    virtual bool requiresInteract() const;
    virtual std::string getInteractText(Player& player) const;
    // The localised text of descriptionId + ".name".
    virtual std::string getName(const ItemInstance* stack) const;
    virtual std::string getNameForInstance(const ItemInstance* stack) const;
    // Appends the stack's name in its colour ("§e" an enchanted book, "§b"
    // enchanted, else "§f") closed by "§r"; an enchanted stack adds "§7", a
    // line per enchantment and "§r".
    virtual void getFormattedHoverText(std::string& out, const ItemInstance& stack) const;
    virtual Item& setDescriptionId(const std::string& name);
    // The user data of the network form: an unsigned 16-bit length, then
    // that many bytes holding one named compound (little-endian inside). A
    // record that is cut short or does not hold a compound leaves the stack
    // without user data.
    virtual void readUserData(ItemInstance& stack, RakNet::BitStream& stream) const;
    // Length 0 without user data. `reduced` sends getNetworkUserData in its
    // place. User data longer than the length field can say is not sent.
    virtual void writeUserData(const ItemInstance& stack, RakNet::BitStream& stream, bool reduced) const;
    virtual bool isEmissive(int aux) const;
    virtual int getAnimationFrameFor(Mob* holder) const;
    virtual bool isValidRepairItem(const ItemInstance& item, const ItemInstance& repairItem) const;
    // The enchant-slot mask: 1 helmet, 2 chestplate, 4 boots, 8 leggings,
    // 16 sword, 32 bow ... 0x3FFF every slot (books).
    virtual int getEnchantSlot() const;
    // The enchantability.
    virtual int getEnchantValue() const;

    // Discards a user-data record of the network form: its length and bytes.
    static void skipUserData(RakNet::BitStream& stream);
};
