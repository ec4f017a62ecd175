/*
 * Fetches the time over HTTP and turns the text of the answer into UTC seconds. request() queues a
 * GET with its completion, and poll() collects the finished ones and reports each as a time or an
 * error. Completions run inside poll(), so the owner has to keep calling it while busy() is true.
 */
#include "online/network_time_source.hpp"

#include <algorithm>

#include <array>
#include <sstream>
#include "data/date_time.hpp"

#include "platform/base/log.hpp"

namespace chipstorm {

NetworkTimeSource::NetworkTimeSource(std::shared_ptr<engine::HttpClient> m_client)
    : client_(std::move(m_client)) {}

// Gives 1 January of year 1, a placeholder that callers should tell from a real answer by the
// success argument.
UtcTime NetworkTimeSource::earliest() {
    return date::sys_days{date::year{1} / date::January / 1};
}

void NetworkTimeSource::request(const std::string& m_endpoint, Completion m_done) {
    engine::log_message("Requesting network time from: " + engine::loggable_url(m_endpoint));
    // The client's default bound: a server that never answers leaves the clock on its offline path.
    const auto id = client_->start_get(m_endpoint, 0.0);
    // Requests are matched to results by id, so several can be under way and finish in any order.
    requests_.push_back({id, std::move(m_done)});
}

void NetworkTimeSource::poll() {
    if (requests_.empty()) return;
    client_->poll();
    // Completions may start new requests, so finish a copy of the due ones.
    std::vector<std::pair<Completion, engine::HttpClient::Result>> finished;
    for (auto it = requests_.begin(); it != requests_.end();) {
        auto result = client_->result(it->id);
        if (std::holds_alternative<engine::HttpClient::Pending>(result)) {
            ++it;
            continue;
        }
        // The result is already held here, so the client can drop its record of the request.
        client_->forget(it->id);
        finished.emplace_back(std::move(it->done), std::move(result));
        // erase() returns the following element, so the loop must not advance again.
        it = requests_.erase(it);
    }
    for (auto& [done, result] : finished) {
        if (const auto* failed = std::get_if<engine::HttpClient::Failed>(&result)) {
            done(false, failed->error, earliest());
            continue;
        }
        const auto& answer = std::get<engine::HttpClient::Done>(result);
        // Only 2xx counts as an answer; the body of an error page is not parsed.
        if (answer.status < 200 || answer.status >= 300) {
            done(false, "HTTP " + std::to_string(answer.status), earliest());
            continue;
        }
        std::string error;
        if (auto time = parse_body(answer.body, &error)) {
            done(true, {}, *time);
        } else {
            done(false, error, earliest());
        }
    }
}

std::optional<UtcTime> NetworkTimeSource::parse_body(std::string_view m_body, std::string* m_error) {
    std::string text;
    // Removes quotes anywhere in the body, not just at the ends, and the blanks around the rest
    // are trimmed after that.
    std::copy_if(m_body.begin(), m_body.end(), std::back_inserter(text), [](char c) { return c != '"'; });
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    text = first == std::string::npos ? std::string{} : text.substr(first, last - first + 1);

    // Screens the text before any format is tried. Error messages quote at most 64 characters, so
    // a long page does not flood the log.
    if (!well_formed_time_text(text)) {
        if (m_error != nullptr) *m_error = "unreadable time text: " + text.substr(0, 64);
        return std::nullopt;
    }
    // Zone-aware forms first: parsing into sys_time applies a parsed offset.
    static constexpr std::array formats = {
        "%Y-%m-%dT%H:%M:%S%Ez", "%Y-%m-%dT%H:%M:%SZ", "%Y-%m-%dT%H:%M:%S", "%Y-%m-%d %H:%M:%S%Ez",
        "%Y-%m-%d %H:%M:%SZ",   "%Y-%m-%d %H:%M:%S",  "%Y/%m/%d %H:%M:%S", "%a, %d %b %Y %H:%M:%S GMT",
    };
    // Each format gets a fresh stream, since a failed attempt leaves the old one consumed and in
    // error. For example, 2024-05-01T09:00:00+09:00 matches the first format and gives 00:00:00
    // UTC.
    for (const char* format : formats) {
        std::istringstream in(text);
        // Day and month names are read in English whatever the device's language.
        in.imbue(std::locale::classic());
        // Milliseconds let the seconds carry a fraction, which the return below floors away.
        date::sys_time<std::chrono::milliseconds> parsed;
        in >> date::parse(format, parsed);
        // The whole text must be used up; otherwise a format without a zone would accept a text
        // with an offset and silently ignore it.
        if (!in.fail() && in.peek() == std::char_traits<char>::eof()) {
            // A clock that far ahead is broken, not a time to trust with energy and seasons
            // (one far behind is kept but stays offline).
            const auto year = date::year_month_day{date::floor<date::days>(parsed)}.year();
            // The year 2100 itself still passes; 2101 is refused, and no further format is tried.
            if (year > date::year{2100}) {
                if (m_error != nullptr) *m_error = "implausible time: " + text.substr(0, 64);
                return std::nullopt;
            }
            return std::chrono::floor<std::chrono::seconds>(parsed);
        }
    }
    if (m_error != nullptr) {
        *m_error = text.empty() ? "empty time text" : "unreadable time text: " + text.substr(0, 64);
    }
    return std::nullopt;
}

}  // namespace chipstorm
