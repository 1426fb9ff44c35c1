/*
 * Copies bytes from a clamped window of the caller's string, moving position towards end with each
 * read.
 */
#include "util/StringByteInput.h"

#include "Core/Math/Mth.h"

#include <cstring>

StringByteInput::StringByteInput(const std::string& source)
    : StringByteInput(source, 0, static_cast<int32_t>(source.size())) {}

StringByteInput::StringByteInput(const std::string& source, int32_t start)
    : StringByteInput(source, start, static_cast<int32_t>(source.size())) {}

StringByteInput::StringByteInput(const std::string& source, int32_t start, int32_t end) : source(source) {
    const auto length = static_cast<int32_t>(source.size());
    // end is clamped first because start is clamped against it: on a 10-byte string, start 8 and
    // end 5 leave both at 5, an empty window instead of a negative count in numBytesLeft.
    this->end = Mth::clamp(end, 0, length);
    position = Mth::clamp(start, 0, this->end);
}

bool StringByteInput::readBytes(void* destination, int32_t count) {
    if (position == static_cast<int32_t>(source.size())) {
        return false;
    }
    const int32_t left = end - position;
    // A negative count becomes 0, so it can't reach memcpy as a huge size_t.
    const int32_t k = count < 0 ? 0 : (count < left ? count : left);
    if (k > 0) {
        std::memcpy(destination, source.data() + position, static_cast<size_t>(k));
        position += k;
    }
    return true;
}
