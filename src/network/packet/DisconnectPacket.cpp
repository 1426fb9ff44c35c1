/*
 * Writes the id byte and the text; read takes only the text, so the id byte must be consumed
 * beforehand.
 */
#include "network/packet/DisconnectPacket.h"

#include "RakNet/BitStream.h"
#include "RakNet/RakString.h"
#include "network/NetEventCallback.h"

void DisconnectPacket::write(RakNet::BitStream& stream) const {
    stream.Write(getWireId());
    stream.Write(RakNet::RakString(std::string_view(message)));
}

void DisconnectPacket::read(RakNet::BitStream& stream) {
    RakNet::RakString text;
    // A failed read leaves message as it was.
    if (stream.Read(text)) {
        message = text.C_String();
    }
}

void DisconnectPacket::handle(const RakNet::RakNetGUID& source, NetEventCallback& callback) {
    callback.handle(source, *this);
}
