/*
 * Checks how sign text is cleaned and cut, and when the host accepts an edit sent by a player.
 * sanitizeLine is tried alone first, then through load, which applies the same limit to saved
 * text. The edit test follows the permission: openTextEdit grants it to one player, and acceptEdit
 * uses it up, stores the cleaned lines and returns the packet to forward, or null when it refuses.
 */
#include "world/level/tile/entity/SignTileEntity.h"

#include "nbt/CompoundTag.h"
#include "support/TileBehaviourWorld.h"
#include "world/level/net/TilePackets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const TilePos kAt(0, 64, 0);
// One code point but two bytes in UTF-8, so byte counts and character counts differ in the cases
// below.
const std::string kCode = "\xC2\xA7"; // "§"

// Builds the packet a client would send for the sign at kAt; the second line is fixed, so a test
// can see that further lines arrive too.
TileEntityDataPacket editOf(const std::string& firstLine) {
    CompoundTag data;
    data.putString("id", "Sign");
    data.putInt("x", 0);
    data.putInt("y", 64);
    data.putInt("z", 0);
    data.putString("Text1", firstLine);
    data.putString("Text2", "two");
    return TileEntityDataPacket(kAt, std::move(data));
}

} // namespace

TEST(SignTileEntityTest, LinesKeepFifteenVisibleCharactersOfValidText) {
    ChunkNeighborhood::registerAll();
    struct Case {
        std::string line;
        std::string kept;
    };
    const std::string fifteen = "abcdefghijklmno";
    // The limit counts visible characters, so 2 + 15 + 2 = 19 code points pass whole. Once more
    // than 15 are visible, the cut counts code points including the colour codes, which leaves 13
    // visible ones in the fourth case.
    const std::vector<Case> cases = {
        {"", ""},
        {fifteen, fifteen},
        {fifteen + "p", fifteen},
        // One colour code and 21 visible (23 code points): the first 15 code
        // points, the code and 13 characters.
        {kCode + "a" + "bcdefghijklmnopqrstuv", kCode + "a" + "bcdefghijklmn"},
        // 15 visible with codes stays whole.
        {kCode + "a" + fifteen + kCode + "b", kCode + "a" + fifteen + kCode + "b"},
        // Code points, not bytes.
        {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
        // Invalid bytes are dropped, a cut-off sequence too.
        {"ab\xFF\xFE"
         "cd\xE2\x82",
         "abcd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SignTileEntity::sanitizeLine(c.line), c.kept) << c.line;
    }
    // Colour codes alone cannot make a line long.
    std::string codes;
    // Makes 600 bytes, three per round, without one visible character. The visible limit would
    // never stop this, so a limit in bytes is needed as well.
    for (int i = 0; i < 200; ++i) {
        codes += kCode + "c";
    }
    EXPECT_LE(SignTileEntity::sanitizeLine(codes).size(), SignTileEntity::kMaxLineBytes);

    SignTileEntity sign(kAt);
    CompoundTag tag;
    tag.putString("Text1", fifteen + "xyz");
    // A line with the wrong tag type and a missing one, Text3, both load as empty.
    tag.putInt("Text2", 5);
    tag.putString("Text4", "four");
    sign.load(tag);
    EXPECT_EQ(sign.lines, (std::array<std::string, 4>{fifteen, "", "", "four"}));
    CompoundTag saved;
    ASSERT_TRUE(sign.save(saved));
    EXPECT_EQ(saved.getString("Text1"), fifteen);
    EXPECT_EQ(saved.getString("Text3"), "");
}

TEST(SignTileEntityTest, TheHostTakesOneEditFromThePlayerItOpenedTheSignFor) {
    TileBehaviourWorld world;
    world.set(kAt, {63, 0});
    auto& sign = *TileEntity::as<SignTileEntity>(world.region().getTileEntity(kAt));
    EXPECT_FLOAT_EQ(sign.getShadowRadius(world.region()), 0.2f);
    auto& other = world.addPlayer<TestPlayer>("other", 5, Vec3(1.5f, 64.0f, 0.5f));
    auto& far = world.addPlayer<TestPlayer>("far", 6, Vec3(40.5f, 64.0f, 0.5f));

    // Refused because the sign has not been opened for anybody yet.
    EXPECT_EQ(SignTileEntity::acceptEdit(world.player, editOf("unasked")), nullptr);
    world.player.openTextEdit(sign);
    EXPECT_EQ(SignTileEntity::acceptEdit(other, editOf("not yours")), nullptr);
    EXPECT_TRUE(sign.lines[0].empty());

    const std::unique_ptr<Packet> forwarded =
        SignTileEntity::acceptEdit(world.player, editOf("hello there, it is a long line"));
    ASSERT_NE(forwarded, nullptr);
    // The text is cut to 15 characters before it is stored, and the forwarded packet carries this
    // stored state, not what the player sent.
    EXPECT_EQ(sign.lines[0], "hello there, it");
    EXPECT_EQ(sign.lines[1], "two");
    const auto& packet = static_cast<const TileEntityDataPacket&>(*forwarded);
    EXPECT_EQ(packet.pos, kAt);
    EXPECT_EQ(packet.data.getString("Text1"), "hello there, it") << "the host's own state";
    EXPECT_EQ(SignTileEntity::acceptEdit(world.player, editOf("again")), nullptr) << "once";
    EXPECT_EQ(sign.lines[0], "hello there, it");

    // This player did get the sign opened, so standing 40 tiles away is the reason for the
    // refusal.
    far.openTextEdit(sign);
    EXPECT_EQ(SignTileEntity::acceptEdit(far, editOf("from afar")), nullptr);

    // A packet for a position that holds no sign is refused.
    world.set({3, 64, 0}, {54, 2});
    // Opened again because the accepted edit used up the permission; the refusal below then comes
    // from the position, which holds a chest.
    world.player.openTextEdit(sign);
    TileEntityDataPacket chest = editOf("chest");
    chest.pos = TilePos(3, 64, 0);
    EXPECT_EQ(SignTileEntity::acceptEdit(world.player, chest), nullptr);

    world.set({0, 64, 2}, {68, 2});
    EXPECT_EQ(world.region().getTileEntity({0, 64, 2})->getShadowRadius(world.region()), 0.0f);
}
