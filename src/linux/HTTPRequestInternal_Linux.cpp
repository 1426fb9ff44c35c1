/*
 * Performs one HTTP request at a time on the calling thread through a libcurl easy handle. The
 * send method checks the host, sets the options, lends libcurl a stack object through which the
 * callbacks pass body and response, then copies the outcome into the HTTPRequest. The request's
 * status moves from in progress to a final value, and its response and code change only on
 * success. The atomic abort flag is the one way another thread reaches a running transfer: the
 * progress callback polls it.
 */
#include "linux/HTTPRequestInternal_Linux.h"

#include "RakNet/LoopbackPolicy.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>
#include <string>

namespace {

// curl_global_init must finish before other libcurl use; call_once makes concurrent first senders
// wait for it.
void _initCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lives on send's stack. The callbacks hold raw pointers to it, which stay valid because
// curl_easy_perform blocks until the transfer ends.
struct Exchange {
    std::string body;
    size_t sent = 0;
    std::string response;
    const std::atomic<bool>* aborted = nullptr;
};

// Hands out the body in pieces: 10 bytes with room for 4 go as 4, 4 and 2. The next call returns
// 0, which libcurl takes as the end of the body.
size_t _read(char* buffer, size_t size, size_t count, void* user) {
    auto& exchange = *static_cast<Exchange*>(user);
    const size_t room = size * count;
    const size_t left = exchange.body.size() - exchange.sent;
    const size_t n = left < room ? left : room;
    std::memcpy(buffer, exchange.body.data() + exchange.sent, n);
    exchange.sent += n;
    return n;
}

// The response is kept as text: each piece up to its first zero byte.
size_t _write(char* data, size_t size, size_t count, void* user) {
    auto& exchange = *static_cast<Exchange*>(user);
    const size_t n = size * count;
    const void* zero = std::memchr(data, 0, n);
    exchange.response.append(
        data, zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - data) : n);
    // The full count goes back even when text was cut at a zero byte, since libcurl treats any
    // other count as a write error and fails the transfer.
    return n;
}

// A nonzero return makes curl_easy_perform stop with CURLE_ABORTED_BY_CALLBACK.
int _progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Exchange*>(user)->aborted->load() ? 1 : 0;
}

// Under the loopback policy only hosts of this machine may be asked.
bool _hostAllowed(const std::string& url) {
    if (!RakNet::LoopbackPolicy::isLoopbackOnly()) {
        return true;
    }
    CURLU* parsed = curl_url();
    bool allowed = false;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        uint32_t address = 0;
        allowed = RakNet::LoopbackPolicy::resolve(host, address) && (address >> 24) == 127;
    }
    curl_free(host);
    curl_url_cleanup(parsed);
    return allowed;
}

} // namespace

std::unique_ptr<HTTPRequestInternal> HTTPRequestInternal_Linux::make(HTTPRequest& request) {
    return std::make_unique<HTTPRequestInternal_Linux>(request);
}

void HTTPRequestInternal_Linux::send() {
    HTTPRequest& r = *request;
    r.status = HTTPRequest::kInProgress;
    failed = true;
    aborted = false;
    _initCurl();
    CURL* curl = curl_easy_init();
    if (curl == nullptr || !_hostAllowed(r.url)) {
        if (curl != nullptr) {
            curl_easy_cleanup(curl);
        }
        r.status = HTTPRequest::kFailed;
        return;
    }
    Exchange exchange;
    exchange.body = r.body;
    exchange.aborted = &aborted;
    const std::string contentType = "Content-Type: " + r.contentType;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "User-Agent: ZKVO/WinInet");
    headers = curl_slist_append(headers, "Charset: utf-8");
    headers = curl_slist_append(headers, contentType.c_str());
    // An empty Expect header keeps libcurl from sending "Expect: 100-continue" and waiting for an
    // answer before a larger body.
    headers = curl_slist_append(headers, "Expect:");

    curl_easy_setopt(curl, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Timeouts must work without signals, which are unsuited to a process with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (RakNet::LoopbackPolicy::isLoopbackOnly()) {
        // A proxy from the environment would carry the request off the
        // machine.
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &_write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
    // Without this libcurl never calls the progress function, and an abort would go unnoticed
    // during the transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &exchange);
    if (r.method == HTTPRequest::kGet) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        // CUSTOMREQUEST changes only the verb on the wire; the POST option below supplies the body
        // handling for every method but GET.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, HTTPRequest::getMethodName(r.method));
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // With the size known and no POSTFIELDS set, the body comes from the read callback.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(exchange.body.size()));
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &_read);
        curl_easy_setopt(curl, CURLOPT_READDATA, &exchange);
    }

    const CURLcode result = aborted ? CURLE_ABORTED_BY_CALLBACK : curl_easy_perform(curl);
    long code = 0;
    // An abort that arrives as the transfer finishes still counts, and the response is dropped.
    if (result == CURLE_OK && !aborted) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        r.response = std::move(exchange.response);
        r.responseCode = static_cast<int32_t>(code);
        failed = false;
    }
    // libcurl does not copy the header list, so it is freed only after the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (failed) {
        r.status = HTTPRequest::kFailed;
    } else {
        r.status = code != 0 ? HTTPRequest::kCompleted : HTTPRequest::kCompletedWithoutCode;
    }
}
