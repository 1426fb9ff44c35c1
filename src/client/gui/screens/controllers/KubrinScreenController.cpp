/*
 * Gives the game's screens their shared handling of button ids, leaving and input mode. The
 * constructor looks up the exit button's id once, and handleEvent compares it with each button
 * press, lets onExit run and then leaves by exitBehaviour. The mode remembered from input events
 * is what bind later reports.
 */
#include "client/gui/screens/controllers/KubrinScreenController.h"

#include "client/KubrinClient.h"
#include "client/gui/controls/PropertyBag.h"
#include "client/gui/controls/UIEvent.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/gui/screens/models/KubrinScreenModel.h"
#include "client/input/KubrinInputHandler.h"

#include <utility>

KubrinScreenController::KubrinScreenController(std::shared_ptr<KubrinScreenModel> model)
    : model(std::move(model)) {
    // The parameter has been moved from by now; _buttonId reads the member, which already holds
    // the model.
    exitButtonId = _buttonId("button.menu_exit");
}

KubrinScreenController::~KubrinScreenController() = default;

uint16_t KubrinScreenController::_buttonId(const std::string& name) const {
    const KubrinInputHandler* input = model != nullptr ? model->client.getInputHandler() : nullptr;
    return input != nullptr ? input->getButtonId(name) : uint16_t{65535};
}

ScreenControllerResult KubrinScreenController::consumed() {
    ScreenControllerResult result;
    result.code = ScreenControllerResult::kStop;
    return result;
}

ScreenControllerResult KubrinScreenController::notConsumed() {
    return ScreenControllerResult{};
}

// Returns a reference to one of its arguments, so the result must not outlive the strings passed
// in.
const std::string& KubrinScreenController::_target(const std::string& bindingName,
                                                   const std::string& propertyName) {
    return propertyName.empty() ? bindingName : propertyName;
}

ScreenControllerResult KubrinScreenController::handleEvent(const UIEvent& event) {
    if (event.type == UIEventType::InputModeChanged) {
        inputMode = static_cast<InputMode>(event.mode);
        // Not consumed, although the mode has been stored.
        return notConsumed();
    }
    if (event.type == UIEventType::Button && event.pressed == 1 && event.buttonId == exitButtonId) {
        ScreenControllerResult result = consumed();
        // Runs before the screen is left; an override may change the result, which is returned
        // below. With a null chooser the press is still consumed.
        onExit(result, event);
        if (exitBehaviour == kExitClose) {
            model->closeScreen();
        } else if (exitBehaviour == kExitQuit) {
            model->client.quit();
        } else if (ScreenChooser* chooser = model->client.getScreenChooser()) {
            chooser->showStartMenuScreen();
        }
        return result;
    }
    return notConsumed();
}

void KubrinScreenController::bind(const std::string& bindingName, const std::string& propertyName,
                                  PropertyBag& bag) {
    if (bindingName == "#gamepad_helper_visible") {
        bag.setBool(propertyName, inputMode == InputMode::GamePad);
    }
}

void KubrinScreenController::onExit(ScreenControllerResult&, const UIEvent&) {}
