/*
 * Appends raw bytes to the bit stream; zero or negative counts write nothing.
 */
#include "RakNet/RakDataOutput.h"

void RakDataOutput::writeBytes(const void* bytes, int32_t count) {
    if (count > 0) {
        stream.Write(static_cast<const char*>(bytes), static_cast<unsigned int>(count));
    }
}
