/*
 * Forwards byte reads, refusing negative counts before the unsigned cast makes them huge.
 */
#include "RakNet/RakDataInput.h"

bool RakDataInput::readBytes(void* destination, int32_t count) {
    if (count < 0 || numBytesLeft() < count) {
        return false;
    }
    return stream.Read(static_cast<char*>(destination), static_cast<unsigned int>(count));
}
