#pragma once

#include "client/gui/screens/controllers/KubrinScreenController.h"

#include <cstdint>
#include <memory>

// The sign-in screen: play signs in with the platform's user interface and
// opens the world list on success; the exit button quits the app.
class SignInScreenController : public KubrinScreenController {
public:
    explicit SignInScreenController(std::shared_ptr<KubrinScreenModel> model);

    ScreenControllerResult handleEvent(const UIEvent& event) override;
    void bind(const std::string& bindingName, const std::string& propertyName, PropertyBag& bag) override;

    uint16_t playButtonId;
};
