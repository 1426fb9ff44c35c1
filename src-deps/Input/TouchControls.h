#pragma once

#include "Core/Math/Color.h"
#include "Input/InputEvent.h"
#include "Input/RectangleArea.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BindingFactory;
class ButtonIdRegistry;
class InputRenderContext;
struct TouchGlyphButtonBinding;
struct TouchTextButtonBinding;
struct TouchTurnInteractBinding;

// Seconds from a monotonic clock; null means Timing::getTimeS.
using TouchClock = double (*)();

// One touch as the controls see it in one frame.
struct TouchPointer {
    static constexpr int32_t kFree = 1;
    static constexpr int32_t kTaken = 0;

    int32_t id = 0;    // the touch slot
    bool held = false; // already down before this frame
    float x = 0.0f;    // screen pixels
    float y = 0.0f;
    // Taken pointers are hidden from the controls after the one that took
    // them.
    int32_t state = kFree;
};

// An on-screen control: it reads its rectangle from a binding every frame and
// reports what happens as events on the input handler's queue.
class TouchControl {
public:
    TouchControl(InputEventQueue& queue, std::function<RectangleArea()> area, int32_t width, int32_t height)
        : queue(queue), area(std::move(area)), width(width), height(height) {}
    virtual ~TouchControl() = default;
    TouchControl(const TouchControl&) = delete;
    TouchControl& operator=(const TouchControl&) = delete;

    virtual void render(InputRenderContext& context) { (void)context; }
    virtual void handlePointers(std::vector<TouchPointer>& pointers) { (void)pointers; }
    // Queues the up event of a button the control holds down.
    virtual void release() {}

    void setScreenSize(int32_t w, int32_t h) {
        width = w;
        height = h;
    }

protected:
    InputEventQueue& queue;
    std::function<RectangleArea()> area;
    int32_t width;
    int32_t height;
};

// A button drawn from a glyph; down while a pointer of a matching phase is
// inside its area.
class TouchGlyphButtonControl : public TouchControl {
public:
    TouchGlyphButtonControl(InputEventQueue& queue, std::function<RectangleArea()> area, int32_t width,
                            int32_t height, std::function<bool()> enabled, int16_t buttonId,
                            const TouchGlyphButtonBinding& binding);

    void render(InputRenderContext& context) override;
    // Disabled: nothing happens and the pressed state stays.
    void handlePointers(std::vector<TouchPointer>& pointers) override;
    void release() override;

    bool isPressed() const { return pressed == 1; }

protected:
    // Pointers already down press it with bit 1, new ones with bit 2.
    static constexpr int32_t kPhaseHeld = 1;
    static constexpr int32_t kPhaseNew = 2;

    void _renderOver(InputRenderContext& context, const RectangleArea& over);

    std::function<bool()> enabled;
    int16_t buttonId;
    uint8_t pressed = 0;
    Color pressedColor;
    Color normalColor;
    int32_t u = 0;
    int32_t v = 0;
    int32_t glyphWidth = 0;
    int32_t glyphHeight = 0;
    bool passThrough = false;
    int32_t phaseMask = 0;
};

// A glyph button sized around a bound point to fit a bound text; its area is
// the rectangle measured at the last drawing (empty before the first).
class TouchTextButtonControl : public TouchGlyphButtonControl {
public:
    TouchTextButtonControl(InputEventQueue& queue, int32_t width, int32_t height,
                           std::function<bool()> enabled, int16_t buttonId,
                           const TouchTextButtonBinding& binding, std::function<ScreenPoint()> point,
                           std::function<std::string()> text);

    void render(InputRenderContext& context) override;

private:
    std::function<ScreenPoint()> point;
    std::function<std::string()> text;
    std::string lastText;
    ScreenPoint lastPoint;
    bool measured = false;
    RectangleArea measuredArea;
};

// Turns any touch inside its area into a pointer location for the menus, and
// holds its button down while one is.
class TouchGuiPassthroughControl : public TouchControl {
public:
    TouchGuiPassthroughControl(InputEventQueue& queue, std::function<RectangleArea()> area, int32_t width,
                               int32_t height, int16_t buttonId)
        : TouchControl(queue, std::move(area), width, height), buttonId(buttonId) {}

    void handlePointers(std::vector<TouchPointer>& pointers) override;

private:
    static constexpr uint8_t kUnknown = 2;

    uint8_t pressed = kUnknown;
    int16_t buttonId;
};

// The large area where dragging turns the view, a short tap sends the tap
// button and resting the finger holds the hold button.
class TouchTurnInteractControl : public TouchControl {
public:
    enum State : int32_t {
        Idle = 0,
        Deciding = 1,
        Turning = 2,
        Holding = 3,
        Tapped = 4,
    };

    TouchTurnInteractControl(InputEventQueue& queue, std::function<RectangleArea()> area, int32_t width,
                             int32_t height, int16_t turnId, int16_t tapId, int16_t holdId, float sensitivity,
                             TouchClock clock);

    void handlePointers(std::vector<TouchPointer>& pointers) override;

    State getState() const { return state; }

private:
    static constexpr float kTurnScale = 4.0f;
    static constexpr float kMoveThreshold = 0.05f;
    static constexpr double kTapTimeS = 0.25;
    static constexpr double kHoldTimeS = 0.4;
    static constexpr float kJumpDistance = 200.0f;

    double _now() const;
    // The first free pointer inside the area, taken; -1 when there is none.
    int32_t findNewPointer(std::vector<TouchPointer>& pointers);
    // The tracked pointer, free and inside the area; null (and the tracked
    // id -1) when it is lost.
    const TouchPointer* trackPointer(const std::vector<TouchPointer>& pointers);
    void setState(State next);
    void move(float x, float y);
    float _delta() const;

    int16_t turnId;
    int16_t tapId;
    int16_t holdId;
    float sensitivityFactor;
    TouchClock clock;
    State state = Idle;
    int32_t trackedId = -1;
    double startTime = 0.0;
    float movedDistance = 0.0f;
    bool holding = false;
    float lastX = 0.0f;
    float lastY = 0.0f;
};

// The touch mapper's controls, rebuilt from each mapping, in the order they
// handle pointers and draw: glyph buttons, text buttons, pass-through
// controls, the turn/interact control last.
class TouchControlSet {
public:
    // All three must outlive the set.
    TouchControlSet(InputEventQueue& queue, BindingFactory& bindings, const ButtonIdRegistry& registry)
        : queue(queue), bindings(bindings), registry(registry) {}

    // Releases every held button, then destroys every control.
    void clear();
    void addGlyphButton(const TouchGlyphButtonBinding& binding);
    void addTextButton(const TouchTextButtonBinding& binding);
    void addGuiPassthrough(const std::string& areaBinding, const std::string& buttonName);
    void addTurnInteract(const TouchTurnInteractBinding& binding);

    // Every control in order handles the frame's pointers.
    void handlePointers();
    void render(InputRenderContext& context);
    void setScreenSize(int32_t width, int32_t height);
    void setClock(TouchClock value) { clock = value; }

    std::vector<TouchPointer>& getPointers() { return pointers; }
    size_t getControlCount() const { return controls.size(); }
    TouchControl& getControl(size_t index) { return *controls[index]; }
    TouchTurnInteractControl* getTurnInteract() { return turnInteract; }

private:
    InputEventQueue& queue;
    BindingFactory& bindings;
    const ButtonIdRegistry& registry;
    std::vector<TouchPointer> pointers;
    std::vector<std::unique_ptr<TouchControl>> controls;
    TouchTurnInteractControl* turnInteract = nullptr;
    int32_t width = -1;
    int32_t height = -1;
    TouchClock clock = nullptr;
};
