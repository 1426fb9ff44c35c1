#pragma once

#include "client/online/HTTPRequest.h"

#include <atomic>
#include <memory>

// Requests over libcurl: blocking, with the headers and the 30-second limit
// of the report uploads, redirects not followed. Under KUBRIN_LOOPBACK_ONLY
// a request to a host off this machine fails before any connection, and no
// request goes through a proxy.
class HTTPRequestInternal_Linux : public HTTPRequestInternal {
public:
    static constexpr long kTimeoutMs = 30000;

    explicit HTTPRequestInternal_Linux(HTTPRequest& request) : request(&request) {}

    // The factory HTTPRequest takes.
    static std::unique_ptr<HTTPRequestInternal> make(HTTPRequest& request);

    void send() override;
    // Safe from another thread while send runs.
    void abort() override {
        failed = true;
        aborted = true;
    }

private:
    HTTPRequest* request;
    std::atomic<bool> failed{true};
    std::atomic<bool> aborted{false};
};
