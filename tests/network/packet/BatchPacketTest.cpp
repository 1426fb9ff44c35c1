/*
 * Checks how a batch packs other messages into one zlib stream and how the far side unpacks and
 * replays them. Most tests build a batch with add() or a hand-made payload, compress it, pass it
 * through its wire form with received(), then handle it into a recording callback whose event
 * strings show what was replayed and in what order. The order matters: payload is filled before
 * compress(), and the receiving side inflates before it handles. The later tests pin the limits on
 * inflated size and ratio, and the gate asked before each record.
 */
#include "network/packet/BatchPacket.h"

#include "RakNet/BitStream.h"
#include "network/packet/PacketCatalogue.h"
#include "support/RecordingNetEventCallback.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/StatusPackets.h"
#include "world/level/net/TilePackets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const RakNet::RakNetGUID kSource(77);

// Gives each byte two digits and a space, so the result ends in a space and expected strings must
// too. The loop takes unsigned char because a negative char would widen to more than two digits;
// the four-byte buffer just holds "85 " and its terminator.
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
    // The length is passed explicitly because the messages contain zero bytes, at which a plain C
    // string would end.
    return {reinterpret_cast<const char*>(stream.GetData()), stream.GetNumberOfBytesUsed()};
}

// Frames a message as a batch payload holds it: a four-byte length, high byte first, then the
// message. record("one") is 00 00 00 03 followed by the three letters, and record("") is four zero
// bytes.
std::string record(const std::string& message) {
    const auto n = static_cast<uint32_t>(message.size());
    return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                       static_cast<char>(n)} +
           message;
}

// What the other side makes of a batch: read from its wire form and
// decompressed.
BatchPacket received(const BatchPacket& sent, BatchPacket::Inflated expected = BatchPacket::Inflated::Whole) {
    const std::string wire = written(sent);
    // The false makes the stream read from the string's own memory instead of a copy, so wire has
    // to outlive it.
    RakNet::BitStream stream(reinterpret_cast<const unsigned char*>(wire.data()), wire.size(), false);
    // The id byte is skipped here because PacketCatalogue::read starts at the first field after
    // it.
    stream.IgnoreBits(8);
    BatchPacket batch;
    PacketCatalogue::read(batch, stream);
    EXPECT_EQ(batch.decompress(), expected);
    return batch;
}

// Sets the payload directly instead of using add(), so a test can include framing that add() would
// not produce, such as a cut record or plain filler bytes.
BatchPacket compressed(std::string payload) {
    BatchPacket batch;
    batch.payload = std::move(payload);
    batch.compress();
    return batch;
}

TEST(BatchPacketTest, AnEmptyBatchIsAShortZlibStreamAtLevelSeven) {
    BatchPacket batch;
    batch.compress();
    // After the id byte 85 comes the compressed length, 00 00 00 08, and then exactly eight bytes
    // of stream. zlib writes the header 78 DA for level 7 and above, and the last four bytes are
    // the Adler-32 of no data, which is 1.
    EXPECT_EQ(hex(written(batch)), "85 00 00 00 08 78 DA 03 00 00 00 00 01 ");
    RecordingNetEventCallback callback;
    received(batch).handle(kSource, callback);
    EXPECT_TRUE(callback.events.empty());
}

// The sender compresses on a worker and frees the batch on the main thread:
// with the room reserved beforehand the stream lands in it, whatever the
// payload deflates to.
TEST(BatchPacketTest, ACompressWritesIntoTheRoomReservedForIt) {
    std::string noise(300 * 1024, '\0');
    uint32_t state = 12345;
    for (char& c : noise) {
        // A fixed seed and unsigned wrap-around give the same noise on every run. The top byte is
        // used because the low bits of such a generator repeat after short periods.
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    // The payloads span the extremes: nothing, a few bytes, a long run that deflates to very
    // little, and noise that deflate can hardly shrink, which needs the most room.
    const std::vector<std::string> payloads{"", record("one"), std::string(200000, 'a'), noise};
    for (const std::string& payload : payloads) {
        SCOPED_TRACE(payload.size());
        BatchPacket batch;
        batch.payload = payload;
        batch.reserveForCompress();
        // Address and capacity are noted after the reservation and before compressing. If the
        // stream outgrew the room, the string would reallocate and the checks below would see it.
        const char* room = batch.compressedPayload.data();
        const size_t capacity = batch.compressedPayload.capacity();
        batch.compress();
        EXPECT_EQ(batch.compressedPayload.data(), room);
        EXPECT_EQ(batch.compressedPayload.capacity(), capacity);
        EXPECT_EQ(received(batch).payload, payload);
    }
}

TEST(BatchPacketTest, RecordsReplayInOrderWithTheBatchsSource) {
    BatchPacket batch;
    const TextPacket text = TextPacket::createRaw("hello");
    batch.add(text);
    batch.add(SetHealthPacket(20));
    batch.add(PlayStatusPacket(3));
    batch.compress();
    EXPECT_EQ(batch.payload.substr(0, 4 + written(text).size()), record(written(text)));
    // Index 4 is the first byte after the length, hence the text message's id. The cast matters
    // where char is signed, since 0x86 would otherwise compare as a negative number.
    EXPECT_EQ(static_cast<uint8_t>(batch.payload[4]), 0x86);

    RecordingNetEventCallback callback;
    BatchPacket back = received(batch);
    PacketCatalogue::handle(back, kSource, callback);
    EXPECT_EQ(callback.whats(), (std::vector<std::string>{"text hello", "health 20", "status 3"}));
    for (const auto& event : callback.events) {
        EXPECT_EQ(event.source, kSource);
    }
}

TEST(BatchPacketTest, ReplayEndsAtAnUnknownIdOrARecordPastTheEnd) {
    const std::string first = record(written(SetHealthPacket(1)));
    const std::string last = record(written(SetHealthPacket(2)));
    // Each payload starts with a good record, and most have another after the bad spot, so "health
    // 1" alone shows that replay stops there and does not resume. Strings with zero bytes are
    // given a length, or they would end at the first zero. The substr to 6 keeps the four length
    // bytes and two bytes of the message.
    const struct {
        const char* name;
        std::string payload;
    } cases[] = {
        {"unknown id", first + record(std::string("\x10\x00", 2)) + last},
        {"id of no kind", first + record("\x81") + last},
        {"record past the end", first + record(written(SetHealthPacket(2))).substr(0, 6)},
        {"cut inside a length", first + std::string("\x00\x00", 2)},
        {"empty record", first + record("") + last},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingNetEventCallback callback;
        received(compressed(c.payload)).handle(kSource, callback);
        EXPECT_EQ(callback.whats(), std::vector<std::string>{"health 1"});
    }
}

TEST(BatchPacketTest, ABatchInsideABatchReplaysNothing) {
    BatchPacket inner;
    inner.add(SetHealthPacket(1));
    inner.compress();
    BatchPacket outer;
    outer.add(inner);
    outer.add(SetHealthPacket(2));
    outer.compress();
    RecordingNetEventCallback callback;
    received(outer).handle(kSource, callback);
    // The inner batch is passed over but does not end the replay, unlike an unknown id: the record
    // after it is still handled.
    EXPECT_EQ(callback.whats(), std::vector<std::string>{"health 2"});
}

TEST(BatchPacketTest, ACompressedLengthBeyondTheMessageReadsNothing) {
    const std::string wire = "\x85\x00\x00\x10\x00" + std::string("\x78\xDA\x03\x00\x00\x00\x00\x01", 8);
    RakNet::BitStream stream(reinterpret_cast<const unsigned char*>(wire.data()), wire.size(), false);
    stream.IgnoreBits(8);
    BatchPacket batch;
    PacketCatalogue::read(batch, stream);
    EXPECT_TRUE(batch.compressedPayload.empty());
}

// What inflated before a damaged or cut-off stream is replayed, up to the
// last whole record.
TEST(BatchPacketTest, ADamagedStreamReplaysWhatInflatedBeforeTheDamage) {
    BatchPacket sent;
    sent.add(SetHealthPacket(1));
    sent.add(SetHealthPacket(2));
    sent.compress();

    BatchPacket badChecksum = sent;
    // The last byte belongs to the checksum at the end of the zlib stream, so the deflated data is
    // intact and both records come out although the result is Damaged.
    badChecksum.compressedPayload.back() ^= 0x55;
    RecordingNetEventCallback callback;
    received(badChecksum, BatchPacket::Inflated::Damaged).handle(kSource, callback);
    EXPECT_EQ(callback.whats(), (std::vector<std::string>{"health 1", "health 2"}));

    BatchPacket cutShort = sent;
    // Four bytes are the whole checksum, so this stream ends right after its data.
    cutShort.compressedPayload.resize(cutShort.compressedPayload.size() - 4);
    RecordingNetEventCallback cut;
    received(cutShort, BatchPacket::Inflated::Damaged).handle(kSource, cut);
    EXPECT_EQ(cut.whats(), (std::vector<std::string>{"health 1", "health 2"}));

    BatchPacket garbage;
    // These bytes fail as a zlib header, so nothing is inflated and the payload stays empty.
    garbage.compressedPayload = "not a zlib stream";
    EXPECT_EQ(garbage.decompress(), BatchPacket::Inflated::Damaged);
    EXPECT_TRUE(garbage.payload.empty());
}

// Bytes that compress about as well as generated terrain (one in 64 varies).
std::string terrainLike(size_t size) {
    std::string bytes(size, '\0');
    uint32_t state = 1;
    // One byte in each 64 is set and the rest stay zero: 64 KiB gets 1024 varied bytes.
    for (size_t i = 0; i < size; i += 64) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(state >> 24);
    }
    return bytes;
}

TEST(BatchPacketTest, ABatchInflatingPastTheCapIsRefusedWhole) {
    BatchPacket atCap = compressed(terrainLike(BatchPacket::kMaxPayloadBytes));
    // Guards the test's premise: the ratio has to stay under its own limit, so that only the size
    // cap decides the outcomes below. A payload exactly at the cap is still accepted.
    ASSERT_LT(atCap.payload.size() / atCap.compressedPayload.size(), BatchPacket::kMaxInflationRatio);
    EXPECT_EQ(received(atCap).payload.size(), BatchPacket::kMaxPayloadBytes);

    // The leading record puts the payload just past the cap. It would inflate long before the cap
    // is reached, so an empty replay shows that a refusal drops even what was already whole.
    BatchPacket over =
        compressed(record(written(SetHealthPacket(1))) + terrainLike(BatchPacket::kMaxPayloadBytes));
    RecordingNetEventCallback callback;
    const BatchPacket refused = received(over, BatchPacket::Inflated::Refused);
    EXPECT_TRUE(refused.payload.empty());
    refused.handle(kSource, callback);
    EXPECT_TRUE(callback.events.empty()) << "nothing of a refused batch is replayed";
}

TEST(BatchPacketTest, ABatchInflatingMoreThanTheRatioIsRefusedUnderTheCap) {
    // Zeros reach zlib's own limit, about 1030 to 1.
    BatchPacket zeros = compressed(record(written(SetHealthPacket(1))) + std::string(4 << 20, '\0'));
    ASSERT_GT(zeros.payload.size() / zeros.compressedPayload.size(), BatchPacket::kMaxInflationRatio);
    EXPECT_TRUE(received(zeros, BatchPacket::Inflated::Refused).payload.empty());

    // The most compressible batch the game makes: the chunks of a flat world
    // without layers (tile ids, data, sky light, block light, heights, the
    // per-column colours).
    const std::string voidChunk = std::string(32768 + 16384, '\0') + std::string(16384, '\xFF') +
                                  std::string(16384 + 256, '\0') + std::string(1024, '\x01');
    // Each chunk is 83,200 bytes, so sixty make about 5 MB before framing. The ratio limit has to
    // lie above what this batch reaches, and the check for more than 800 keeps the sample
    // demanding.
    BatchPacket chunks;
    for (int i = 0; i < 60; ++i) {
        chunks.add(FullChunkDataPacket(ChunkPos(i, 0), voidChunk));
    }
    chunks.compress();
    ASSERT_GT(chunks.payload.size() / chunks.compressedPayload.size(), 800u);
    EXPECT_EQ(received(chunks).payload.size(), chunks.payload.size());
}

TEST(BatchPacketTest, ABoundOfItsOwnRefusesWhatWouldInflatePastIt) {
    const std::string payload = terrainLike(64 * 1024);
    BatchPacket batch = compressed(payload);
    // Each case gets its own copy because decompress() changes the payload. The bound is
    // inclusive: 65,536 bytes pass at 65,536 and are refused at 65,535. The copies start with a
    // full payload, so the empty one afterwards shows that a refusal clears it.
    BatchPacket exact = batch;
    EXPECT_EQ(exact.decompress(payload.size()), BatchPacket::Inflated::Whole);
    EXPECT_EQ(exact.payload, payload);
    BatchPacket under = batch;
    EXPECT_EQ(under.decompress(payload.size() - 1), BatchPacket::Inflated::Refused);
    EXPECT_TRUE(under.payload.empty());
    BatchPacket none = batch;
    // Zero is a real bound here and does not mean unlimited.
    EXPECT_EQ(none.decompress(0), BatchPacket::Inflated::Refused);
}

TEST(BatchPacketTest, AdmissionIsAskedForEachRecordAsItComes) {
    BatchPacket batch;
    batch.add(PlayStatusPacket(0));
    batch.add(SetHealthPacket(5));
    batch.add(PlayStatusPacket(3));

    RecordingNetEventCallback refused;
    std::vector<uint8_t> asked;
    // replay() works on the payload that add() built, so no compression is needed. The gate lets
    // 0x83 through and refuses 0xA3; the third record is never asked about, though its id would
    // pass.
    batch.replay(kSource, refused, [&](uint8_t wireId) {
        asked.push_back(wireId);
        return wireId < 0x86;
    });
    EXPECT_EQ(refused.whats(), std::vector<std::string>{"status 0"});
    EXPECT_EQ(asked, (std::vector<uint8_t>{0x83, 0xA3})) << "the replay ends at the first refusal";

    // A status handled first may open the gate for what follows it.
    RecordingNetEventCallback opened;
    bool accept = false;
    batch.replay(kSource, opened, [&](uint8_t wireId) {
        // This depends on each record being handled before the next is asked about. The first
        // passes by its id while events is still empty; by the second, one event is recorded, so
        // accept turns true and stays so.
        accept = accept || !opened.events.empty();
        return wireId < 0x86 || accept;
    });
    EXPECT_EQ(opened.whats(), (std::vector<std::string>{"status 0", "health 5", "status 3"}));
}

} // namespace
