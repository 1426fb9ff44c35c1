#include "network/packet/BatchPacket.h"

#include "RakNet/BitStream.h"
#include "network/packet/PacketFactory.h"
#include "world/level/storage/ZlibCompressor.h"

#include <memory>

void BatchPacket::write(RakNet::BitStream& stream) const {
    stream.Write(getWireId());
    stream.Write(static_cast<uint32_t>(compressedPayload.size()));
    stream.Write(compressedPayload.data(), static_cast<unsigned int>(compressedPayload.size()));
}

void BatchPacket::read(RakNet::BitStream& stream) {
    uint32_t length = 0;
    if (!stream.Read(length) || length > stream.GetNumberOfUnreadBits() / 8) {
        return;
    }
    compressedPayload.resize(length);
    stream.Read(compressedPayload.data(), length);
}

void BatchPacket::handle(const RakNet::RakNetGUID& source, NetEventCallback& callback) {
    RakNet::BitStream records(reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), false);
    while (records.GetNumberOfUnreadBits() > 0) {
        uint32_t length = 0;
        if (!records.Read(length) || length > records.GetNumberOfUnreadBits() / 8) {
            return;
        }
        const size_t start = records.GetReadOffset() / 8;
        RakNet::BitStream record(reinterpret_cast<const unsigned char*>(payload.data()) + start, length,
                                 true);
        records.IgnoreBytes(length);
        uint8_t id = 0;
        if (!record.Read(id)) {
            return;
        }
        std::unique_ptr<Packet> packet = PacketFactory::createPacket(id);
        if (packet == nullptr) {
            return;
        }
        packet->read(record);
        packet->handle(source, callback);
    }
}

void BatchPacket::add(const Packet& packet) {
    RakNet::BitStream stream;
    packet.write(stream);
    add(stream);
}

void BatchPacket::add(const RakNet::BitStream& serialised) {
    const uint32_t length = serialised.GetNumberOfBytesUsed();
    const char header[4] = {static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                            static_cast<char>(length >> 8), static_cast<char>(length)};
    payload.append(header, sizeof(header));
    payload.append(reinterpret_cast<const char*>(serialised.GetData()), length);
}

void BatchPacket::compress() {
    compressedPayload.clear();
    packetCompressor.compressAndCount(payload.data(), payload.size(), compressedPayload);
}

bool BatchPacket::decompress() {
    payload.clear();
    return packetCompressor.decompressInto(compressedPayload.data(), compressedPayload.size(), payload,
                                           kMaxPayloadBytes);
}

void BatchPacket::clear() {
    payload.clear();
    compressedPayload.clear();
}
