#pragma once

#include "world/level/net/Packet.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace RakNet {
class BitStream;
} // namespace RakNet

// Any number of whole messages in one zlib stream (level 7, the process-wide
// packetCompressor). The payload is a run of records, each a uint32
// big-endian byte count and that many bytes of one message as its write
// produced it; the wire form is the id byte, the uint32 compressed length and
// the compressed payload.
//
// A batch gathers messages with add, is compressed once (by its sender, or by
// the packet sender on a worker when it arrives uncompressed) and may then be
// emptied with clear and reused. On receipt the pump reads it, decompresses it
// and lets it replay its messages into the callback.
class BatchPacket : public Packet {
public:
    static constexpr int32_t kId = 4;
    // What one batch may inflate to; a batch that would grow past it is
    // dropped whole.
    static constexpr size_t kMaxPayloadBytes = 16 * 1024 * 1024;

    BatchPacket() = default;

    int32_t getId() const override { return kId; }
    void write(RakNet::BitStream& stream) const override;
    // Takes the compressed payload; a length beyond the message's end reads
    // nothing.
    void read(RakNet::BitStream& stream) override;
    // Replays the payload: each record's message is made, read and handled
    // with the batch's source. An unknown id or a record that runs past the
    // payload's end ends the replay.
    void handle(const RakNet::RakNetGUID& source, NetEventCallback& callback) override;

    // Appends one message as a record (serialised now).
    void add(const Packet& packet);
    // Appends one serialised message: the stream's bytes.
    void add(const RakNet::BitStream& serialised);
    // Compresses the payload into the (empty) compressed payload and counts
    // both sizes in the compressor's totals.
    void compress();
    // Inflates the compressed payload into the payload; false, leaving the
    // payload empty, when it does not inflate or grows past kMaxPayloadBytes.
    bool decompress();
    void clear();

    bool isCompressed() const { return !compressedPayload.empty(); }

    std::string payload;
    std::string compressedPayload;
};
