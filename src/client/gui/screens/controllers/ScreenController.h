#pragma once

#include <cstdint>
#include <string>

class PropertyBag;
struct UIEvent;

// A controller's answer to an event or a tick, telling the screen view
// what to do.
struct ScreenControllerResult {
    // Handled: no later event of the same dispatch goes to the controller.
    static constexpr int32_t kStop = 0;
    // Refresh the bindings and lay the tree out again.
    static constexpr int32_t kRelayout = 1;
    // Start a hold timer (unless noTimer), and as kRelayout.
    static constexpr int32_t kStartHold = 2;
    // To a hold-timer event: keep the timer with the new repeat interval.
    static constexpr int32_t kKeepHolding = 3;
    // To a button: drop every hold timer, and as kRelayout; to a hold-timer
    // event: drop that timer.
    static constexpr int32_t kStopHolding = 4;
    static constexpr int32_t kNothing = 5;

    int32_t code = kRelayout;
    int32_t noTimer = 1;
    // Seconds.
    float repeatInterval = 0.0f;
    float initialDelay = 0.0f;
};

// The logic of one data-driven screen, behind the interface its screen view
// and the data bindings call. The view owns its controller. The base
// consumes nothing: every event asks for a relayout without a timer, every
// tick for nothing, and bindings are left alone.
//
// User-interface thread only.
class ScreenController {
public:
    virtual ~ScreenController() = default;

    // Button and Hover events of controller-scoped mappings, input-mode
    // changes and hold-timer events.
    virtual ScreenControllerResult handleEvent(const UIEvent& event);
    // A result code.
    virtual int32_t tick();
    // Writes the value of a global binding into the bag under the property
    // name.
    virtual void bind(const std::string& bindingName, const std::string& propertyName, PropertyBag& bag);
    // The same for item `index` ("#collection_index") of a collection.
    virtual void bindCollection(const std::string& collectionName, int32_t index,
                                const std::string& bindingName, const std::string& propertyName,
                                PropertyBag& bag);
    // Once, at the view's first size.
    virtual void onOpen();
};
