#pragma once

#include "client/gui/screens/controllers/ScreenController.h"
#include "client/gui/screens/models/KubrinScreenModel.h"

#include <memory>
#include <utility>

// The controller of the sign-in screen's buttons.
//
// Stand-in until that controller exists: the base's answers over the model.
class XblLoginScreenController : public ScreenController {
public:
    explicit XblLoginScreenController(std::shared_ptr<KubrinScreenModel> model) : model(std::move(model)) {}

    std::shared_ptr<KubrinScreenModel> model;
};
