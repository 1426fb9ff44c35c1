/*
 * Turns posted events into lines of JSON, has a SnoopBundleStore write them to disk and posts the
 * stored bundles to an endpoint. postEvent and update do the quick part on the calling thread and
 * hand disk and network work to _queue. The queued tasks hold the Shared object by shared_ptr and
 * never touch the client itself. open has to come first: until then events are kept in memory only
 * and update does nothing.
 */
#include "client/online/SnoopClient.h"

#include "Core/Platform/AppPlatform.h"
#include "Core/Threading/BackgroundWorker.h"
#include "Core/Threading/WorkerPool.h"
#include "Core/Timing/Timing.h"
#include "client/online/HTTPRequest.h"
#include "client/online/SnoopBundleStore.h"

#include <json/json.h>

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <sstream>
#include <string_view>

// What the queued tasks work on. The two texts are set in open before a task can see them and are
// only read afterwards, so requestLock guards currentRequest alone.
struct SnoopClient::Shared {
    explicit Shared(std::string folder) : store(std::move(folder)) {}

    SnoopBundleStore store;
    std::string deviceId;
    std::string endpoint;
    // The upload in progress or last made; the destructor aborts it.
    std::mutex requestLock;
    std::shared_ptr<HTTPRequest> currentRequest;
};

namespace {

enum class Kind {
    Text,
    Unsigned,
    Integer,
    Flag
};

// The properties the reports carry as numbers or flags.
Kind _kindOf(std::string_view key) {
    if (key == "cpuCores" || key == "screenWidth" || key == "screenHeight" || key == "playTimeInSeconds") {
        return Kind::Unsigned;
    }
    if (key == "memorySize") {
        return Kind::Integer;
    }
    if (key == "isTablet" || key == "isModded" || key == "onWifi") {
        return Kind::Flag;
    }
    // An unlisted property stays a string, so "007" keeps its zeros.
    return Kind::Text;
}

// Text that is not a number becomes 0, and trailing characters are ignored: "12px" gives 12. A
// flag is true for exactly "true" or "1"; "TRUE" is false.
Json::Value _valueOf(std::string_view key, const std::string& text) {
    switch (_kindOf(key)) {
    case Kind::Unsigned:
        return Json::Value(static_cast<Json::UInt64>(std::strtoull(text.c_str(), nullptr, 10)));
    case Kind::Integer: return Json::Value(static_cast<Json::Int64>(std::strtoll(text.c_str(), nullptr, 10)));
    case Kind::Flag: return Json::Value(text == "true" || text == "1");
    case Kind::Text: break;
    }
    return Json::Value(text);
}

// The writer escapes line breaks inside strings, so the "\n" added here is the only one and a
// report stays on one line, as the getline in makeUploadText needs.
std::string _compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value) + "\n";
}

// "eventTime" as a 64-bit number: 0 when missing or not a number, a flag as
// 0 or 1, a real truncated to 32 bits.
int64_t _eventTime(const Json::Value& report) {
    const Json::Value& time = report["eventTime"];
    if (time.isBool()) {
        return time.asBool() ? 1 : 0;
    }
    // The integer tests precede isDouble, which accepts integers too and would turn those beyond
    // 32 bits into 0.
    if (time.isInt64()) {
        return time.asInt64();
    }
    if (time.isUInt64()) {
        return static_cast<int64_t>(time.asUInt64());
    }
    if (time.isDouble()) {
        const double seconds = time.asDouble();
        // The range is checked before the cast, which is undefined for values that do not fit:
        // 1700000000.5 gives 1700000000, 3000000000.5 gives 0.
        return seconds >= -2147483648.0 && seconds < 2147483648.0 ? static_cast<int32_t>(seconds) : 0;
    }
    return 0;
}

uint64_t _now() {
    return static_cast<uint64_t>(std::time(nullptr));
}

} // namespace

SnoopClient::SnoopClient() = default;

SnoopClient::~SnoopClient() {
    if (shared == nullptr) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(shared->requestLock);
        if (shared->currentRequest != nullptr) {
            shared->currentRequest->abort();
            shared->currentRequest.reset();
        }
    }
    // Every posted line reaches the disk.
    if (WorkerPool* pool = WorkerPool::instance()) {
        for (BackgroundWorker* worker : pool->getWorkers(WorkerRole::UsageReports)) {
            worker->sync();
        }
    }
    // The task owns a reference to the state, so the store can still be closed after the client is
    // gone.
    _queue([state = shared] { state->store.close(); });
}

// folder and deviceId are copied here, so they must be set before the call; productVersion and
// reportSessionId are read anew for each report.
void SnoopClient::open(AppPlatform* platform, std::string endpoint, std::function<double()> clock) {
    this->platform = platform;
    this->clock = clock ? std::move(clock) : std::function<double()>(&Timing::getTimeS);
    shared = std::make_shared<Shared>(folder);
    shared->deviceId = deviceId;
    shared->endpoint = std::move(endpoint);
    // Opened at clock 50, this gives 50 - 110 = -60, so update first passes its 120 s test just
    // after clock 60.
    lastUpload = this->clock() - (kUploadInterval - 10.0);
}

// Without a usage-report worker the task runs before this returns, so the caller then waits for
// the disk or the network.
void SnoopClient::_queue(std::function<void()> task) {
    WorkerPool* pool = WorkerPool::instance();
    if (pool == nullptr || pool->getWorkers(WorkerRole::UsageReports).empty()) {
        task();
        return;
    }
    pool->pickWorker(WorkerRole::UsageReports)
        .queue(
            [task = std::move(task)] {
                task();
                return true;
            },
            nullptr, 1);
}

std::string SnoopClient::makeReportLine(const std::string& name, const Properties& properties,
                                        uint64_t eventTime) const {
    Json::Value report(Json::objectValue);
    report["eventName"] = name;
    report["eventTime"] = static_cast<Json::UInt64>(eventTime);
    report["sessionId"] = reportSessionId;
    report["productVersion"] = productVersion;
    report["snooperVersion"] = 1;
    // Properties come last: one named like a fixed member replaces it, and of two with the same
    // name the later wins.
    for (const auto& [key, value] : properties) {
        report[key] = _valueOf(key, value);
    }
    return _compact(report);
}

void SnoopClient::postEvent(const std::string& name, const Properties& properties) {
    if (events.size() == kLimit) {
        events.pop_front();
    }
    events.push_back({name, properties});
    if (shared == nullptr) {
        return;
    }
    // The line is built here, on the caller's thread, so it carries the time of posting and the
    // worker reads none of the client's fields.
    _queue(
        [state = shared, line = makeReportLine(name, properties, _now())] { state->store.appendLine(line); });
}

void SnoopClient::update() {
    if (shared == nullptr) {
        return;
    }
    const double now = clock();
    if (now - lastUpload <= kUploadInterval) {
        return;
    }
    // Set before the checks below, so an attempt without a network uses up the interval too:
    // skipped at 200 s, the next comes after 320 s.
    lastUpload = now;
    if (shared->endpoint.empty() || platform == nullptr || !platform->isNetworkEnabled(true)) {
        return;
    }
    _queue([state = shared] { _upload(*state); });
}

std::string SnoopClient::makeUploadText(std::istream& bundle, const std::string& deviceId, uint64_t now) {
    std::string text;
    std::string line;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    while (std::getline(bundle, line)) {
        Json::Value report;
        std::string errors;
        if (!reader->parse(line.data(), line.data() + line.size(), &report, &errors) || !report.isObject()) {
            continue;
        }
        // Unsigned: a report stamped later than now is as stale as an old one.
        const uint64_t age = now - static_cast<uint64_t>(_eventTime(report));
        // An age of exactly 2592000 s is already dropped. A report without a usable time counts as
        // stamped 0, so its age is `now` itself.
        if (age >= kMaxReportAgeS) {
            continue;
        }
        report["deviceId"] = deviceId;
        text += _compact(report);
    }
    return text;
}

// Runs as a queued task. The bundle is given up only after a completed request with code 200;
// otherwise its file stays for a later upload.
void SnoopClient::_upload(Shared& shared) {
    SnoopBundleStore::Bundle bundle = shared.store.takeOldest();
    if (bundle.stream == nullptr) {
        return;
    }
    auto request = std::make_shared<HTTPRequest>(shared.endpoint);
    {
        // Published before send so that the destructor can reach the request; the lock is released
        // first, or the destructor would wait for the whole transfer.
        std::lock_guard<std::mutex> lock(shared.requestLock);
        shared.currentRequest = request;
    }
    request->method = HTTPRequest::kPost;
    request->contentType = "text/plain";
    request->body = makeUploadText(*bundle.stream, shared.deviceId, _now());
    request->send();
    if (request->status == HTTPRequest::kCompleted && request->responseCode == 200) {
        shared.store.sent(bundle);
    }
}

// Returns a reference to the member, so resetSessionId also empties what an earlier caller still
// refers to.
const std::string& SnoopClient::getSessionId(AppPlatform* platform) {
    if (sessionId.empty() && platform != nullptr) {
        sessionId = platform->createUUID();
    }
    return sessionId;
}
