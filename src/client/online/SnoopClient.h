#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

class AppPlatform;

// The usage-report client.
//
// Stand-in until the platform's online services exist: reports are kept
// here, in memory (the newest kLimit), and never sent.
//
// Frame thread only.
class SnoopClient {
public:
    using Properties = std::vector<std::pair<std::string, std::string>>;
    struct Event {
        std::string name;
        Properties properties;
    };
    static constexpr size_t kLimit = 256;

    virtual ~SnoopClient() = default;

    // Every 120 s on a network: uploads the queued events.
    virtual void update() {}
    virtual void postEvent(const std::string& name, const Properties& properties) {
        if (events.size() == kLimit) {
            events.pop_front();
        }
        events.push_back({name, properties});
    }
    // The game id: made from the platform's new GUID on first use (empty
    // without a platform).
    const std::string& getSessionId(AppPlatform* platform);
    // The next game gets a new id.
    void resetSessionId() { sessionId.clear(); }

    std::deque<Event> events;
    // What the start report gave it: the folder under the storage root,
    // the application tag, the product version, the device and the
    // reports' session.
    std::string folder;
    std::string applicationTag;
    std::string productVersion;
    std::string deviceId;
    std::string reportSessionId;

private:
    std::string sessionId;
};
