#pragma once
// Asks a time endpoint for the current UTC time. The answer is a body of text,
// optionally in double quotes, holding a culture-independent date-time.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <date/date.h>

#include "platform/net/http_client.hpp"

namespace chipstorm {

using UtcTime = date::sys_seconds;

class NetworkTimeSource {
public:
    using Completion = std::function<void(bool m_success, const std::string& m_error, UtcTime m_time)>;

    explicit NetworkTimeSource(std::shared_ptr<engine::HttpClient> m_client);

    // Starts a GET; m_done runs from a later poll(). Earlier requests still complete.
    void request(const std::string& m_endpoint, Completion m_done);
    // Call once a frame.
    void poll();
    [[nodiscard]] bool busy() const { return !requests_.empty(); }

    // The earliest time there is, what a failed request reports.
    static UtcTime earliest();
    // The body with every double quote removed, read as a date-time; a zone or
    // "Z" suffix is honoured, a text without one is taken as UTC.
    static std::optional<UtcTime> parse_body(std::string_view m_body, std::string* m_error = nullptr);

private:
    struct Request {
        engine::HttpClient::RequestId id;
        Completion done;
    };
    std::shared_ptr<engine::HttpClient> client_;
    std::vector<Request> requests_;
};

}  // namespace chipstorm
