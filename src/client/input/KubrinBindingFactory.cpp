#include "client/input/KubrinBindingFactory.h"

#include "client/input/KubrinInputHandler.h"

std::function<bool()> KubrinBindingFactory::getBoolBinding(const std::string& name) {
    KubrinInputHandler* handler = &input;
    if (name == "binding.bool.true") {
        return [] { return true; };
    }
    if (name == "binding.bool.is_moving_forward") {
        return [handler] { return handler->isMovingForward(); };
    }
    if (name == "binding.bool.can_interact") {
        return [handler] { return handler->canInteract(); };
    }
    if (name == "binding.bool.show_boat_exit") {
        return [handler] { return handler->showBoatExit(); };
    }
    if (name == "binding.bool.sneaking") {
        return [handler] { return handler->isSneaking(); };
    }
    if (name == "binding.bool.not_sneaking") {
        return [handler] { return !handler->isSneaking(); };
    }
    if (name == "binding.bool.mobeffects") {
        return [handler] { return handler->hasMobEffects(); };
    }
    return [] { return false; };
}

std::function<std::string()> KubrinBindingFactory::getStringBinding(const std::string& name) {
    KubrinInputHandler* handler = &input;
    if (name == "binding.string.interact_text") {
        return [handler] { return handler->getInteractText(); };
    }
    if (name == "binding.string.boat_exit_text") {
        return [handler] { return handler->getBoatExitText(); };
    }
    return [] { return std::string(); };
}

std::function<ScreenPoint()> KubrinBindingFactory::getPointBinding(const std::string& /*name*/) {
    return [] { return ScreenPoint{}; };
}

std::function<RectangleArea()> KubrinBindingFactory::getAreaBinding(const std::string& /*name*/) {
    return [] { return RectangleArea{}; };
}
