/*
 * Maps each menu button's press to a screen change or a model call, and fills in the menu's texts.
 * The constructor looks up the button ids that handleEvent later compares. Events and bindings not
 * dealt with here go to the base controller, so both fallbacks have to stay last in their chains.
 */
#include "client/gui/screens/controllers/StartMenuScreenController.h"

#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/gui/controls/PropertyBag.h"
#include "client/gui/controls/UIEvent.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/gui/screens/models/KubrinScreenModel.h"

#include <utility>

StartMenuScreenController::StartMenuScreenController(std::shared_ptr<KubrinScreenModel> model)
    : KubrinScreenController(std::move(model)) {
    exitBehaviour = kExitQuit;
    playButtonId = _buttonId("button.menu_play");
    achievementsButtonId = _buttonId("button.menu_achievements");
    optionsButtonId = _buttonId("button.menu_options");
    skinsButtonId = _buttonId("button.menu_skins");
    languageButtonId = _buttonId("button.menu_language");
    feedbackButtonId = _buttonId("button.menu_feedback");
}

ScreenControllerResult StartMenuScreenController::handleEvent(const UIEvent& event) {
    // Only the press acts. The release of the same button goes to the base, so one click cannot
    // open a screen twice.
    if (event.type != UIEventType::Button || event.pressed != 1) {
        return KubrinScreenController::handleEvent(event);
    }
    // May be null; the branches that need it then do nothing, yet the press still counts as
    // consumed.
    ScreenChooser* chooser = model->client.getScreenChooser();
    const uint16_t id = event.buttonId;
    if (id == playButtonId) {
        if (chooser != nullptr) {
            chooser->showPlayScreen(false);
        }
    } else if (id == achievementsButtonId) {
        // The platform has no achievements user interface here.
    } else if (id == optionsButtonId) {
        model->showOptionsScreen(0);
    } else if (id == skinsButtonId) {
        if (chooser != nullptr) {
            chooser->showSkinOptionsScreen();
        }
    } else if (id == languageButtonId) {
        if (chooser != nullptr) {
            chooser->showLanguageScreen();
        }
    } else if (id == feedbackButtonId) {
        model->openFeedbackLink();
    } else {
        // A press of a button without an id above, such as the exit button, is left to the base,
        // where exitBehaviour applies.
        return KubrinScreenController::handleEvent(event);
    }
    return consumed();
}

void StartMenuScreenController::bind(const std::string& bindingName, const std::string& propertyName,
                                     PropertyBag& bag) {
    const std::string& target = _target(bindingName, propertyName);
    if (bindingName == "#version") {
        bag.setString(target, model->getVersionString());
    } else if (bindingName == "#development_version") {
        bag.setString(target, model->getDevelopmentVersionString());
    } else if (bindingName == "#playername") {
        const Options* options = model->client.findOptions();
        const std::string name = options != nullptr ? options->playerName : std::string();
        // The skin's name stands in when there are no options or the player name is empty. It can
        // itself be empty if the client has no skin repository.
        bag.setString(target, name.empty() ? model->getSkinName() : name);
    } else if (bindingName == "#feedback_visible") {
        bag.setBool(target, model->hasFeedbackLink());
    } else if (bindingName == "#button_a_description") {
        bag.setString(target, "Select");
    } else if (bindingName == "#button_b_description") {
        bag.setString(target, "Back");
    } else {
        KubrinScreenController::bind(bindingName, propertyName, bag);
    }
}
