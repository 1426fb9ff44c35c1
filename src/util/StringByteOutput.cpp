/*
 * Appends raw bytes to the caller's string, ignoring zero and negative counts.
 */
#include "util/StringByteOutput.h"

void StringByteOutput::writeBytes(const void* bytes, int32_t count) {
    if (count > 0) {
        target.append(static_cast<const char*>(bytes), static_cast<size_t>(count));
    }
}
