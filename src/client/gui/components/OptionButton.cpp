/*
 * Holds the on state as a cached flag that drawing reads. A press inside, a button id or a stick
 * direction can change it, and all three go through toggle(), which needs the client's options
 * only when an option is bound.
 */
#include "client/gui/components/OptionButton.h"

#include "client/KubrinClient.h"
#include "client/gui/screens/ScreenInputState.h"
#include "client/input/KubrinInputHandler.h"

OptionButton::OptionButton(KubrinClient& client, const Options::Option* option)
    : ImageButton(kId, std::string()), option(option) {
    updateState(client.getOptions());
}

OptionButton::OptionButton(bool on) : ImageButton(kId, std::string()), on(on) {}

void OptionButton::toggle(Options& options) {
    if (option != nullptr) {
        options.toggle(option, 1);
        // Read back rather than flipped, so the flag shows what the options hold after the change.
        on = options.getBooleanValue(option);
    } else {
        on = !on;
    }
}

bool OptionButton::updateState(Options& options) {
    on = option != nullptr ? options.getBooleanValue(option) : !on;
    return on;
}

bool OptionButton::useSecondImage(bool /*pressedInside*/) const {
    return on;
}

void OptionButton::pointerPressed(KubrinClient& client, int32_t px, int32_t py) {
    if (clicked(client, px, py)) {
        toggle(client.getOptions());
    }
}

void OptionButton::handleButtonPress(KubrinClient& client, uint16_t buttonId) {
    if (highlighted && buttonId == client.getInputHandler()->getButtonId("button.menu_ok")) {
        toggle(client.getOptions());
    }
}

void OptionButton::tick(KubrinClient& client) {
    if (!highlighted || !isGamePadMode(client) ||
        !(ScreenInputState::isStickActive(1) || ScreenInputState::isStickActive(2))) {
        return;
    }
    int32_t direction = ScreenInputState::getStickDirection(1);
    if (direction == 0) {
        direction = ScreenInputState::getStickDirection(2);
    }
    // Testing the state as well makes a held stick act once: direction 3 with on true toggles, and
    // the next tick finds on false and does nothing.
    if ((direction == 3 && on) || (direction == 4 && !on)) {
        toggle(client.getOptions());
    }
}
