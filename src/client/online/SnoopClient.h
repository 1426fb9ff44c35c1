#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AppPlatform;
class HTTPRequest;
class SnoopBundleStore;

// The usage-report client: each posted report becomes one line of JSON in a
// numbered bundle file under the report folder, and the stored bundles are
// posted to the report endpoint, one every two minutes while the device has
// a network that is not mobile broadband. All disk and network work runs on
// the usage-report worker; reports older than 30 days are dropped when a
// bundle is sent. Without an endpoint (the report host is a setting) the
// bundles stay on disk, at most the store's limit of them.
//
// postEvent, update and the destructor on the frame thread.
class SnoopClient {
public:
    using Properties = std::vector<std::pair<std::string, std::string>>;
    struct Event {
        std::string name;
        Properties properties;
    };
    // Posted reports the client keeps in memory, newest last.
    static constexpr size_t kLimit = 256;
    static constexpr double kUploadInterval = 120.0;
    static constexpr uint64_t kMaxReportAgeS = 2592000;
    static constexpr const char* kEndpointPath = "/snoop/zkvo";

    SnoopClient();
    virtual ~SnoopClient();
    SnoopClient(const SnoopClient&) = delete;
    SnoopClient& operator=(const SnoopClient&) = delete;

    // Starts the store in `folder` (which exists) with the texts given to
    // the client; `endpoint` is the report URL, empty for none. The first
    // upload comes about 10 seconds later.
    // `clock` gives seconds (the process clock when empty).
    void open(AppPlatform* platform, std::string endpoint, std::function<double()> clock = {});

    // Every 120 s on a network: uploads the oldest bundle.
    virtual void update();
    virtual void postEvent(const std::string& name, const Properties& properties);
    // The game id: made from the platform's new GUID on first use (empty
    // without a platform).
    const std::string& getSessionId(AppPlatform* platform);
    // The next game gets a new id.
    void resetSessionId() { sessionId.clear(); }

    // The report line of an event posted at `eventTime` (seconds since
    // 1970): the compact JSON object with the fixed members and one member
    // per property, ending in "\n". Numbers and flags among the properties
    // are written as such.
    std::string makeReportLine(const std::string& name, const Properties& properties,
                               uint64_t eventTime) const;
    // The body that posts a bundle: its lines still younger than 30 days at
    // `now`, each with "deviceId" added; lines that do not parse are left out.
    static std::string makeUploadText(std::istream& bundle, const std::string& deviceId, uint64_t now);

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
    struct Shared;
    // Runs on the usage-report worker (inline without a worker pool).
    void _queue(std::function<void()> task);
    static void _upload(Shared& shared);

    std::string sessionId;
    AppPlatform* platform = nullptr;
    std::function<double()> clock;
    double lastUpload = 0.0;
    // Held by every queued task too, so that a task outliving the client
    // still finds its store.
    std::shared_ptr<Shared> shared;
};
