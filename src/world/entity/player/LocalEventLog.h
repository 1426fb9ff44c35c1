#pragma once

#include "world/entity/player/EventListener.h"

#include <functional>

namespace Social::Telemetry {

// The offline listener: keeps each event it is handed in
// TelemetryEvents::localLog() while someone is signed in, and drops it
// otherwise. Nothing is sent.
class LocalEventLog : public IEventListener {
public:
    // `signedIn` tells whether a user is signed in now.
    explicit LocalEventLog(std::function<bool()> signedIn);

    void onEvent(const TelemetryEvent& event) override;

private:
    std::function<bool()> signedIn;
};

} // namespace Social::Telemetry
