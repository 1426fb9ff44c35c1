#pragma once

#include "client/gui/screens/controllers/ScreenController.h"
#include "client/gui/screens/models/KubrinScreenModel.h"

#include <memory>
#include <utility>

// The controller of the start screen's buttons.
//
// Stand-in until that controller exists: the base's answers over the model.
class StartMenuScreenController : public ScreenController {
public:
    explicit StartMenuScreenController(std::shared_ptr<KubrinScreenModel> model) : model(std::move(model)) {}

    std::shared_ptr<KubrinScreenModel> model;
};
