#include "client/online/HTTPRequest.h"

#include <mutex>
#include <utility>

namespace {

std::mutex& _factoryMutex() {
    static std::mutex mutex;
    return mutex;
}

HTTPRequest::PlatformFactory& _factory() {
    static HTTPRequest::PlatformFactory factory;
    return factory;
}

} // namespace

HTTPRequest::HTTPRequest(std::string url) : url(std::move(url)) {
    PlatformFactory factory;
    {
        std::lock_guard<std::mutex> lock(_factoryMutex());
        factory = _factory();
    }
    if (factory) {
        internal = factory(*this);
    }
}

HTTPRequest::~HTTPRequest() = default;

const char* HTTPRequest::getMethodName(int32_t method) {
    switch (method) {
    case kGet: return "GET";
    case kPost: return "POST";
    case kPut: return "PUT";
    case kDelete: return "DELETE";
    default: return "None";
    }
}

void HTTPRequest::send() {
    if (internal == nullptr) {
        status = kFailed;
        return;
    }
    internal->send();
}

void HTTPRequest::abort() {
    if (internal != nullptr) {
        internal->abort();
    }
}

void HTTPRequest::setPlatformFactory(PlatformFactory factory) {
    std::lock_guard<std::mutex> lock(_factoryMutex());
    _factory() = std::move(factory);
}
