#pragma once

#include <cstdint>
#include <string>
#include <utility>

// One line of the HUD's chat: who said what, and how long ago in ticks.
struct ChatLine {
    static constexpr int32_t kLifetime = 200;

    ChatLine(std::string sender, std::string message)
        : message(std::move(message)), sender(std::move(sender)),
          displayText(this->sender.empty() ? this->message : "<" + this->sender + "> " + this->message) {}

    int32_t age = 0;
    int32_t lifetime = kLifetime;
    std::string message;
    // Empty for texts without one.
    std::string sender;
    // "<sender> message", or the message alone without a sender.
    std::string displayText;
};
