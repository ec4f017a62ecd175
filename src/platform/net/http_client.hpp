#pragma once
// HTTP(S) GET requests that run alongside the frame loop: start a request, call
// poll() once a frame, read the result when it is no longer pending. Nothing
// blocks and no threads are started. TLS certificates are verified.
//
// The functions are virtual so that tests and headless runs can answer requests
// themselves; the transfer machinery is only set up by the first real request.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The address as it may be logged: without user info, query or fragment.
std::string loggable_url(std::string_view url);

class HttpClient {
public:
    using RequestId = std::uint64_t;

    struct Pending {};
    // Any answer from the server, whatever its status code.
    struct Done {
        int status = 0;
        std::string body;
    };
    // No answer: refused, unreachable, timed out, bad certificate, bad address.
    struct Failed {
        std::string error;
    };
    using Result = std::variant<Pending, Done, Failed>;

    HttpClient();
    virtual ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // timeout_seconds bounds the whole request; zero or less means the client's default.
    virtual RequestId start_get(std::string_view url, double timeout_seconds);
    // The bound of requests that name none (connecting takes at most 10 s of it).
    void set_default_timeout(double seconds) { default_timeout_seconds_ = seconds; }
    [[nodiscard]] double default_timeout() const { return default_timeout_seconds_; }
    // Moves every transfer on as far as it can go without waiting.
    virtual void poll();
    // Unknown or forgotten ids read as failed.
    [[nodiscard]] virtual Result result(RequestId id) const;
    // Cancels a pending request or frees a finished one's result.
    virtual void forget(RequestId id);
    // True while some request is still pending.
    [[nodiscard]] virtual bool busy() const;

private:
    struct Transfers;
    std::unique_ptr<Transfers> transfers_;
    double default_timeout_seconds_ = 20.0;
};

}  // namespace engine
