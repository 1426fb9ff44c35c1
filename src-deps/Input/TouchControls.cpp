/*
 * Runs the on-screen touch controls. Each frame the set hands one shared pointer list to its
 * controls in the order they were added, and a control may mark a pointer taken to hide it from
 * those after it. What they detect goes to the shared event queue as button, look or pointer
 * location events. Areas, points, texts and enabled states come from callbacks asked anew on use,
 * so the layout can change between frames. Controls keep their own state from frame to frame, so
 * button events are queued on changes, not on every frame.
 */
#include "Input/TouchControls.h"

#include "Core/Debug/Log.h"
#include "Core/Timing/Timing.h"
#include "Input/BindingFactory.h"
#include "Input/ButtonIdRegistry.h"
#include "Input/InputMapping.h"
#include "Input/InputRenderContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Clamps to the 16-bit range and drops the fraction: 40000 gives 32767 and -5.7 gives -5. The
// range is checked first because converting a float that does not fit is undefined.
int16_t toPointerCoordinate(float value) {
    // Written as a negation so that NaN, for which every ordering comparison is false, enters here
    // too and becomes 0.
    if (!(value > -32768.0f)) {
        return value != value ? int16_t{0} : int16_t{-32768};
    }
    if (value >= 32767.0f) {
        return 32767;
    }
    return static_cast<int16_t>(value);
}

} // namespace

TouchGlyphButtonControl::TouchGlyphButtonControl(InputEventQueue& queue, std::function<RectangleArea()> area,
                                                 int32_t width, int32_t height, std::function<bool()> enabled,
                                                 int16_t buttonId, const TouchGlyphButtonBinding& binding)
    : TouchControl(queue, std::move(area), width, height), enabled(std::move(enabled)), buttonId(buttonId),
      pressedColor(binding.pressedColor), normalColor(binding.normalColor), u(binding.u), v(binding.v),
      glyphWidth(binding.width), glyphHeight(binding.height), passThrough(binding.passThrough),
      phaseMask(binding.phaseMask) {}

// Works out the pressed state anew from this frame's pointers and queues an event only when it
// differs from the previous one.
void TouchGlyphButtonControl::handlePointers(std::vector<TouchPointer>& pointers) {
    if (!enabled()) {
        return;
    }
    const uint8_t old = pressed;
    pressed = 0;
    const RectangleArea rect = area();
    for (TouchPointer& pointer : pointers) {
        if (!rect.contains(pointer.x, pointer.y)) {
            continue;
        }
        const int32_t phase = pointer.held ? kPhaseHeld : kPhaseNew;
        // With phaseMask 2 only a touch that begins inside counts, so the button goes up again on
        // the next frame even if the finger rests. With 3 it stays down, and a finger sliding in
        // presses it too.
        if ((phase & phaseMask) != 0 && pointer.state == TouchPointer::kFree) {
            pressed = 1;
        }
        // Reached even when the phase did not match, so without passThrough the button hides every
        // pointer over it from later controls, pressed or not.
        if (!passThrough) {
            pointer.state = TouchPointer::kTaken;
        }
    }
    if (pressed != old) {
        queue.push_back(InputEvent::makeButton(buttonId, pressed == 1));
    }
}

void TouchGlyphButtonControl::_renderOver(InputRenderContext& context, const RectangleArea& over) {
    // A glyph width of 0 gives an invisible button that still handles pointers.
    if (!enabled() || glyphWidth == 0) {
        return;
    }
    context.setColor(pressed == 1 ? pressedColor : normalColor);
    context.drawGlyph(over, u, v, glyphWidth, glyphHeight);
}

void TouchGlyphButtonControl::render(InputRenderContext& context) {
    _renderOver(context, area());
}

// Leaves pressed at 1, so a second call would queue another up event; clear calls it once, just
// before destroying the control.
void TouchGlyphButtonControl::release() {
    if (pressed == 1) {
        queue.push_back(InputEvent::makeButton(buttonId, false));
    }
}

namespace {

TouchGlyphButtonBinding asGlyph(const TouchTextButtonBinding& binding) {
    TouchGlyphButtonBinding glyph;
    glyph.pressedColor = binding.pressedColor;
    glyph.normalColor = binding.normalColor;
    glyph.u = binding.u;
    glyph.v = binding.v;
    glyph.width = binding.width;
    glyph.height = binding.height;
    glyph.passThrough = binding.passThrough;
    glyph.phaseMask = binding.phaseMask;
    return glyph;
}

} // namespace

TouchTextButtonControl::TouchTextButtonControl(InputEventQueue& queue, int32_t width, int32_t height,
                                               std::function<bool()> enabled, int16_t buttonId,
                                               const TouchTextButtonBinding& binding,
                                               std::function<ScreenPoint()> point,
                                               std::function<std::string()> text)
    : TouchGlyphButtonControl(queue, {}, width, height, std::move(enabled), buttonId, asGlyph(binding)),
      point(std::move(point)), text(std::move(text)) {
    // The base was built with an empty area function because the rectangle belongs to this object.
    // Capturing this is possible since controls cannot be copied or moved.
    area = [this] { return measuredArea; };
}

void TouchTextButtonControl::render(InputRenderContext& context) {
    std::string shown = text ? text() : std::string();
    const ScreenPoint at = point();
    // Text is measured again only when it or its point changed. The measured flag forces the first
    // pass, as an empty text at (0, 0) would equal the initial values. This runs for a disabled
    // button too, so its area is current once it is enabled.
    if (!measured || shown != lastText || !(at == lastPoint)) {
        measured = true;
        lastText = shown;
        lastPoint = at;
        measuredArea = context.measureText(at, shown);
    }
    _renderOver(context, measuredArea);
    if (enabled()) {
        context.setColor(Color(1.0f, 1.0f, 1.0f, 0.8f));
        context.drawText(measuredArea, shown);
    }
}

// Reads the pointers without taking them, so later controls still see them. When several free
// touches are inside, the last in the list gives the location.
void TouchGuiPassthroughControl::handlePointers(std::vector<TouchPointer>& pointers) {
    const uint8_t old = pressed;
    pressed = 0;
    const RectangleArea rect = area();
    int16_t x = 0;
    int16_t y = 0;
    for (const TouchPointer& pointer : pointers) {
        if (pointer.state == TouchPointer::kFree && rect.contains(pointer.x, pointer.y)) {
            pressed = 1;
            x = toPointerCoordinate(pointer.x);
            y = toPointerCoordinate(pointer.y);
        }
    }
    if (pressed == 1) {
        // Sent on every touched frame and ahead of the button, so a press is handled at the new
        // position.
        queue.push_back(InputEvent::makePointerLocation(InputMode::Touch, x, y));
    }
    // The first call only replaces kUnknown. A finger already resting inside then sends locations
    // but no down event, and later just the up.
    if (pressed != old && old != kUnknown) {
        queue.push_back(InputEvent::makeButton(buttonId, pressed == 1));
    }
}

TouchTurnInteractControl::TouchTurnInteractControl(InputEventQueue& queue,
                                                   std::function<RectangleArea()> area, int32_t width,
                                                   int32_t height, int16_t turnId, int16_t tapId,
                                                   int16_t holdId, float sensitivity, TouchClock clock)
    : TouchControl(queue, std::move(area), width, height), turnId(turnId), tapId(tapId), holdId(holdId),
      sensitivityFactor((sensitivity - 0.5f) * 0.2f + 1.0f), clock(clock) {}

double TouchTurnInteractControl::_now() const {
    return clock != nullptr ? clock() : Timing::getTimeS();
}

// The path travelled as a fraction of the screen width. move counts each pixel fourfold, so at
// width 1000 and factor 1 a drag of 12.5 pixels gives 50 / 1000 = 0.05, the threshold.
float TouchTurnInteractControl::_delta() const {
    return movedDistance / static_cast<float>(std::max(width, 1)) * sensitivityFactor;
}

// Does not look at held, so a finger that slides into the area can also start a gesture.
int32_t TouchTurnInteractControl::findNewPointer(std::vector<TouchPointer>& pointers) {
    const RectangleArea rect = area();
    for (TouchPointer& pointer : pointers) {
        if (pointer.state == TouchPointer::kFree && rect.contains(pointer.x, pointer.y)) {
            pointer.state = TouchPointer::kTaken;
            lastX = pointer.x;
            lastY = pointer.y;
            return pointer.id;
        }
    }
    return -1;
}

const TouchPointer* TouchTurnInteractControl::trackPointer(const std::vector<TouchPointer>& pointers) {
    const RectangleArea rect = area();
    for (const TouchPointer& pointer : pointers) {
        // A touch that left the area or was taken by an earlier control counts as lost, like a
        // lifted finger. The pointer must be free again after findNewPointer took it, so the list
        // needs fresh states each frame.
        if (pointer.id == trackedId && pointer.state == TouchPointer::kFree &&
            rect.contains(pointer.x, pointer.y)) {
            return &pointer;
        }
    }
    trackedId = -1;
    return nullptr;
}

// Takes one step of the gesture per frame. From Deciding, movement leads to Turning, resting to
// Holding, a quick loss of the touch to Tapped and a late one back to Idle.
void TouchTurnInteractControl::handlePointers(std::vector<TouchPointer>& pointers) {
    switch (state) {
    case Idle: {
        const int32_t found = findNewPointer(pointers);
        if (found >= 0) {
            trackedId = found;
            setState(Deciding);
        }
        break;
    }
    case Deciding: {
        const TouchPointer* pointer = trackPointer(pointers);
        const double elapsed = _now() - startTime;
        if (pointer != nullptr) {
            move(pointer->x, pointer->y);
            if (Log::isEnabled()) {
                char line[64];
                std::snprintf(line, sizeof(line), "Move Delta: %f", static_cast<double>(_delta()));
                Log::write(line, "touch");
            }
            // Movement is tested before time, so a finger that has moved far enough turns the view
            // even after the hold time.
            if (_delta() >= kMoveThreshold) {
                setState(Turning);
            } else if (_now() - startTime >= kHoldTimeS) {
                setState(Holding);
            }
        } else if (_delta() <= kMoveThreshold && elapsed >= 0.0 && elapsed < kTapTimeS) {
            setState(Tapped);
        } else {
            setState(Idle);
        }
        break;
    }
    case Turning: {
        const TouchPointer* pointer = trackPointer(pointers);
        if (pointer != nullptr) {
            move(pointer->x, pointer->y);
        } else {
            setState(Idle);
        }
        break;
    }
    case Holding: {
        const TouchPointer* pointer = trackPointer(pointers);
        if (pointer != nullptr) {
            move(pointer->x, pointer->y);
            if (_delta() >= kMoveThreshold) {
                // The holding flag stays set, so the hold button remains down during the drag
                // until Idle releases it.
                setState(Turning);
            }
        } else {
            setState(Idle);
        }
        break;
    }
    // Lasts one call, which only returns to Idle; a new touch is picked up on the call after it.
    case Tapped: setState(Idle); break;
    }
}

// Queues the events that belong to entering a state. The turn button is down from Deciding until
// Idle, so a tap sends turn down, tap down, tap up and, a frame later, turn up.
void TouchTurnInteractControl::setState(State next) {
    switch (next) {
    case Idle:
        queue.push_back(InputEvent::makeButton(turnId, false));
        movedDistance = 0.0f;
        trackedId = -1;
        if (holding) {
            queue.push_back(InputEvent::makeButton(holdId, false));
            holding = false;
        }
        break;
    case Deciding:
        queue.push_back(InputEvent::makeButton(turnId, true));
        startTime = _now();
        movedDistance = 0.0f;
        break;
    case Turning: break;
    case Holding:
        queue.push_back(InputEvent::makeButton(holdId, true));
        holding = true;
        break;
    case Tapped:
        queue.push_back(InputEvent::makeButton(tapId, true));
        queue.push_back(InputEvent::makeButton(tapId, false));
        break;
    }
    state = next;
}

// Also runs while Deciding, so the view follows the finger before the gesture is settled.
void TouchTurnInteractControl::move(float x, float y) {
    const float dx = kTurnScale * (x - lastX);
    const float dy = kTurnScale * (y - lastY);
    const float d = std::sqrt(dx * dx + dy * dy);
    // A scaled step above 200, more than 50 pixels in one frame, does not count towards the
    // threshold but still turns the view.
    if (!(d > kJumpDistance)) {
        movedDistance += d;
    }
    if (dx != 0.0f || dy != 0.0f) {
        const auto w = static_cast<float>(std::max(width, 1));
        // Screen y grows downwards, so dy is negated to make upward movement positive.
        queue.push_back(InputEvent::makeDirection(kDirectionLook, dx / w, -dy / w));
    }
    lastX = x;
    lastY = y;
}

void TouchControlSet::clear() {
    for (const auto& control : controls) {
        control->release();
    }
    controls.clear();
    // Pointed into the list just emptied, so it must not keep its value.
    turnInteract = nullptr;
}

void TouchControlSet::addGlyphButton(const TouchGlyphButtonBinding& binding) {
    controls.push_back(std::make_unique<TouchGlyphButtonControl>(
        queue, bindings.getAreaBinding(binding.areaBinding), width, height,
        bindings.getBoolBinding(binding.enabledBinding), registry.getButtonId(binding.buttonName), binding));
}

void TouchControlSet::addTextButton(const TouchTextButtonBinding& binding) {
    controls.push_back(std::make_unique<TouchTextButtonControl>(
        queue, width, height, bindings.getBoolBinding(binding.enabledBinding),
        registry.getButtonId(binding.buttonName), binding, bindings.getPointBinding(binding.pointBinding),
        bindings.getStringBinding(binding.textBinding)));
}

void TouchControlSet::addGuiPassthrough(const std::string& areaBinding, const std::string& buttonName) {
    controls.push_back(std::make_unique<TouchGuiPassthroughControl>(
        queue, bindings.getAreaBinding(areaBinding), width, height, registry.getButtonId(buttonName)));
}

// The clock is handed over here, so setClock only affects controls added afterwards.
void TouchControlSet::addTurnInteract(const TouchTurnInteractBinding& binding) {
    auto control = std::make_unique<TouchTurnInteractControl>(
        queue, bindings.getAreaBinding(binding.areaBinding), width, height,
        registry.getButtonId(binding.turnButton), registry.getButtonId(binding.tapButton),
        registry.getButtonId(binding.holdButton), binding.sensitivity, clock);
    // Fetched before the move below, which leaves the local pointer null.
    turnInteract = control.get();
    controls.push_back(std::move(control));
}

void TouchControlSet::handlePointers() {
    for (const auto& control : controls) {
        control->handlePointers(pointers);
    }
}

void TouchControlSet::render(InputRenderContext& context) {
    for (const auto& control : controls) {
        control->render(context);
    }
}

void TouchControlSet::setScreenSize(int32_t w, int32_t h) {
    // Stored as well as passed on, so controls added later start with the current size.
    width = w;
    height = h;
    for (const auto& control : controls) {
        control->setScreenSize(w, h);
    }
}
