#include "client/Options.h"

#include "Core/Platform/AppPlatform.h"

#include <algorithm>
#include <cmath>
#include <thread>

using Option = Options::Option;

const Option Option::music{Option::Float, "options.music", 0};
const Option Option::sound{Option::Float, "options.sound", 1};
const Option Option::invertYAxis{Option::Bool, "options.invertYAxis", 2};
const Option Option::sensitivity{Option::Float, "options.sensitivity", 3};
const Option Option::renderDistance{Option::Int, "options.renderDistance", 4};
const Option Option::viewBobbing{Option::Bool, "options.viewBobbing", 5};
const Option Option::limitFramerate{Option::Bool, "options.limitFramerate", 7};
const Option Option::difficulty{Option::Int, "options.difficulty", 8};
const Option Option::graphics{Option::Bool, "options.graphics", 9};
const Option Option::guiScale{Option::Int, "options.guiScale", 11};
const Option Option::thirdperson{Option::Bool, "options.thirdperson", 12};
const Option Option::hidegui{Option::Bool, "options.hidegui", 13};
const Option Option::servervisible{Option::Bool, "options.servervisible", 14};
const Option Option::lefthanded{Option::Bool, "options.lefthanded", 15};
const Option Option::usetouchscreen{Option::Bool, "options.usetouchscreen", 16};
const Option Option::usetouchpad{Option::Bool, "options.usetouchpad", 17};
const Option Option::destroyvibration{Option::Bool, "options.destroyvibration", 18};
const Option Option::fancyskies{Option::Bool, "options.fancyskies", 19};
const Option Option::animatetextures{Option::Bool, "options.animatetextures", 20};
const Option Option::dpadscale{Option::Float, "options.dpadscale", 21};
const Option Option::name{Option::String, "options.name", 22};
const Option Option::worldsizelimit{Option::Bool, "options.worldsizelimit", 23};
const Option Option::gamma{Option::Float, "options.gamma", 24};
const Option Option::autojump{Option::Bool, "options.autojump", 25};
const Option Option::dev_renderBoundingBox{Option::Bool, "options.dev_renderBoundingBox", 26};
const Option Option::dev_renderPaths{Option::Bool, "options.dev_renderPaths", 27};
const Option Option::dev_renderGoalState{Option::Bool, "options.dev_renderGoalState", 28};
const Option Option::keyboardLayout{Option::Int, "options.keyboardLayout", 29};

namespace {

const std::vector<int32_t> kDifficulties{0, 1, 2, 3};

std::vector<int32_t> renderDistances() {
    const AppPlatform* platform = AppPlatform::instance();
    const int64_t memory = platform != nullptr ? platform->getAvailableMemory() : 0;
    if (memory > 2411724800LL) {
        return {128, 160, 192, 224, 288, 352};
    }
    if (memory > 513802240LL) {
        return {96, 128, 160, 192, 224};
    }
    if (memory > 241172480LL) {
        return {64, 96, 128, 160};
    }
    return {64, 96, 128};
}

bool isValidUserName(const std::string& text) {
    if (text.empty() || text.size() > 16) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
               c == '_' || c == '(' || c == ')';
    });
}

float deriveSensitivity(float s) {
    return std::pow(s * 1.1f, 1.3f) * 0.42f + 0.3f;
}

} // namespace

Options::Options() {
    setDefaults();
}

void Options::setDefaults() {
    bools = {
        {&Option::invertYAxis, false},
        {&Option::viewBobbing, true},
        {&Option::limitFramerate, false},
        {&Option::graphics, true},
        {&Option::hidegui, false},
        {&Option::servervisible, true},
        {&Option::lefthanded, false},
        {&Option::usetouchscreen, true},
        {&Option::usetouchpad, false},
        {&Option::destroyvibration, true},
        {&Option::fancyskies, true},
        {&Option::animatetextures, true},
        {&Option::autojump, false},
        {&Option::dev_renderBoundingBox, false},
        {&Option::dev_renderPaths, false},
        {&Option::dev_renderGoalState, false},
        {&Option::worldsizelimit, std::thread::hardware_concurrency() <= 1},
    };
    floats = {{&Option::music, 1.0f},
              {&Option::sound, 1.0f},
              {&Option::sensitivity, 0.33f},
              {&Option::dpadscale, 0.5f},
              {&Option::gamma, 0.0f}};
    ints = {{&Option::difficulty, 1},
            {&Option::guiScale, 0},
            {&Option::keyboardLayout, 0},
            {&Option::renderDistance, renderDistances()[1]}};
    playerName = "Rowan";
    cameraMode = 0;
    hiddenOptions.clear();
    derivedSensitivity = deriveSensitivity(0.33f);
}

bool Options::getBooleanValue(const Option* option) const {
    if (option == &Option::thirdperson) {
        return cameraMode != 0;
    }
    const auto found = bools.find(option);
    return found != bools.end() && found->second;
}

float Options::getFloatValue(const Option* option) const {
    const auto found = floats.find(option);
    return found != floats.end() ? found->second : 0.0f;
}

int32_t Options::getIntValue(const Option* option) const {
    if (option == &Option::guiScale) {
        return 0;
    }
    const auto found = ints.find(option);
    return found != ints.end() ? found->second : 0;
}

std::string Options::getStringValue(const Option* option) const {
    return option == &Option::name ? playerName : std::string();
}

std::vector<int32_t> Options::getValueList(const Option* option) const {
    if (option == &Option::difficulty) {
        return kDifficulties;
    }
    if (option == &Option::renderDistance) {
        return renderDistances();
    }
    return {};
}

void Options::setFloat(const Option* option, float value) {
    const auto found = floats.find(option);
    if (found == floats.end()) {
        return;
    }
    found->second = value;
    if (option == &Option::sensitivity) {
        derivedSensitivity = deriveSensitivity(value);
    }
    for (const auto& listener : floatListeners) {
        if (listener.option == option) {
            listener.callback(value);
        }
    }
}

void Options::setInt(const Option* option, int32_t value) {
    const auto found = ints.find(option);
    if (found == ints.end() || option == &Option::guiScale) {
        return;
    }
    found->second = value;
    _notifyIntChanged(option, value);
}

void Options::_notifyIntChanged(const Option* option, int32_t value) {
    for (const auto& listener : intListeners) {
        if (listener.option == option) {
            listener.callback(value);
        }
    }
}

void Options::setString(const Option* option, const std::string& value) {
    if (option != &Option::name) {
        return;
    }
    playerName = isValidUserName(value) ? value : "Rowan";
    for (const auto& listener : nameListeners) {
        listener.callback(value);
    }
}

void Options::toggle(const Option* option, int32_t /*step*/) {
    if (option == &Option::thirdperson) {
        cameraMode = cameraMode == 0 ? 1 : 0;
    } else {
        const auto found = bools.find(option);
        if (found == bools.end()) {
            return;
        }
        found->second = !found->second;
    }
    const bool value = getBooleanValue(option);
    for (const auto& listener : boolListeners) {
        if (listener.option == option) {
            listener.callback(value);
        }
    }
    save();
}

void Options::addBoolListener(Owner owner, const Option* option, std::function<void(bool)> callback) {
    boolListeners.push_back({owner, option, std::move(callback)});
}

void Options::addFloatListener(Owner owner, const Option* option, std::function<void(float)> callback) {
    floatListeners.push_back({owner, option, std::move(callback)});
}

void Options::addIntListener(Owner owner, const Option* option, std::function<void(int32_t)> callback) {
    intListeners.push_back({owner, option, std::move(callback)});
}

void Options::addNameListener(Owner owner, std::function<void(const std::string&)> callback) {
    nameListeners.push_back({owner, &Option::name, std::move(callback)});
}

void Options::removeListeners(Owner owner) {
    const auto byOwner = [owner](const auto& listener) { return listener.owner == owner; };
    std::erase_if(boolListeners, byOwner);
    std::erase_if(floatListeners, byOwner);
    std::erase_if(intListeners, byOwner);
    std::erase_if(nameListeners, byOwner);
}

void Options::addNameModifyCondition(Owner owner, std::function<bool()> condition) {
    conditions.push_back({owner, &Option::name, std::move(condition)});
}

bool Options::canModify(const Option* option) const {
    return std::none_of(conditions.begin(), conditions.end(),
                        [option](const Condition& c) { return c.option == option && !c.condition(); });
}
