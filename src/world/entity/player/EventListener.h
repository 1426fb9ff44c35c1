#pragma once

namespace Social::Telemetry {

class TelemetryEvent;

// Where the event manager hands its queued events. Called with the
// manager's lock held: a listener must not record events.
class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual void onEvent(const TelemetryEvent& event) = 0;
};

} // namespace Social::Telemetry
