// The HUD's text: chat lines, the popup line above the hot bar and the tip
// line in the middle of the screen.

#include "client/gui/Gui.h"

#include "Core/Resources/I18n.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "game/CommandRegistry.h"
#include "world/level/Level.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// The error codes whose line was shown; for the process.
std::set<int32_t>& shownErrors() {
    // Created on first use and never cleared, so a code stays marked as shown even if the Gui is
    // made anew.
    static std::set<int32_t> codes;
    return codes;
}

} // namespace

// Puts a line at the front of the chat list, or runs it as a command when it starts with a slash
// and no client-side level is present. For a command only the answer is listed, with an empty
// sender; the typed text is not.
void Gui::addMessage(const std::string& sender, const std::string& text) {
    if (client.getFont() == nullptr) {
        return;
    }
    const Level* level = client.getLevel();
    const bool joined = level != nullptr && level->isClientSide();
    // The emptiness test must come before text[0] is read as a character to compare.
    if (joined || text.empty() || text[0] != '/') {
        chatLines.emplace(chatLines.begin(), sender, text);
    } else {
        const CommandRegistry* commands = client.getCommandRegistry();
        // Without a registry on the client, a default-constructed one supplies the answer.
        std::string answer = commands != nullptr ? commands->execute(text) : CommandRegistry().execute(text);
        chatLines.emplace(chatLines.begin(), "", std::move(answer));
    }
    // The newest line is at the front, so trimming from the back drops the oldest.
    while (chatLines.size() > static_cast<size_t>(kMaxChatLines)) {
        chatLines.pop_back();
    }
}

void Gui::addTranslatedMessage(const std::string& key, const std::vector<std::string>& parameters) {
    addMessage("", I18n::get(key, parameters));
}

void Gui::showPopupNotice(const std::string& key) {
    popupText = I18n::get(key, {});
    // The popup is drawn while this time is below 1, so zero restarts it in full even if an
    // earlier one was fading.
    popupTime = 0.0f;
}

void Gui::showTipMessage(const std::string& text) {
    tipText = text;
    tipTime = static_cast<float>(kTipTicks);
    const Font* font = client.getFont();
    // The width is measured once here instead of on each draw; without a font it is 0.
    tipWidth = font != nullptr ? static_cast<float>(font->width(text)) : 0.0f;
}

void Gui::showErrorOnce() {
    constexpr int32_t kCode = 1;
    // The insert fails when the code is already in the set, which ends every call after the first.
    if (!shownErrors().insert(kCode).second) {
        return;
    }
    addMessage("error", "Something went wrong! (errcode " + std::to_string(kCode) + ")\n");
}

void Gui::renderChat(bool hidden, Font& font) {
    if (hidden || chatHidden || chatLines.empty()) {
        return;
    }
    // Counts the unexpired lines, so that the loop below can tell how many of the oldest to pass
    // over. With three more than the limit and no wrapping, the first three pieces are skipped.
    int32_t visible = static_cast<int32_t>(std::count_if(
        chatLines.begin(), chatLines.end(), [](const ChatLine& line) { return line.age < line.lifetime; }));
    int32_t lineNo = 0;
    // Walks from oldest to newest, which puts the newest line at the bottom.
    for (auto it = chatLines.rbegin(); it != chatLines.rend(); ++it) {
        const ChatLine& line = *it;
        if (line.age >= line.lifetime) {
            continue;
        }
        // Stays at 1 for the first nine tenths of the lifetime, then falls to 0. At age 190 of 200
        // the fade is 0.5, and squaring it gives alpha 63.
        const float fade = std::clamp(
            (1.0f - static_cast<float>(line.age) / static_cast<float>(line.lifetime)) * 10.0f, 0.0f, 1.0f);
        const auto alpha = static_cast<int32_t>(fade * fade * 255.0f);
        if (alpha == 0) {
            continue;
        }
        const float a = static_cast<float>(alpha) / 255.0f;
        // The strip behind the text has half its opacity: 31 for an alpha of 63.
        const float strip = static_cast<float>(alpha / 2) / 255.0f;
        const Color white(1.0f, 1.0f, 1.0f, a);
        // The format state carries from piece to piece, so a wrapped line
        // keeps its colour; meshes of formatted text would not update it.
        font.resetFormatOnDraw = false;
        font.cacheEnabled = !Font::hasFormattingCodes(line.displayText);
        font.formatColor = white;
        font.italic = font.bold = font.strikethrough = font.underline = false;
        font.splitIntoLines(line.displayText, chatWidth, [&](std::string_view piece, int32_t width) {
            if (visible > kVisibleChatLines) {
                --visible;
                return;
            }
            ++lineNo;
            // The first piece lands at y = 27 and each next one 9 lower. The strips are 9 high as
            // well, so they meet without a gap.
            const auto y = static_cast<float>(9 * lineNo + 18);
            fill(2.0f, y - 1.0f, static_cast<float>(width + 2), y + 8.0f, Color(0.0f, 0.0f, 0.0f, strip));
            font.drawShadow(std::string(piece), 2.0f, y, white);
        });
        // These fields belong to the font, which other text uses too, so they go back to their
        // defaults after each line.
        font.resetFormatOnDraw = true;
        font.cacheEnabled = true;
        font.formatColor = Color::WHITE;
        font.italic = font.bold = font.strikethrough = font.underline = false;
    }
}

void Gui::renderPopup(int32_t width, Font& font, int32_t yBase) {
    if (popupTime >= 1.0f) {
        return;
    }
    const int32_t x = width / 2 - font.width(popupText) / 2;
    const int32_t y = yBase - 22;
    int32_t alpha = 255;
    // Over the last quarter s runs from 1 to 0 through a smooth curve: at time 0.875, s is 0.5 and
    // alpha is 127.
    if (popupTime > 0.75f) {
        const float s = (1.0f - popupTime) * 4.0f;
        alpha = static_cast<int32_t>((3.0f - 2.0f * s) * s * s * 255.0f);
    }
    if (alpha <= 0) {
        return;
    }
    font.drawShadow(popupText, static_cast<float>(x), static_cast<float>(y),
                    Color(1.0f, 1.0f, 1.0f, static_cast<float>(alpha) / 255.0f));
}
