/*
 * Gives fallbacks to controllers that override only some hooks: a default-built event result
 * carries kRelayout with noTimer 1, and the property bag stays unwritten.
 */
#include "client/gui/screens/controllers/ScreenController.h"

ScreenControllerResult ScreenController::handleEvent(const UIEvent&) {
    return {};
}

int32_t ScreenController::tick() {
    return ScreenControllerResult::kNothing;
}

void ScreenController::bind(const std::string&, const std::string&, PropertyBag&) {}

void ScreenController::bindCollection(const std::string&, int32_t, const std::string&, const std::string&,
                                      PropertyBag&) {}

void ScreenController::onOpen() {}
