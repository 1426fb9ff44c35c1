/*
 * Checks the item table, icons looked up by name, the default limits and the hover text that a
 * stack builds from its item. Item registers itself in the static Item::items when constructed, so
 * an object only has to exist to be found by id; ScopedItem takes the final id, while Item's own
 * constructor takes that id less 256. The hover tests go through ItemInstance, whose user data
 * carries the enchantments and the custom name. The table and the atlas are static and shared with
 * other tests, so the icon test puts back the atlas it replaces.
 */
#include "world/item/Item.h"

#include "Core/Resources/TextureAtlas.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/ScopedItem.h"
#include "support/TileTestEnvironment.h"
#include "world/item/ItemInstance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

// An "ench" list of {id, level} pairs, in order.
std::unique_ptr<ListTag> enchList(std::initializer_list<std::pair<int, int>> enchants) {
    auto list = std::make_unique<ListTag>();
    for (const auto& [id, level] : enchants) {
        auto entry = std::make_unique<CompoundTag>();
        // Stored as shorts under the keys "id" and "lvl", so a value beyond 16 bits would be cut.
        entry->putShort("id", static_cast<int16_t>(id));
        entry->putShort("lvl", static_cast<int16_t>(level));
        list->add(std::move(entry));
    }
    return list;
}

// Gives the stack a fresh compound holding only the enchantment list; the compound's ownership
// passes to the stack.
void enchant(ItemInstance& stack, std::initializer_list<std::pair<int, int>> enchants) {
    auto data = std::make_unique<CompoundTag>();
    data->setName("tag");
    data->put("ench", enchList(enchants));
    stack.setUserData(std::move(data));
}

} // namespace

TEST(ItemTest, IdsAreTheirPlaceInTheTable) {
    TileTestEnvironment::registerTiles();
    // The id is n + 256, so -255 + 256 = 1.
    EXPECT_EQ(Item::items[1]->id, 1) << "the tile item of tile 1, made with n = -255";
    {
        ScopedItem<Item> first(256);
        EXPECT_EQ(first->id, 256);
        EXPECT_EQ(Item::items[256], &first.item);
    }
    ScopedItem<Item> last(511);
    EXPECT_EQ(last->id, 511);
    EXPECT_EQ(Item::items[511], &last.item);
}

TEST(ItemTest, ALaterItemOfTheSameIdWinsAfterOneMessage) {
    ScopedItem<Item> earlier(300);
    earlier->setDescriptionId("earlier");
    // Capturing starts after the first item is made, so the text compared is the second item's
    // alone.
    testing::internal::CaptureStdout();
    // Built directly with n = 44, which gives 44 + 256 = 300, the id already taken.
    Item later(300 - 256);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Item conflict id @ 300! Id already used\n");
    EXPECT_EQ(Item::items[300], &later);
    EXPECT_EQ(earlier->getName(nullptr), "item.earlier.name") << "the replaced item keeps working";
}

TEST(ItemTest, IconsByNameTakeAVariantOnlyWhenTheEntryHasIt) {
    auto atlas = std::make_shared<TextureAtlas>("images/items.meta", 1);
    ASSERT_TRUE(atlas->loadMetaText(R"([
        {"name": "two", "uvs": [[0, 0, 0.1, 0.1, 16, 16], [0.1, 0, 0.2, 0.1, 16, 16]]},
        {"name": "three", "uvs": [[0, 0.5, 0.1, 0.6, 16, 16], [0.1, 0.5, 0.2, 0.6, 16, 16],
                                  [0.2, 0.5, 0.3, 0.6, 16, 16]]}
    ])"));
    // Saved after the last ASSERT, so a failed parse returns before the static atlas has been
    // changed.
    const std::shared_ptr<TextureAtlas> saved = Item::_textureAtlas;
    Item::setTextureAtlas(atlas);
    ScopedItem<Item> item(400);
    struct Case {
        const char* name;
        int index;
        int variant;
    };
    // "two" has variants 0 and 1, so index 2 falls back to variant 0, while "three" has a variant
    // 2 and uses it. A negative index also gives variant 0.
    for (const Case& c : {Case{"two", 2, 0}, Case{"three", 2, 2}, Case{"three", 1, 1}, Case{"three", 0, 0},
                          Case{"three", -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.index);
        item->setIcon(c.name, c.index);
        EXPECT_EQ(item->icon, atlas->getTextureItem(c.name).uvs[static_cast<size_t>(c.variant)]);
    }
    item->setIcon("missing", 1);
    EXPECT_EQ(item->icon, TextureUVSet()) << "the fallback entry has no rectangle";
    Item::setTextureAtlas(saved);
}

TEST(ItemTest, DefaultsOfTheBase) {
    ScopedItem<Item> item(400);
    EXPECT_EQ(item->getMaxStackSize(nullptr), 64);
    // 0x140 is 320, and 320 - 256 = 64.
    item->setMaxStackSize(0x140);
    EXPECT_EQ(item->getMaxStackSize(nullptr), 0x40) << "the low byte";
    EXPECT_FALSE(item->canBeDepleted());
    item->setMaxDamage(384);
    EXPECT_TRUE(item->canBeDepleted());
    item->setStackedByData(true);
    EXPECT_FALSE(item->canBeDepleted()) << "told apart by aux: never depleted";
    // -1 kept in 16 bits is 0xFFFF.
    item->setMaxDamage(-1);
    EXPECT_EQ(item->getMaxDamage(), 65535) << "read unsigned";
    EXPECT_EQ(item->getEnchantSlot(), 0);
    EXPECT_EQ(item->getEnchantValue(), 0);

    // Both are plain Item objects: the base class itself answers differently for these two ids.
    ScopedItem<Item> book(Item::kBookId);
    ScopedItem<Item> enchantedBook(Item::kEnchantedBookId);
    EXPECT_EQ(book->getEnchantSlot(), 0x3FFF);
    EXPECT_EQ(book->getEnchantValue(), 1);
    EXPECT_EQ(enchantedBook->getEnchantSlot(), 0x3FFF);
    EXPECT_EQ(enchantedBook->getEnchantValue(), 0);
}

TEST(ItemTest, HoverTextColoursTheNameAndListsTheEnchantments) {
    ScopedItem<Item> sword(276);
    sword->setDescriptionId("swordDiamond");
    ScopedItem<Item> book(Item::kEnchantedBookId);
    book->setDescriptionId("enchantedBook");

    ItemInstance plain(*sword);
    EXPECT_EQ(plain.getFormattedHoverText(), "\u00a7fitem.swordDiamond.name\u00a7r");
    EXPECT_FALSE(sword->isGlint(&plain));

    ItemInstance enchanted(*sword);
    // Id 16 is given before 9 and is listed first: the text follows the order of the list, not the
    // ids.
    enchant(enchanted, {{16, 3}, {9, 1}});
    EXPECT_TRUE(sword->isGlint(&enchanted));
    // The name is closed before the grey code opens, and a single reset ends the whole list.
    // Levels are written as Roman numerals, so 3 becomes III.
    EXPECT_EQ(enchanted.getFormattedHoverText(),
              "\u00a7bitem.swordDiamond.name\u00a7r\u00a77"
              "\nenchantment.durability III\nenchantment.damage.all I\u00a7r");

    ItemInstance bookStack(*book);
    enchant(bookStack, {{0, 4}});
    EXPECT_EQ(bookStack.getFormattedHoverText(),
              "\u00a7eitem.enchantedBook.name\u00a7r\u00a77\nenchantment.protect.all IV\u00a7r");

    ItemInstance named(*sword);
    named.setCustomName("Edge");
    // The custom name brings its own italic code and reset, and the colour around it adds the
    // second reset.
    EXPECT_EQ(named.getFormattedHoverText(), "\u00a7f\u00a7oEdge\u00a7r\u00a7r");
    EXPECT_EQ(ItemInstance(600, 1, 0).getFormattedHoverText(), "") << "no item";
}
