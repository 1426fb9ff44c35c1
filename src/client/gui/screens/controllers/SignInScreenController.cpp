/*
 * Turns a press of the play button into a platform sign-in and, once that succeeds, into the play
 * screen. The sign-in completes through a callback, so handleEvent returns before the outcome is
 * known. Other events go on to the base controller, while bind answers its three names itself and
 * leaves the bag alone for others.
 */
#include "client/gui/screens/controllers/SignInScreenController.h"

#include "client/KubrinClient.h"
#include "client/gui/controls/PropertyBag.h"
#include "client/gui/controls/UIEvent.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/gui/screens/models/KubrinScreenModel.h"
#include "client/online/UserManager.h"

#include <utility>

SignInScreenController::SignInScreenController(std::shared_ptr<KubrinScreenModel> model)
    : KubrinScreenController(std::move(model)) {
    exitBehaviour = kExitQuit;
    playButtonId = _buttonId("button.menu_play");
}

ScreenControllerResult SignInScreenController::handleEvent(const UIEvent& event) {
    if (event.type != UIEventType::Button || event.pressed != 1 || event.buttonId != playButtonId) {
        return KubrinScreenController::handleEvent(event);
    }
    KubrinClient& client = model->client;
    // Without a user manager the press is still consumed and the screen simply stays as it is.
    if (Social::UserManager* users = client.getUserManager()) {
        // The completion may run after the view is gone: it reaches the
        // chooser through the client only. A failure leaves this screen up.
        users->signInWithUI([&client](Social::SignInResult result) {
            // The chooser is looked up when the sign-in completes, not when the button is pressed,
            // so it is tested for null at that moment.
            if (result == Social::SignInResult::Success && client.getScreenChooser() != nullptr) {
                client.getScreenChooser()->showPlayScreen(false);
            }
        });
    }
    return consumed();
}

void SignInScreenController::bind(const std::string& bindingName, const std::string& propertyName,
                                  PropertyBag& bag) {
    const std::string& target = _target(bindingName, propertyName);
    if (bindingName == "#version") {
        bag.setString(target, model->getVersionString());
    } else if (bindingName == "#development_version") {
        bag.setString(target, model->getDevelopmentVersionString());
    } else if (bindingName == "#gamepad_helper_visible") {
        bag.setBool(propertyName, inputMode == InputMode::GamePad);
    }
}
