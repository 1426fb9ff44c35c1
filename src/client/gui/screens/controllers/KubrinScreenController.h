#pragma once

#include "Input/InputMode.h"
#include "client/gui/screens/controllers/ScreenController.h"

#include <cstdint>
#include <memory>
#include <string>

class KubrinScreenModel;

// The game's controller base: the exit button ("button.menu_exit") closes
// the screen, quits the app or opens the start menu (exit behaviour 0, 1 or
// anything else), input-mode changes are remembered, and
// "#gamepad_helper_visible" tells whether the mode is GamePad.
//
// User-interface thread only.
class KubrinScreenController : public ScreenController {
public:
    static constexpr int32_t kExitClose = 0;
    static constexpr int32_t kExitQuit = 1;
    static constexpr int32_t kExitStartMenu = 2;

    explicit KubrinScreenController(std::shared_ptr<KubrinScreenModel> model);
    ~KubrinScreenController() override;

    ScreenControllerResult handleEvent(const UIEvent& event) override;
    void bind(const std::string& bindingName, const std::string& propertyName, PropertyBag& bag) override;
    // Before the exit button's action.
    virtual void onExit(ScreenControllerResult& result, const UIEvent& event);

    // The button id of a name; 65535 without an input handler.
    uint16_t _buttonId(const std::string& name) const;
    // "Consumed" (0, 1, 0, 0) and "not consumed" (1, 1, 0, 0).
    static ScreenControllerResult consumed();
    static ScreenControllerResult notConsumed();
    // The property name, or the binding name when that is empty.
    static const std::string& _target(const std::string& bindingName, const std::string& propertyName);

    std::shared_ptr<KubrinScreenModel> model;
    uint16_t exitButtonId;
    int32_t exitBehaviour = kExitClose;
    InputMode inputMode = InputMode::Undefined;
};
