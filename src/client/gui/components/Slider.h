#pragma once

#include "client/Options.h"
#include "client/gui/GuiElement.h"

#include <cstdint>
#include <vector>

// Edits a float option continuously or an integer option by steps, with
// the pointer (a press inside starts dragging the thumb) or, highlighted in
// GamePad mode, with the stick whose x deflection is larger. The option and
// its listeners hear only real changes.
class Slider : public GuiElement {
public:
    enum Kind : int32_t {
        FloatKind = 0,
        SteppedKind = 1,
    };

    // From minimum to maximum; the thumb starts at the option's value.
    Slider(KubrinClient& client, const Options::Option* option, float minimum, float maximum);
    // Over the values in order; the thumb starts at the option's value (the
    // first entry when the list lacks it).
    Slider(KubrinClient& client, const Options::Option* option, const std::vector<int32_t>& values);

    void tick(KubrinClient& client) override;
    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    void pointerPressed(KubrinClient& client, int32_t px, int32_t py) override;
    void pointerReleased(KubrinClient& client, int32_t px, int32_t py) override;

    // Stores the slider's value in its option when it differs.
    virtual void applyValue(KubrinClient& client);
    // One stick report: left and right move the thumb.
    void handleStick(KubrinClient& client, int32_t stick);

    Kind getKind() const { return kind; }
    float getFraction() const { return fraction; }
    int32_t getCurrentValue() const { return currentValue; }
    int32_t getStepIndex() const { return stepIndex; }
    float getStickSpeed() const { return stickSpeed; }
    bool isDragging() const { return dragging; }

private:
    void _snapToStep();
    // Every tick and render of a drag: the thumb under the pointer.
    void _followPointer(KubrinClient& client);
    // The fraction of step i.
    float _stepFraction(int32_t index) const;

    Kind kind;
    std::vector<int32_t> values;
    bool dragging = false;
    float fraction = 0.0f;
    int32_t currentValue = 0;
    int32_t stepIndex = 0;
    int32_t stepCount = 0;
    float minimum;
    float maximum;
    float stickSpeed = 0.0f;
    const Options::Option* option;
    int32_t lastDirection = 0;
};
