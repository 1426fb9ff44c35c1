/*
 * Gathers serialised messages into length-prefixed records, deflates them into one stream, and on
 * receipt inflates that stream and hands each message to the callback. The two strings hold all
 * the state: add appends to payload, compress fills compressedPayload from it, decompress rebuilds
 * payload, and replay walks it. Just the compressed string crosses the wire, so compress has to
 * come between add and write, and decompress between read and replay. Both decompress and replay
 * may stop part way and keep what they have done so far.
 */
#include "network/packet/BatchPacket.h"

#include "RakNet/BitStream.h"
#include "network/packet/PacketCatalogue.h"
#include "network/packet/PacketFactory.h"
#include "network/packet/PacketFields.h"
#include "network/packet/WireStreams.h"
#include "world/level/storage/ZlibCompressor.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// The payload grows by at most this much per inflate call, so memory follows what the stream
// yields, not the limit.
constexpr size_t kInflatePiece = 64 * 1024;

} // namespace

void BatchPacket::add(const Packet& packet) {
    RakNet::BitStream stream; // its first 256 bytes are on the stack
    PacketCatalogue::write(packet, stream);
    add(stream);
}

void BatchPacket::add(const RakNet::BitStream& serialised) {
    // Counts whole bytes: a message that ends in a lone bit is padded, so 13 bits take 2 bytes and
    // the next record starts on a byte.
    const uint32_t length = serialised.GetNumberOfBytesUsed();
    const char header[4] = {static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                            static_cast<char>(length >> 8), static_cast<char>(length)};
    payload.append(header, sizeof(header));
    payload.append(reinterpret_cast<const char*>(serialised.GetData()), length);
}

void BatchPacket::reserveForCompress() {
    // The bound is for the payload's present size, so this belongs after the last add.
    compressedPayload.reserve(compressBound(static_cast<uLong>(payload.size())));
}

void BatchPacket::compress() {
    compressedPayload.clear();
    packetCompressor.compressAndCount(payload.data(), payload.size(), compressedPayload);
}

BatchPacket::Inflated BatchPacket::decompress(size_t maxBytes) {
    payload.clear();
    // avail_in is a uInt; a longer size would be cut by the cast below.
    if (compressedPayload.size() > std::numeric_limits<uInt>::max()) {
        return Inflated::Refused;
    }
    // 2,000 compressed bytes may give 2,000,000; 20,000 would give 20,000,000 and are held to
    // 16,777,216.
    const size_t limit =
        std::min({maxBytes, kMaxPayloadBytes, compressedPayload.size() * kMaxInflationRatio});
    // Zeroed, since zlib reads the allocator fields in inflateInit and takes null as its own
    // default.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return Inflated::Damaged;
    }
    stream.next_in = reinterpret_cast<Bytef*>(compressedPayload.data());
    stream.avail_in = static_cast<uInt>(compressedPayload.size());
    int result = Z_OK;
    // Input that runs out gives Z_BUF_ERROR, not Z_OK, so a stream cut short cannot keep this loop
    // going.
    while (result == Z_OK) {
        // One byte past the limit tells a payload that fits from one that
        // does not.
        const size_t start = payload.size();
        // With a limit of 100,000 the first piece is 65,536 and the second 34,465. It is never
        // zero, as start is at most the limit here.
        const size_t room = std::min(kInflatePiece, limit + 1 - start);
        payload.resize(start + room);
        stream.next_out = reinterpret_cast<Bytef*>(payload.data() + start);
        stream.avail_out = static_cast<uInt>(room);
        result = inflate(&stream, Z_NO_FLUSH);
        // Cuts off the part inflate left unfilled, so the next piece starts right behind the last
        // byte.
        payload.resize(start + room - stream.avail_out);
        if (payload.size() > limit) {
            inflateEnd(&stream);
            payload.clear();
            payload.shrink_to_fit();
            return Inflated::Refused;
        }
    }
    inflateEnd(&stream);
    // Anything else (damaged data, a dictionary asked for, input that ends
    // before the stream does) keeps what came out before it.
    return result == Z_STREAM_END ? Inflated::Whole : Inflated::Damaged;
}

void BatchPacket::replay(const RakNet::RakNetGUID& source, NetEventCallback& callback,
                         const Admission& admit) const {
    // Reads the payload in place without a copy, so the batch must not be changed until the replay
    // ends.
    RakNet::BitStream records(reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), false);
    while (records.GetNumberOfUnreadBits() > 0) {
        uint32_t length = 0;
        // With 6 bytes left a length of 20 ends the replay; messages handled before it stay
        // handled.
        if (!records.Read(length) || length > records.GetNumberOfUnreadBits() / 8) {
            return;
        }
        const size_t start = records.GetReadOffset() / 8;
        records.IgnoreBytes(length);
        // Holds this record alone: a reader cannot run on into the next one, and bytes it leaves
        // unread do not shift it.
        RakNet::BitStream record(reinterpret_cast<const unsigned char*>(payload.data()) + start, length,
                                 true);
        uint8_t id = 0;
        // A record of length zero has no id and ends the replay too.
        if (!record.Read(id) || (admit && !admit(id))) {
            return;
        }
        std::unique_ptr<Packet> packet = PacketFactory::createPacket(id);
        if (packet == nullptr) {
            return;
        }
        PacketCatalogue::read(*packet, record);
        PacketCatalogue::handle(*packet, source, callback);
    }
}

void BatchPacket::handle(const RakNet::RakNetGUID& source, NetEventCallback& callback) const {
    // An empty Admission tests false, so replay asks nothing and lets each id through.
    replay(source, callback, Admission());
}

void BatchPacket::clear() {
    payload.clear();
    compressedPayload.clear();
}

void PacketFields::write(WireWriter& out, const BatchPacket& packet) {
    out.write(static_cast<uint32_t>(packet.compressedPayload.size()));
    out.writeBytes(packet.compressedPayload);
}

void PacketFields::read(WireReader& in, BatchPacket& packet) {
    uint32_t length = 0;
    // A length beyond the message reads nothing.
    if (in.read(length) && length <= in.stream.GetNumberOfUnreadBits() / 8) {
        in.readBytes(packet.compressedPayload, length);
    }
}
