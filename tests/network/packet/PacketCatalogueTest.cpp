/*
 * Checks the wire form of the message kinds against stored golden bytes, in both directions.
 * Golden bytes go through readBack(), which takes the id, has the factory create the message and
 * lets the catalogue fill its fields; written() turns a message back into bytes for comparison.
 * The first two tests cover whole messages and their field values. The others cut messages short
 * or falsify their counts, and check that reading stops at the end of the bytes with defaults or
 * whole elements kept.
 */
#include "network/packet/PacketCatalogue.h"

#include "RakNet/BitStream.h"
#include "network/packet/PacketFactory.h"
#include "support/GoldenPackets.h"
#include "support/TileTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

using GoldenPackets::Golden;
using GoldenPackets::Wire;

std::string hex(const std::string& bytes) {
    std::string out;
    char digits[4];
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof(digits), "%02X ", c);
        out += digits;
    }
    return out;
}

std::string written(const Packet& packet) {
    RakNet::BitStream stream;
    PacketCatalogue::write(packet, stream);
    // GetNumberOfBytesUsed rounds up to whole bytes, so a message that ends in a single bit still
    // gets its last byte.
    return {reinterpret_cast<const char*>(stream.GetData()), stream.GetNumberOfBytesUsed()};
}

// The message the factory makes of the bytes' id, read from the rest.
std::unique_ptr<Packet> readBack(const std::string& bytes) {
    // The stream reads the caller's bytes without copying them, so they must stay alive until the
    // read is done.
    RakNet::BitStream stream(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), false);
    uint8_t id = 0;
    // Empty input has no id and gives null, as does an id for which the factory makes nothing.
    // Callers therefore check the result before using it.
    if (!stream.Read(id)) {
        return nullptr;
    }
    std::unique_ptr<Packet> packet = PacketFactory::createPacket(id);
    if (packet != nullptr) {
        PacketCatalogue::read(*packet, stream);
    }
    return packet;
}

template <typename T>
std::unique_ptr<T> readAs(const std::string& bytes) {
    std::unique_ptr<Packet> packet = readBack(bytes);
    // Casting a null pointer gives null, so a message that could not be created and one of another
    // kind both end in the failure below.
    T* typed = dynamic_cast<T*>(packet.get());
    if (typed == nullptr) {
        ADD_FAILURE() << "not the kind expected";
        return nullptr;
    }
    (void)packet.release();
    // Ownership passes to the typed pointer. The release comes only after the cast has succeeded,
    // so on a mismatch the first pointer still frees the message.
    return std::unique_ptr<T>(typed);
}

const Golden& golden(const std::string& name) {
    // Built once, on the first call, and kept, so the returned references stay valid for the rest
    // of the run. That first call comes from a test body, after SetUp has registered the tiles.
    static const std::vector<Golden> all = GoldenPackets::all();
    for (const Golden& g : all) {
        if (g.name == name) {
            return g;
        }
    }
    ADD_FAILURE() << "no golden message " << name;
    // A reference has to be returned even when the name is unknown; the recorded failure already
    // marks the test as failed.
    return all.front();
}

class PacketCatalogueTest : public testing::Test {
protected:
    void SetUp() override { TileTestEnvironment::registerTiles(); }
};

TEST_F(PacketCatalogueTest, EveryKindHasItsGoldenBytesAndReadsBackToThem) {
    // Byte counts stated independently of the golden data, id byte included. For "move entity"
    // that is 1 for the id, 4 for the count and two elements of 32, together 69.
    const std::map<std::string, size_t> sizes = {
        {"start game", 47},     {"move player", 35},         {"animate swing", 10},
        {"animate paddle", 14}, {"move entity", 5 + 2 * 32}, {"telemetry dimension change", 21},
    };
    // Collects kinds and not messages, since one kind can have several golden entries, as the two
    // logins do.
    std::set<int32_t> kinds;
    for (const Golden& g : GoldenPackets::all()) {
        SCOPED_TRACE(g.name);
        // Entries without a maker are only tested in the reading direction.
        if (g.make) {
            const std::unique_ptr<Packet> packet = g.make();
            EXPECT_EQ(hex(written(*packet)), hex(g.bytes));
            EXPECT_EQ(packet->priority, 2);
            EXPECT_EQ(packet->reliability, 3);
        }
        if (const auto size = sizes.find(g.name); size != sizes.end()) {
            EXPECT_EQ(g.bytes.size(), size->second);
        }
        const std::unique_ptr<Packet> back = readBack(g.bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getWireId(), static_cast<uint8_t>(g.bytes[0]));
        // Some messages do not write back to the bytes they were read from; for those, again holds
        // the expected result.
        EXPECT_EQ(hex(written(*back)), hex(g.again.empty() ? g.bytes : g.again));
        kinds.insert(back->getId());
    }
    // A new kind needs a golden message and a higher number here.
    EXPECT_EQ(kinds.size(), 52u) << "every kind has a golden message";
}

TEST_F(PacketCatalogueTest, ReadFieldsHoldWhatWasSent) {
    const auto explode = readAs<ExplodePacket>(golden("explode").bytes);
    ASSERT_NE(explode, nullptr);
    EXPECT_EQ(explode->tiles,
              (std::vector<TilePos>{TilePos(9, 63, -2), TilePos(10, 64, -1), TilePos(12, 60, 0)}));

    const auto login = readAs<LoginPacket>(golden("login of protocol 27").bytes);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->name, "Old");
    EXPECT_EQ(login->protocol, 27);
    EXPECT_EQ(login->clientId, 0u);
    EXPECT_TRUE(login->uuid.isEmpty());
    EXPECT_TRUE(login->skin.empty());

    const auto text = readAs<TextPacket>(golden("text translated").bytes);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->message, "death.attack.fall");
    EXPECT_EQ(text->parameters, (std::vector<std::string>{"Bruno", "Tova"}));

    const auto data = readAs<AddEntityPacket>(golden("add entity").bytes);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->items.size(), 2u);
    EXPECT_EQ(data->items[0]->id, 1);
    // The static_cast does not check the item's type. It relies on the golden message storing a
    // 16-bit value in its first item.
    EXPECT_EQ(static_cast<DataItem2<int16_t>&>(*data->items[0]).value, 300);
    EXPECT_EQ(data->links.size(), 2u);

    const auto list = readAs<PlayerListPacket>(golden("player list remove").bytes);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->entries.size(), 2u);
    EXPECT_EQ(list->entries[1].uuid, GoldenPackets::kOtherUuid);
    EXPECT_TRUE(list->entries[1].name.empty()) << "the removal form carries UUIDs only";

    const auto tile = readAs<TileEntityDataPacket>(golden("tile entity data").bytes);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->data.getString("Text1"), "hello");

    // A byte read as a boolean is true for any value but zero.
    std::string status = golden("set time").bytes;
    // The boolean is the last byte of this message, so replacing that byte changes nothing else.
    status.back() = 7;
    const auto time = readAs<SetTimePacket>(status);
    ASSERT_NE(time, nullptr);
    EXPECT_TRUE(time->started);
}

// A message cut short keeps its defaults from the first field it lacks, even
// where the bytes left would fill a smaller field after it.
TEST_F(PacketCatalogueTest, TruncatedMessagesKeepTheirDefaults) {
    {
        // Seed, dimension, generator, game type, then 5 of the id's 8 bytes.
        const auto p = readAs<StartGamePacket>(golden("start game").bytes.substr(0, 1 + 13 + 5));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->seed, 12345);
        EXPECT_EQ(p->gameType, 1);
        // Five of eight bytes are not enough, so the id keeps its default of -1 and no partial
        // value is stored. The fields after it stay untouched too.
        EXPECT_EQ(p->id, -1);
        EXPECT_EQ(p->spawn, TilePos(0, 0, 0));
        EXPECT_FALSE(p->loadedInCreative);
    }
    {
        const std::string bytes = golden("move player").bytes;
        const auto p = readAs<MovePlayerPacket>(bytes.substr(0, bytes.size() - 1));
        ASSERT_NE(p, nullptr);
        // The mode comes before the missing byte and is therefore still read.
        EXPECT_EQ(p->mode, MovePlayerPacket::Reset);
        EXPECT_FALSE(p->onGround) << "the trailing bit is missing";
    }
    {
        // The cut keeps the id byte, the two-byte length and the five letters of "Bruno", so the
        // message ends exactly after the name.
        const auto p = readAs<LoginPacket>(golden("login").bytes.substr(0, 1 + 2 + 5));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->name, "Bruno");
        EXPECT_EQ(p->protocol, -1) << "nothing follows the name";
    }
    {
        // The second parameter's length is there, its text is not.
        const std::string bytes = golden("text translated").bytes;
        // Dropping three bytes leaves only the "T" of "Tova". A string that is not complete is not
        // added to the list, not even in part.
        const auto p = readAs<TextPacket>(bytes.substr(0, bytes.size() - 3));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->parameters, (std::vector<std::string>{"Bruno"}));
    }
    {
        // The stack's count and aux value are missing.
        const auto p =
            readAs<ContainerSetSlotPacket>(golden("container set slot").bytes.substr(0, 1 + 1 + 2 + 2));
        ASSERT_NE(p, nullptr);
        // The slot was complete before the cut, while the stack has only its first two bytes and
        // so stays null.
        EXPECT_EQ(p->slot, 1);
        EXPECT_TRUE(p->item.isNull());
    }
    {
        // The cut falls between two fields: the bytes before the direction are complete, and
        // nothing of the direction is there.
        const auto p = readAs<AddPaintingPacket>(golden("add painting").bytes.substr(0, 1 + 8 + 12));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->direction, -1);
        EXPECT_TRUE(p->motive.empty());
    }
    // Every cut of every message reads (the sanitizers watch), and reads no
    // more than was there.
    for (const Golden& g : GoldenPackets::all()) {
        // Starts at 1 because the id byte is needed to create a message at all; a cut to 0 would
        // make readBack() return null.
        for (size_t cut = 1; cut < g.bytes.size(); ++cut) {
            SCOPED_TRACE(g.name + " cut to " + std::to_string(cut));
            ASSERT_NE(readBack(g.bytes.substr(0, cut)), nullptr);
        }
    }
}

// The count fields of every counted list claim far more than follows; the
// message ends inside one more element. Reading keeps the whole elements and
// stops at the end.
TEST_F(PacketCatalogueTest, CountsBeyondTheMessageStopAtItsEnd) {
    struct Case {
        std::string golden;
        // Counted in bytes from the start of the message, with the id at 0.
        size_t countOffset;
        std::string count;   // what the count field says instead
        std::string partial; // the start of one more element
    };
    // The links come last, two of 17 bytes each, with a two-byte count just before them; the
    // offset is therefore worked out from the end. The 16 bytes added in that case are one short
    // of a third link, just as the 31 for "move entity" are one short of its 32.
    const std::string addEntity = golden("add entity").bytes;
    const Case cases[] = {
        {"text translated", 21, "\xFF", std::string("\x00", 1)},
        {"add entity", addEntity.size() - 2 * 17 - 2, "\xFF\xFF", std::string(16, '\x01')},
        {"move entity", 1, "\xFF\xFF\xFF\xFF", std::string(31, '\x02')},
        {"update block", 1, "\xFF\xFF\xFF\xFF", std::string(10, '\x03')},
        {"explode", 17, "\x7F\xFF\xFF\xFF", std::string(2, '\x04')},
        {"update attributes", 9, "\xFF\xFF", std::string(13, '\x05')},
        {"set entity motion", 1, "\xFF\xFF\xFF\xFF", std::string(19, '\x06')},
        {"container set content with a hot bar", 4, "\x7F\xFF", std::string(3, '\x07')},
        {"player list add", 2, "\xFF\xFF\xFF\xFF", std::string(40, '\x08')},
        {"player list remove", 2, "\xFF\xFF\xFF\xFF", std::string(15, '\x09')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::string& bytes = golden(c.golden).bytes;
        std::string hostile = bytes;
        // The new count is as long as the old one, so nothing after it moves. In these cases the
        // list ends the message, which is why the partial element can simply be appended.
        hostile.replace(c.countOffset, c.count.size(), c.count);
        ASSERT_NE(hostile, bytes) << "the count is where the case says";
        hostile += c.partial;
        const std::unique_ptr<Packet> back = readBack(hostile);
        ASSERT_NE(back, nullptr);
        // The count is written from the elements actually kept, so the original bytes come back
        // only if no element was lost and the partial one was dropped.
        EXPECT_EQ(hex(written(*back)), hex(bytes)) << "the whole elements, counted again";
    }

    // A count ahead of other fields: the stacks read stop where the message
    // does.
    std::string content = golden("container set content").bytes;
    // The count sits after the id and one more byte, and now claims 32,767 stacks.
    content.replace(2, 2, "\x7F\xFF");
    const auto p = readAs<ContainerSetContentPacket>(content);
    ASSERT_NE(p, nullptr);
    // Only an upper bound is checked, because with the false count the bytes of the fields that
    // follow are read as stacks too. That leaves nothing for the hot bar.
    EXPECT_LE(p->items.size(), 3u);
    EXPECT_TRUE(p->hotbar.empty());

    // A negative count reads no stacks; the hot bar follows as usual.
    std::string negative = Wire(0xAC).u8(0).i16(-3).i16(1).i32(5);
    const auto q = readAs<ContainerSetContentPacket>(negative);
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->items.empty());
    EXPECT_EQ(q->hotbar, std::vector<int32_t>{5});

    // A chunk whose length runs past the message keeps no data.
    const auto chunk =
        readAs<FullChunkDataPacket>(Wire(0xB0).i32(1).i32(2).u8(0).i32(1000).bytes(std::string(191, 'c')));
    ASSERT_NE(chunk, nullptr);
    // The position precedes the length and is kept. The length claims 1000 bytes where 191 follow,
    // and those are dropped instead of being stored as a shorter chunk.
    EXPECT_EQ(chunk->pos, ChunkPos(1, 2));
    EXPECT_TRUE(chunk->data.empty());
}

} // namespace
