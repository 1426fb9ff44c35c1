#pragma once

#include "client/gui/screens/controllers/KubrinScreenController.h"

#include <cstdint>
#include <memory>

// The start screen: play, achievements, options, skins, language and
// feedback; the exit button quits the app.
class StartMenuScreenController : public KubrinScreenController {
public:
    explicit StartMenuScreenController(std::shared_ptr<KubrinScreenModel> model);

    ScreenControllerResult handleEvent(const UIEvent& event) override;
    void bind(const std::string& bindingName, const std::string& propertyName, PropertyBag& bag) override;

    uint16_t playButtonId;
    uint16_t achievementsButtonId;
    uint16_t optionsButtonId;
    uint16_t skinsButtonId;
    uint16_t languageButtonId;
    uint16_t feedbackButtonId;
};
