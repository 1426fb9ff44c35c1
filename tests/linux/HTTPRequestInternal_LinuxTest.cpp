/*
 * Runs the Linux HTTP request code against real sockets on the loopback interface, so no test
 * needs an outside network. A server thread takes one connection, stores the request bytes and
 * answers with a canned reply; the test then compares both ends. Each request gets its internal
 * part from make() before send(), and its status, code and text are read straight after send()
 * returns. The failure and proxy cases depend on process-wide environment variables, which a scope
 * guard sets and puts back in the proxy test.
 */
#include "linux/HTTPRequestInternal_Linux.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

// A one-request HTTP server on 127.0.0.1: keeps the request it read and
// answers with `reply`.
class OneShotServer {
public:
    // The port is left at zero in the bind, so the kernel picks a free one and getsockname tells
    // which. Listening starts before the thread does, so a client may connect at once and wait in
    // the backlog until _serve() accepts. The thread comes last because it uses the listener.
    explicit OneShotServer(std::string reply) : reply(std::move(reply)) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        ::listen(listener, 1);
        thread = std::thread([this] { _serve(); });
    }
    ~OneShotServer() {
        // Waits for _serve() to finish before the listener it accepts on is closed. The join
        // returns only after accept has, so a test has to connect once before the server goes out
        // of scope.
        thread.join();
        ::close(listener);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/snoop/zkvo"; }

    std::string reply;
    std::string request;
    int listener = -1;
    int port = 0;

private:
    // Reads until the whole request is in, then replies. The last append comes before the send, so
    // a test that has received the answer finds the complete request.
    void _serve() {
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0) {
            return;
        }
        char buffer[4096];
        // npos means the end of the headers has not been seen yet; the total is worked out once,
        // when it has.
        size_t expected = std::string::npos;
        while (true) {
            const ssize_t n = ::recv(connection, buffer, sizeof(buffer), 0);
            if (n <= 0) {
                break;
            }
            request.append(buffer, static_cast<size_t>(n));
            const size_t end = request.find("\r\n\r\n");
            if (end != std::string::npos && expected == std::string::npos) {
                const size_t at = request.find("Content-Length: ");
                // 16 is the length of "Content-Length: ", so parsing starts at the digits. Without
                // that header the body counts as empty.
                const size_t body =
                    at != std::string::npos ? std::strtoul(request.c_str() + at + 16, nullptr, 10) : 0;
                // Headers, the four bytes of the blank line, then the body: with headers ending at
                // offset 200 and a body of 10003 bytes, reading stops at 10207.
                expected = end + 4 + body;
            }
            if (expected != std::string::npos && request.size() >= expected) {
                break;
            }
        }
        ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(connection);
    }

    std::thread thread;
};

TEST(HTTPRequestInternal_LinuxTest, PostsTheBodyWithItsHeadersAndReadsTheAnswerAsText) {
    // The explicit count keeps the bytes after the zero: 2 for "ok", 1 for the zero and 6 for
    // "hidden" make 9, the Content-Length sent.
    const std::string answer("ok\0hidden", 9);
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 9\r\nConnection: close\r\n\r\n" + answer);
    HTTPRequest request(server.url());
    request.internal = HTTPRequestInternal_Linux::make(request);
    request.method = HTTPRequest::kPost;
    // 10003 bytes exceed the server's 4096-byte buffer, so the body takes several reads; "end"
    // marks its tail.
    request.body = std::string(10000, 'b') + "end";
    request.send();
    EXPECT_EQ(request.status, HTTPRequest::kCompleted);
    EXPECT_EQ(request.responseCode, 200);
    EXPECT_EQ(request.response, "ok") << "text up to the zero byte";
    EXPECT_EQ(server.request.rfind("POST /snoop/zkvo HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(server.request.find("User-Agent: ZKVO/WinInet\r\n"), std::string::npos);
    EXPECT_NE(server.request.find("Charset: utf-8\r\n"), std::string::npos);
    EXPECT_NE(server.request.find("Content-Type: text/plain\r\n"), std::string::npos);
    const size_t body = server.request.find("\r\n\r\n");
    EXPECT_EQ(server.request.substr(body + 4), request.body) << "each byte once, in order";
}

TEST(HTTPRequestInternal_LinuxTest, FailuresEndFailedWithoutACode) {
    // Nobody listens on the port of a closed server socket.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    HTTPRequest unreachable("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    unreachable.internal = HTTPRequestInternal_Linux::make(unreachable);
    unreachable.send();
    EXPECT_EQ(unreachable.status, HTTPRequest::kFailed);
    EXPECT_EQ(unreachable.responseCode, HTTPRequest::kNoResponse);

    // Under the loopback policy a host off this machine is never asked.
    ::setenv("KUBRIN_LOOPBACK_ONLY", "1", 1);
    HTTPRequest outside("http://192.0.2.1/snoop/zkvo");
    outside.internal = HTTPRequestInternal_Linux::make(outside);
    outside.send();
    EXPECT_EQ(outside.status, HTTPRequest::kFailed);
    EXPECT_EQ(outside.responseCode, HTTPRequest::kNoResponse);
}

// Sets an environment variable for the scope, or unsets it.
class ScopedEnv {
public:
    // A null value unsets the variable. The name is kept as a pointer and must outlive the guard,
    // as the literals here do; the old value is copied, since setenv may invalidate what getenv
    // returned.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* was = std::getenv(name)) {
            previous = was;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (previous) {
            ::setenv(name, previous->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A copy would restore the variable a second time, at the end of its own scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name;
    // Empty when the variable was not set, which differs from set to an empty string.
    std::optional<std::string> previous;
};

TEST(HTTPRequestInternal_LinuxTest, UnderTheLoopbackPolicyNoRequestGoesThroughAProxy) {
    // A proxy that is never answered: a connection to it waits in its
    // backlog.
    const int proxy = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(proxy, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(proxy, reinterpret_cast<sockaddr*>(&address), &length);
    ::listen(proxy, 4);
    ::fcntl(proxy, F_SETFL, O_NONBLOCK);
    const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    const ScopedEnv loopback("KUBRIN_LOOPBACK_ONLY", "1");
    const ScopedEnv http("http_proxy", proxyUrl.c_str());
    const ScopedEnv all("ALL_PROXY", proxyUrl.c_str());
    const ScopedEnv none("no_proxy", nullptr);
    const ScopedEnv noneUpper("NO_PROXY", nullptr);
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    HTTPRequest request(server.url());
    request.internal = HTTPRequestInternal_Linux::make(request);
    request.send();
    EXPECT_EQ(request.status, HTTPRequest::kCompleted);
    EXPECT_EQ(request.response, "ok");
    // The listener is non-blocking, so with no connection queued accept fails at once instead of
    // hanging.
    const int reached = ::accept(proxy, nullptr, nullptr);
    EXPECT_LT(reached, 0) << "the proxy was asked";
    if (reached >= 0) {
        ::close(reached);
    }
    ::close(proxy);
}

} // namespace
