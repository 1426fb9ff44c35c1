#pragma once

#include "RakNet/RakNetTypes.h"
#include "world/level/net/Packet.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace RakNet {
class BitStream;
} // namespace RakNet

class NetEventCallback;

// Any number of whole messages in one zlib stream (level 7, the process-wide
// packetCompressor). The payload is a run of records, each a uint32
// big-endian byte count and that many bytes of one message as
// PacketCatalogue::write produced it; the wire form is the id byte, the
// uint32 compressed length and the compressed payload.
//
// A batch gathers messages with add, is compressed once (by its sender, or by
// the packet sender on a worker when it arrives uncompressed) and may then be
// emptied with clear and reused. On receipt the pump reads it, decompresses it
// and replays its messages into the callback. A batch inside a batch is read
// but never decompressed, so it replays nothing.
class BatchPacket : public Packet {
public:
    static constexpr int32_t kId = 4;
    // What one batch may inflate to: a whole view of chunks (13 x 13 of them,
    // about 85 KiB each) fits.
    static constexpr size_t kMaxPayloadBytes = 16 * 1024 * 1024;
    // Inflated bytes per compressed byte. The game's own batches stay under
    // about 860 (chunks of a flat world without layers, nearly all one
    // value); zlib tops out at about 1030 (long runs of one byte), which
    // only a stream made to inflate is.
    static constexpr size_t kMaxInflationRatio = 1000;

    enum class Inflated : uint8_t {
        Whole,
        // The stream is damaged or cut short: the payload holds what
        // inflated before that.
        Damaged,
        // It would grow past its limits: the payload is empty.
        Refused,
    };

    // Asked with each record's wire id, just before its message is made; the
    // replay ends at the first id it refuses.
    using Admission = std::function<bool(uint8_t wireId)>;

    BatchPacket() = default;

    int32_t getId() const override { return kId; }

    // Appends one message as a record (serialised now).
    void add(const Packet& packet);
    // Appends one serialised message: the stream's bytes.
    void add(const RakNet::BitStream& serialised);
    // Compresses the payload into the (empty) compressed payload and counts
    // both sizes in the compressor's totals.
    void compress();
    // Gives the (empty) compressed payload room for the largest stream the
    // payload can deflate to, so that a compress on another thread writes
    // into memory of the calling thread and allocates none of its own: the
    // main thread that later frees the batch then never waits for a
    // worker's allocator lock.
    void reserveForCompress();
    // Inflates the compressed payload into the payload, at most
    // kMaxPayloadBytes and kMaxInflationRatio times the compressed size.
    Inflated decompress() { return decompress(kMaxPayloadBytes); }
    // The same within `maxBytes` (and kMaxPayloadBytes).
    Inflated decompress(size_t maxBytes);
    // Replays the payload: each record's message is made, read and handled
    // with the batch's source. An unknown id, a refused id or a record that
    // runs past the payload's end ends the replay.
    void replay(const RakNet::RakNetGUID& source, NetEventCallback& callback, const Admission& admit) const;
    // Replays every record that can be made.
    void handle(const RakNet::RakNetGUID& source, NetEventCallback& callback) const;
    void clear();

    bool isCompressed() const { return !compressedPayload.empty(); }

    std::string payload;
    std::string compressedPayload;
};
