#include "network/HostRules.h"

#include "network/PlayerMoveCheck.h"
#include "world/entity/player/Player.h"

#include <utility>

namespace {

// The chat screen takes the bytes 32 to 127 (a signed char at least 32);
// of those, 127 (delete) is a control character.
constexpr char kFirstTypedChar = 32;
constexpr char kDelete = 127;

// The text less the angle brackets of every name in them other than
// `sender`'s: the chat shows a line as "<sender> text", so that no line it
// shows, however it wraps, starts as another player's does. Brackets left
// around a name once inner ones go are taken too.
std::string _withoutOthersNameTags(std::string text, const std::string& sender) {
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
            const size_t close = text.find('>', open + 1);
            if (close == std::string::npos) {
                break;
            }
            const std::string name = text.substr(open + 1, close - open - 1);
            if (name != sender && Player::isValidUserName(name)) {
                text.erase(close, 1);
                text.erase(open, 1);
                changed = true;
            }
        }
    }
    return text;
}

} // namespace

bool HostRules::takesEntityEvent(uint8_t event) {
    return event == Player::kEventItemUsed;
}

int32_t HostRules::respawnDimension(const Player& player) {
    return player.preparedDimensionId;
}

bool HostRules::maySprint(Player& player) {
    return PlayerMoveCheck::canSprint(player);
}

std::string HostRules::chatLine(const std::string& typed, const std::string& sender) {
    // What the chat screen takes, and nothing else: no colour codes, no
    // line ends or other control characters, nothing that would make a
    // line look like another's.
    std::string line;
    for (size_t i = 0; i < typed.size() && line.size() < kMaxChatCodePoints; ++i) {
        if (typed[i] >= kFirstTypedChar && typed[i] != kDelete) {
            line += typed[i];
        }
    }
    // One byte a character: the line is cut at its limit already.
    return _withoutOthersNameTags(std::move(line), sender);
}
