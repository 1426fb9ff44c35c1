/*
 * Asks a yes/no question and hands the answer to the parent screen. init builds the two buttons,
 * with id 0 for yes and 1 for no, and lists them for both tapping and tabbing; a click on either,
 * or a released back, ends in postResult. The parent decides what follows, since nothing here
 * closes the screen.
 */
#include "client/gui/screens/ConfirmScreen.h"

#include "client/gui/Font.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/TButton.h"

#include <utility>

ConfirmScreen::ConfirmScreen(std::string title, std::string message, std::string yesText, std::string noText)
    : title(std::move(title)), message(std::move(message)), yesText(std::move(yesText)),
      noText(std::move(noText)) {}

ConfirmScreen::~ConfirmScreen() = default;

void ConfirmScreen::init() {
    yesButton = std::make_unique<Touch::TButton>(0, yesText, client);
    noButton = std::make_unique<Touch::TButton>(1, noText, client);
    buttons.push_back(yesButton.get());
    buttons.push_back(noButton.get());
    tabButtons.push_back(yesButton.get());
    tabButtons.push_back(noButton.get());
}

void ConfirmScreen::setupPositions() {
    Screen::setupPositions();
    // init makes both buttons together, so this one test covers noButton too.
    if (yesButton == nullptr) {
        return;
    }
    // The pair sits around the middle with a gap of 8: at width 320, yes spans 36 to 156 and no
    // 164 to 284.
    yesButton->x = width / 2 - 124;
    noButton->x = width / 2 + 4;
    for (Touch::TButton* button : {yesButton.get(), noButton.get()}) {
        button->y = height / 6 + 72;
        button->width = 120;
        button->height = 24;
    }
}

void ConfirmScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    renderDirtBackground();
    if (font != nullptr) {
        font->drawShadow(title, static_cast<float>(width / 2 - font->width(title) / 2), 50.0f, Color::WHITE);
        (void)font->drawWordWrap(message, static_cast<float>(width / 2), 70.0f,
                                 static_cast<float>(width) * 0.9f, Color::WHITE, false, true);
        if (controllerButtonRenderer != nullptr) {
            controllerButtonRenderer->renderButtonHint(
                width / 2 - font->width("Select") + 10,
                static_cast<int32_t>(static_cast<float>(height) * 0.85f), 0, "Select");
        }
    }
    Screen::render(pointerX, pointerY, partialTicks);
}

bool ConfirmScreen::handleBack(bool isDown) {
    // The press is swallowed here, so the base screen sees the release alone and gets the first
    // chance to use it.
    if (isDown || Screen::handleBack(isDown)) {
        return true;
    }
    postResult(false);
    return true;
}

void ConfirmScreen::buttonClicked(Button* button) {
    postResult(button->id == 0);
}

void ConfirmScreen::directionChanged(int32_t stick, int32_t direction, int32_t /*msSinceLastChange*/) {
    if (stick != 1) {
        return;
    }
    if (direction == 1 || direction == 4) {
        _selectNextTab();
    } else if (direction == 2 || direction == 3) {
        _selectPreviousTab();
    }
    updateTabSelection();
}

void ConfirmScreen::postResult(bool yes) {
    if (parent != nullptr) {
        parent->confirmResult(yes, dialogId);
    }
}
