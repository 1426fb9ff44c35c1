/*
 * Checks usage reports from a single JSON line to the upload over HTTP. The fixture swaps the
 * platform's HTTP layer for a fake that answers inside send and records each request, and gives
 * the client a hand-moved clock, so the waiting times are tested without waiting. A posted event
 * goes to a bundle file on disk, and update later sends that bundle and deletes it once the server
 * accepts. Since a usage-report worker may do this work, tests call drain before they look at its
 * results.
 */
#include "client/online/SnoopClient.h"

#include "Core/Threading/BackgroundWorker.h"
#include "Core/Threading/WorkerPool.h"
#include "client/online/HTTPRequest.h"
#include "support/FileFixtures.h"
#include "support/TempFolder.h"
#include "support/TestAppPlatform.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// JsonCpp's stream operator throws on malformed text, so a broken report line fails the test
// instead of passing as an empty value.
Json::Value _parse(const std::string& line) {
    Json::Value value;
    std::istringstream in(line);
    in >> value;
    return value;
}

// Answers every request with the next code and keeps what was sent.
struct FakeServer {
    std::vector<int32_t> codes;
    std::vector<std::string> bodies;
    std::vector<std::string> urls;
};

class FakeHTTP : public HTTPRequestInternal {
public:
    FakeHTTP(HTTPRequest& request, FakeServer& server) : request(request), server(server) {}
    void send() override {
        server.urls.push_back(request.url);
        server.bodies.push_back(request.body);
        // Codes are used up front to back, and an empty list answers 200, so a test lists just the
        // refusals it wants first.
        request.responseCode = server.codes.empty() ? 200 : server.codes.front();
        if (!server.codes.empty()) {
            server.codes.erase(server.codes.begin());
        }
        // A refusal such as 500 also ends as completed, since an answer did arrive; accepted and
        // refused uploads differ here by responseCode alone.
        request.status = HTTPRequest::kCompleted;
    }
    void abort() override {}
    HTTPRequest& request;
    FakeServer& server;
};

class SnoopClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        HTTPRequest::setPlatformFactory(
            [this](HTTPRequest& request) { return std::make_unique<FakeHTTP>(request, server); });
        client.folder = folder.path;
        client.productVersion = "v0.12.0 alpha";
        client.deviceId = "device";
        client.reportSessionId = "session";
    }
    // The factory outlives the fixture it captured, so it has to be cleared here: a later request
    // would otherwise reach a destroyed server, and the last test in this file counts on there
    // being no factory.
    void TearDown() override { HTTPRequest::setPlatformFactory(nullptr); }
    // Lets the usage-report worker, when there is one, finish what it was given.
    static void drain() {
        if (WorkerPool* pool = WorkerPool::instance()) {
            for (BackgroundWorker* worker : pool->getWorkers(WorkerRole::UsageReports)) {
                worker->sync();
            }
        }
    }

    // Members are destroyed in reverse order, so the client goes before the server, platform and
    // folder it works with.
    TempFolder folder;
    TestAppPlatform platform;
    FakeServer server;
    // In seconds; the client reads it through the lambda given to open, so adding to it moves the
    // client's time on.
    double now = 1000.0;
    SnoopClient client;
};

TEST_F(SnoopClientTest, AReportIsOneSortedLineWithTypedProperties) {
    // Property values arrive as strings and are typed by their look: "8" becomes an unsigned
    // number, "-3" a signed one, "false" a boolean, and "Linux" stays a string.
    const std::string line = client.makeReportLine("HardwareInfo",
                                                   {{"cpuCores", "8"},
                                                    {"isTablet", "false"},
                                                    {"memorySize", "-3"},
                                                    {"os", "Linux"},
                                                    {"eventName", "Replaced"}},
                                                   1234);
    ASSERT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    const Json::Value report = _parse(line);
    EXPECT_EQ(report["eventName"].asString(), "Replaced") << "a property replaces a fixed member";
    EXPECT_EQ(report["eventTime"].asUInt64(), 1234u);
    EXPECT_EQ(report["sessionId"].asString(), "session");
    EXPECT_EQ(report["productVersion"].asString(), "v0.12.0 alpha");
    EXPECT_EQ(report["snooperVersion"].asInt(), 1);
    EXPECT_TRUE(report["cpuCores"].isUInt64());
    EXPECT_EQ(report["cpuCores"].asUInt64(), 8u);
    EXPECT_TRUE(report["isTablet"].isBool());
    EXPECT_EQ(report["memorySize"].asInt64(), -3);
    EXPECT_EQ(report["os"].asString(), "Linux");
    EXPECT_LT(line.find("\"cpuCores\""), line.find("\"eventName\"")) << "members sorted by name";
}

TEST_F(SnoopClientTest, TheUploadKeepsReportsYoungerThanThirtyDays) {
    const uint64_t now = 10000000;
    std::string bundle;
    // Thirty days are 30 * 86400 = 2592000 seconds: a report of exactly that age is dropped, one a
    // second younger is kept.
    for (const uint64_t age : {0ull, 2591999ull, 2592000ull}) {
        bundle += client.makeReportLine("Age" + std::to_string(age), {}, now - age);
    }
    // A report dated after now is left out as well, and the line that is not JSON is skipped
    // without spoiling the rest of the bundle.
    bundle += client.makeReportLine("Future", {}, now + 5);
    bundle += "not json\n";
    std::istringstream in(bundle);
    const std::string text = SnoopClient::makeUploadText(in, "device", now);
    std::istringstream lines(text);
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
        const Json::Value report = _parse(line);
        names.push_back(report["eventName"].asString());
        EXPECT_EQ(report["deviceId"].asString(), "device");
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Age0", "Age2591999"}));
}

TEST_F(SnoopClientTest, PostsGoToDiskAndBundlesGoOutEveryTwoMinutesUntilAccepted) {
    client.open(&platform, "https://reports.example/snoop/zkvo", [this] { return now; });
    client.postEvent("StartClient", {{"locale", "en_US"}});
    drain();
    EXPECT_NE(readFile(folder / "bundle0.txt").find("\"StartClient\""), std::string::npos);

    // The first attempt comes ten seconds after the start.
    now += 9.0;
    client.update();
    EXPECT_TRUE(server.bodies.empty());
    // Started at 1000, the client is due at 1010: 1009 was too early, 1011 is late enough.
    now += 2.0;
    server.codes = {500};
    client.update();
    drain();
    ASSERT_EQ(server.bodies.size(), 1u);
    EXPECT_EQ(server.urls[0], "https://reports.example/snoop/zkvo");
    EXPECT_NE(server.bodies[0].find("\"deviceId\":\"device\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "bundle0.txt")) << "kept after a refusal";

    now += 100.0;
    client.update();
    EXPECT_EQ(server.bodies.size(), 1u) << "not before 120 seconds";
    // The refused attempt at 1011 puts the next one at 1131, so 1111 sends nothing and 1132 does.
    // The code list is empty by now, so this attempt gets 200.
    now += 21.0;
    client.update();
    drain();
    ASSERT_EQ(server.bodies.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder / "bundle0.txt")) << "gone once accepted";

    // Without a network nothing goes.
    client.postEvent("Later", {});
    platform.networkAvailable = false;
    // 1253 is past the next due time of 1252, so the interval is not what holds this report back.
    now += 121.0;
    client.update();
    EXPECT_EQ(server.bodies.size(), 2u);
}

TEST_F(SnoopClientTest, WithoutAnEndpointReportsStayOnDisk) {
    client.open(&platform, "", [this] { return now; });
    client.postEvent("StartClient", {});
    // Well past the ten-second start, so the empty endpoint is what keeps the report from going
    // out.
    now += 500.0;
    client.update();
    drain();
    EXPECT_TRUE(server.bodies.empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "bundle0.txt"));
}

TEST(HTTPRequestTest, MethodNamesAndNoPlatform) {
    EXPECT_STREQ(HTTPRequest::getMethodName(0), "GET");
    EXPECT_STREQ(HTTPRequest::getMethodName(1), "POST");
    EXPECT_STREQ(HTTPRequest::getMethodName(2), "PUT");
    EXPECT_STREQ(HTTPRequest::getMethodName(3), "DELETE");
    EXPECT_STREQ(HTTPRequest::getMethodName(7), "None");
    HTTPRequest request("http://127.0.0.1:1/");
    EXPECT_EQ(request.contentType, "text/plain");
    EXPECT_EQ(request.responseCode, HTTPRequest::kNoResponse);
    // With no platform factory set, send ends in kFailed at once instead of leaving the request
    // pending.
    request.send();
    EXPECT_EQ(request.status, HTTPRequest::kFailed);
}

} // namespace
