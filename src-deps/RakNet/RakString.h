#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace RakNet {

// A text as the network carries it: it ends at its first zero byte.
class RakString {
public:
    RakString() = default;
    RakString(const char* text) : text(text != nullptr ? text : "") {}
    // Keeps the bytes before the first zero byte.
    explicit RakString(std::string_view text) : text(text.substr(0, text.find('\0'))) {}

    const char* C_String() const { return text.c_str(); }
    size_t GetLength() const { return text.size(); }
    bool IsEmpty() const { return text.empty(); }

    bool operator==(const RakString& other) const = default;

private:
    std::string text;
};

} // namespace RakNet
