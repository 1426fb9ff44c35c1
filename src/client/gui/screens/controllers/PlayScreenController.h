#pragma once

#include "client/gui/screens/controllers/ScreenController.h"
#include "client/gui/screens/models/PlayScreenModel.h"

#include <memory>
#include <utility>

// The controller of the play screen's lists and joins.
//
// Stand-in until that controller exists: the base's answers over the model.
class PlayScreenController : public ScreenController {
public:
    explicit PlayScreenController(std::shared_ptr<PlayScreenModel> model) : model(std::move(model)) {}

    std::shared_ptr<PlayScreenModel> model;
};
