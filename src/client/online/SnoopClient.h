#pragma once

#include <string>
#include <utility>
#include <vector>

// The usage-report client.
//
// Stand-in until the platform's online services exist: reporting is off, so
// nothing is queued or sent.
//
// Frame thread only.
class SnoopClient {
public:
    using Properties = std::vector<std::pair<std::string, std::string>>;

    virtual ~SnoopClient() = default;

    // Every 120 s on a network: uploads the queued events.
    virtual void update() {}
    virtual void postEvent(const std::string& name, const Properties& properties) {
        (void)name;
        (void)properties;
    }
};
