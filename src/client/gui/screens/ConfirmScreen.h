#pragma once

#include "client/gui/screens/Screen.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Touch {
class TButton;
}

// The classic yes/no question: a title, a wrapped message and the yes and
// no buttons (their texts are localisation keys). The answer goes to the
// parent screen, when one asked, through confirmResult; back answers no.
class ConfirmScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    ConfirmScreen(std::string title, std::string message, std::string yesText, std::string noText);
    ~ConfirmScreen() override;

    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    // On release, unless an element used it: no. Always used.
    bool handleBack(bool isDown) override;
    void buttonClicked(Button* button) override;
    // Stick 1: up and right forward, down and left back.
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;

    // The parent's confirmResult with the dialog id, when there is a parent.
    virtual void postResult(bool yes);

    std::string title;
    std::string message;
    std::string yesText;
    std::string noText;
    // Kept alive while this screen replaces it.
    std::shared_ptr<Screen> parent;
    int32_t dialogId = 0;
    std::unique_ptr<Touch::TButton> yesButton;
    std::unique_ptr<Touch::TButton> noButton;
};
