// Messages and batches from outside bytes, as a peer sends them. The input's
// first byte is a wire id; the rest is read as the body of every kind of
// message, and as a batch both on the wire (compressed) and as an inflated
// payload. Every read keeps what it takes in proportion to the input, a
// message read and sent again reads back to the same bytes, a batch inflates
// within its caps, and a replay asks for the records in order, stopping at
// the first it cannot make.

#include "AllocationMeter.h"
#include "ChunkFuzzWorld.h"
#include "FuzzCheck.h"

#include "RakNet/BitStream.h"
#include "network/NetEventCallback.h"
#include "network/packet/BatchPacket.h"
#include "network/packet/PacketCatalogue.h"
#include "network/packet/PacketFactory.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kBytesPerInputByte = 256;
constexpr size_t kFixedBytes = 1 << 20;

std::string written(const Packet& packet) {
    RakNet::BitStream stream;
    PacketCatalogue::write(packet, stream);
    return {reinterpret_cast<const char*>(stream.GetData()), stream.GetNumberOfBytesUsed()};
}

std::unique_ptr<Packet> readMessage(uint8_t id, const uint8_t* body, size_t size) {
    std::unique_ptr<Packet> packet = PacketFactory::createPacket(id);
    FUZZ_CHECK(packet != nullptr);
    RakNet::BitStream stream(body, size, false);
    PacketCatalogue::read(*packet, stream);
    return packet;
}

void checkMessage(uint8_t id, const uint8_t* body, size_t size) {
    std::unique_ptr<Packet> packet;
    {
        AllocationMeter meter;
        packet = readMessage(id, body, size);
        FUZZ_CHECK(meter.peakBytes() <= kFixedBytes + kBytesPerInputByte * size);
    }
    FUZZ_CHECK(packet->getWireId() == id);
    const std::string sent = written(*packet);
    FUZZ_CHECK(static_cast<uint8_t>(sent[0]) == id);
    const std::unique_ptr<Packet> again =
        readMessage(id, reinterpret_cast<const uint8_t*>(sent.data()) + 1, sent.size() - 1);
    FUZZ_CHECK(written(*again) == sent);
}

// The first byte of each whole record, up to the first that runs past the
// end.
std::vector<int> recordIds(const std::string& payload) {
    std::vector<int> ids;
    size_t at = 0;
    while (payload.size() - at >= 4) {
        const auto* p = reinterpret_cast<const uint8_t*>(payload.data()) + at;
        const size_t length = size_t{p[0]} << 24 | size_t{p[1]} << 16 | size_t{p[2]} << 8 | p[3];
        if (length > payload.size() - at - 4) {
            break;
        }
        ids.push_back(length > 0 ? p[4] : -1);
        at += 4 + length;
    }
    return ids;
}

void checkReplay(const BatchPacket& batch, bool refuseGameMessages) {
    NetEventCallback callback;
    std::vector<int> asked;
    batch.replay(RakNet::RakNetGUID(1), callback, [&](uint8_t wireId) {
        asked.push_back(wireId);
        return !refuseGameMessages || wireId <= 0x85;
    });
    const std::vector<int> records = recordIds(batch.payload);
    FUZZ_CHECK(asked.size() <= records.size());
    for (size_t i = 0; i < asked.size(); ++i) {
        FUZZ_CHECK(asked[i] == records[i]);
        // Only the last one asked may have ended the replay.
        const bool known = asked[i] >= 0x82 && asked[i] <= 0xB5;
        FUZZ_CHECK(i + 1 == asked.size() || (known && (!refuseGameMessages || asked[i] <= 0x85)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ChunkFuzzWorld::get();
    if (size == 0) {
        return 0;
    }
    const uint8_t* body = data + 1;
    const size_t bodySize = size - 1;
    for (int id = 0x82; id <= 0xB5; ++id) {
        if (id != 0x85) {
            checkMessage(static_cast<uint8_t>(id), body, bodySize);
        }
    }
    const bool refuse = (data[0] & 1) != 0;

    // On the wire: a compressed payload.
    BatchPacket batch;
    {
        RakNet::BitStream stream(body, bodySize, false);
        PacketCatalogue::read(batch, stream);
        FUZZ_CHECK(batch.compressedPayload.size() <= bodySize);
        AllocationMeter meter;
        if (batch.decompress() != BatchPacket::Inflated::Refused) {
            FUZZ_CHECK(batch.payload.size() <= BatchPacket::kMaxPayloadBytes);
            FUZZ_CHECK(batch.payload.size() <=
                       batch.compressedPayload.size() * BatchPacket::kMaxInflationRatio);
            checkReplay(batch, refuse);
        } else {
            FUZZ_CHECK(batch.payload.empty());
        }
        // The payload grows by doubling.
        FUZZ_CHECK(meter.peakBytes() <= kFixedBytes + 3 * BatchPacket::kMaxPayloadBytes);
    }

    // Inflated: the body as the records, and compressed again.
    BatchPacket records;
    records.payload.assign(reinterpret_cast<const char*>(body), bodySize);
    checkReplay(records, refuse);
    records.compress();
    BatchPacket back;
    back.compressedPayload = records.compressedPayload;
    const BatchPacket::Inflated inflated = back.decompress();
    FUZZ_CHECK(inflated == BatchPacket::Inflated::Whole ? back.payload == records.payload
                                                        : back.payload.empty());
    return 0;
}
