#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class HTTPRequest;

// The platform half of a request: performs it and can abort it.
class HTTPRequestInternal {
public:
    virtual ~HTTPRequestInternal() = default;
    // Performs the owning request as its fields describe it and returns when
    // it completed or failed, leaving the results in the request.
    virtual void send() = 0;
    // Cancels a request in flight from another thread: send ends failed.
    virtual void abort() = 0;
};

// One plain HTTP request and, after it ran, its response. Sending blocks the
// calling thread (a background worker, never the frame thread).
class HTTPRequest {
public:
    enum Method : int32_t {
        kGet = 0,
        kPost = 1,
        kPut = 2,
        kDelete = 3
    };
    enum Status : int32_t {
        kNotSent = 0,
        kInProgress = 1,
        kCompleted = 2,
        kFailed = 3,
        kCompletedWithoutCode = 4,
    };
    static constexpr int32_t kNoResponse = -100;

    using PlatformFactory = std::function<std::unique_ptr<HTTPRequestInternal>(HTTPRequest&)>;

    explicit HTTPRequest(std::string url);
    ~HTTPRequest();
    HTTPRequest(const HTTPRequest&) = delete;
    HTTPRequest& operator=(const HTTPRequest&) = delete;

    // "GET", "POST", "PUT", "DELETE"; "None" for any other value.
    static const char* getMethodName(int32_t method);
    const char* getMethodName() const { return getMethodName(method); }

    // Without a platform half the request fails at once.
    void send();
    void abort();

    // What makes the platform half of new requests; the host sets it once at
    // start-up. Without one requests cannot be sent.
    static void setPlatformFactory(PlatformFactory factory);

    std::string url;
    std::string body;
    std::string contentType = "text/plain";
    int32_t method = kGet;
    std::string response;
    int32_t responseCode = kNoResponse;
    int32_t status = kNotSent;
    std::unique_ptr<HTTPRequestInternal> internal;
};
