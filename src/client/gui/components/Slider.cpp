/*
 * Keeps a thumb position from 0 to 1 and turns it into an option's value. Pointer drags and stick
 * reports move `fraction`; applyValue then scales it to a float, or stores the integer that
 * _snapToStep picked. A stepped slider holds its choice as stepIndex, currentValue and fraction
 * together, and _snapToStep brings the three into line. During a drag the fraction runs free of
 * the other two until the release.
 */
#include "client/gui/components/Slider.h"

#include "client/KubrinClient.h"
#include "client/gui/screens/Screen.h"
#include "client/gui/screens/ScreenInputState.h"
#include "client/renderer/texture/TextureManager.h"

#include <algorithm>
#include <cmath>

namespace {

// With the stick held at 1.0 the speed grows by 0.17 a report and meets the 1.8 limit on the
// eleventh; from then on the thumb moves 0.04 * 1.8 = 0.072 of the track per report.
constexpr float kStickGain = 0.17f;
constexpr float kStickSpeedLimit = 1.8f;
constexpr float kStickStep = 0.04f;

bool isSteppedOption(const Options::Option* option) {
    return option == &Options::Option::difficulty || option == &Options::Option::renderDistance ||
           option == &Options::Option::keyboardLayout;
}

Color grey(int level) {
    const float v = static_cast<float>(level) / 255.0f;
    return {v, v, v, 1.0f};
}

} // namespace

Slider::Slider(KubrinClient& client, const Options::Option* option, float minimum, float maximum)
    : GuiElement(true, 0, 0, 24, 24), kind(FloatKind), minimum(minimum), maximum(maximum), option(option) {
    // Equal bounds would divide by zero, so the thumb then stays at 0. From 30 to 110, a value of
    // 70 gives 0.5.
    if (option != nullptr && maximum != minimum) {
        fraction = (client.getOptions().getFloatValue(option) - minimum) / (maximum - minimum);
    }
}

Slider::Slider(KubrinClient& client, const Options::Option* option, const std::vector<int32_t>& values)
    : GuiElement(true, 0, 0, 24, 24), kind(SteppedKind), values(values),
      stepCount(static_cast<int32_t>(values.size())), minimum(0.0f), maximum(1.0f), option(option) {
    currentValue = isSteppedOption(option) ? client.getOptions().getIntValue(option) : 0;
    const auto found = std::find(values.begin(), values.end(), currentValue);
    // A value missing from the list shows at step 0, while currentValue keeps it until the next
    // snap.
    stepIndex = found != values.end() ? static_cast<int32_t>(found - values.begin()) : 0;
    fraction = _stepFraction(stepIndex);
}

float Slider::_stepFraction(int32_t index) const {
    // A list of fewer than two values has one position.
    return stepCount > 1 ? static_cast<float>(index) / static_cast<float>(stepCount - 1) : 0.0f;
}

void Slider::_snapToStep() {
    const int32_t n = stepCount - 1;
    // An empty list makes n -1, and std::clamp is undefined when its upper bound is below its
    // lower one.
    if (n < 1) {
        stepIndex = 0;
        currentValue = values.empty() ? 0 : values.front();
        fraction = 0.0f;
        return;
    }
    // Rounds to the nearest step: with four values n is 3, so a fraction of 0.4 gives floor(1.7) =
    // 1, and the thumb settles at 1/3.
    const auto index = static_cast<int32_t>(std::floor(static_cast<float>(n) * fraction + 0.5f));
    stepIndex = std::clamp(index, 0, n);
    currentValue = values[static_cast<size_t>(stepIndex)];
    fraction = _stepFraction(stepIndex);
}

void Slider::_followPointer(KubrinClient& client) {
    auto* screen = dynamic_cast<Screen*>(client.getScreen());
    if (screen == nullptr || width <= 0) {
        return;
    }
    int32_t px = ScreenInputState::pointerX;
    int32_t py = ScreenInputState::pointerY;
    screen->toGuiCoordinates(px, py);
    // With x 20 and width 100, a pointer at 45 gives 0.25; one beyond either end holds the thumb
    // at that end.
    fraction = std::clamp(static_cast<float>(px - x) / static_cast<float>(width), 0.0f, 1.0f);
}

void Slider::tick(KubrinClient& client) {
    // The stick takes precedence: while it steers a highlighted slider, a drag is not applied
    // here.
    if (highlighted && isGamePadMode(client)) {
        const int32_t stick =
            std::fabs(ScreenInputState::stick1X) >= std::fabs(ScreenInputState::stick2X) ? 1 : 2;
        handleStick(client, stick);
        return;
    }
    if (dragging) {
        _followPointer(client);
        applyValue(client);
    }
}

void Slider::handleStick(KubrinClient& client, int32_t stick) {
    const int32_t direction = ScreenInputState::getStickDirection(stick);
    if (direction != 3 && direction != 4) {
        lastDirection = direction;
        return;
    }
    if (kind == SteppedKind) {
        // One push moves one step; the stick must leave this direction before it can step the same
        // way again.
        if (direction != lastDirection) {
            stepIndex = std::clamp(stepIndex + (direction == 3 ? -1 : 1), 0, std::max(stepCount - 1, 0));
            fraction = _stepFraction(stepIndex);
            _snapToStep();
        }
    } else {
        const float deflection = stick == 1 ? ScreenInputState::stick1X : ScreenInputState::stick2X;
        if (direction != lastDirection) {
            // A new push or a reversal starts from rest instead of first working off the old
            // speed.
            stickSpeed = 0.0f;
        }
        stickSpeed = std::clamp(stickSpeed + kStickGain * deflection, -kStickSpeedLimit, kStickSpeedLimit);
        fraction = std::clamp(fraction + kStickStep * stickSpeed, 0.0f, 1.0f);
    }
    applyValue(client);
    lastDirection = direction;
}

void Slider::pointerPressed(KubrinClient& /*client*/, int32_t px, int32_t py) {
    if (pointInside(px, py)) {
        dragging = true;
    }
}

void Slider::pointerReleased(KubrinClient& client, int32_t /*px*/, int32_t /*py*/) {
    if (!dragging) {
        return;
    }
    dragging = false;
    // A float slider has been stored by tick during the drag. A stepped one takes its new value
    // only here, so passing over steps does not store them.
    if (kind == SteppedKind) {
        _snapToStep();
        applyValue(client);
    }
}

void Slider::applyValue(KubrinClient& client) {
    if (option == nullptr) {
        return;
    }
    Options& options = client.getOptions();
    if (kind == SteppedKind) {
        const int32_t stored = isSteppedOption(option) ? options.getIntValue(option) : 0;
        if (stored != currentValue) {
            options.setInt(option, currentValue);
        }
        return;
    }
    const float value = (maximum - minimum) * fraction + minimum;
    if (value != options.getFloatValue(option)) {
        options.setFloat(option, value);
    }
}

void Slider::render(KubrinClient& client, int32_t /*pointerX*/, int32_t /*pointerY*/) {
    if (dragging) {
        _followPointer(client);
    }
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    fill(f(x + 5), f(y + 7), f(x + width - 5), f(y + 10), grey(112));
    const int32_t length = width - 10;
    if (kind == SteppedKind && stepCount > 1) {
        // Whole units: a length of 100 with four values puts the marks 33 apart.
        const int32_t step = length / (stepCount - 1);
        for (int32_t i = 0; i < stepCount; ++i) {
            fill(f(x + 4 + i * step), f(y + 5), f(x + 8 + i * step), f(y + 12), grey(144));
        }
    }
    if (highlighted && isGamePadMode(client)) {
        drawFocusFrame();
    }
    client.getTextures()->bindTexture("gui/touchgui.png", 0);
    blit(x + static_cast<int32_t>(static_cast<float>(length) * fraction), y, 225, 125, 11, 17, 11, 17);
}
