#pragma once

#include "client/gui/screens/controllers/ScreenController.h"
#include "client/gui/screens/models/KubrinScreenModel.h"

#include <memory>
#include <utility>

// The controller of the inventory and crafting screens' cells.
//
// Stand-in until that controller exists: the base's answers over the model.
class InventoryScreenController : public ScreenController {
public:
    explicit InventoryScreenController(std::shared_ptr<KubrinScreenModel> model) : model(std::move(model)) {}

    std::shared_ptr<KubrinScreenModel> model;
};
