/*
 * Makes HTTP GET requests that advance only while poll runs. start_get files a Transfer under a
 * new id and gives its easy handle to a shared curl multi handle; poll drives them all, write_body
 * gathers the answers, and complete turns each ended transfer into Done or Failed. That result
 * stays under its id until forget drops it. Nothing here locks, so one client's calls must not
 * overlap across threads.
 */
#include "platform/net/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <unordered_map>

#include "platform/base/log.hpp"

namespace engine {
namespace {

// Larger answers are refused rather than buffered without bound.
constexpr std::size_t max_body_bytes = 16 * 1024 * 1024;

struct CleanupEasy {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct CleanupMulti {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// The local static runs curl's global set-up at the first request, and once however many clients
// there are.
void init_curl_once() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

}  // namespace

// For example, u:p@host/a?k=1 becomes host/a.
std::string loggable_url(std::string_view url) {
    // Tokens ride in the query and passwords in the user info; neither belongs in a log.
    url = url.substr(0, url.find_first_of("?#"));
    const auto scheme = url.find("://");
    const auto host_from = scheme == std::string_view::npos ? 0 : scheme + 3;
    const auto path_from = std::min(url.find('/', host_from), url.size());
    // Only an @ before the first slash ends the user info, so host/@a stays whole. The last such @
    // counts, which also removes a password containing one.
    const auto at = url.substr(0, path_from).rfind('@');
    if (at == std::string_view::npos || at < host_from) return std::string(url);
    return std::string(url.substr(0, host_from)) + std::string(url.substr(at + 1));
}

namespace {

// curl holds raw pointers to this object and its error buffer while the transfer runs, so it must
// not move; by_id therefore owns it through a pointer.
struct Transfer {
    std::unique_ptr<CURL, CleanupEasy> easy;
    std::string url;
    std::string body;
    char error[CURL_ERROR_SIZE] = {};
    bool too_large = false;
    HttpClient::Result result;
};

// curl may call this many times per answer. Returning fewer bytes than it offered makes curl abort
// the transfer, and too_large lets complete name the real cause.
std::size_t write_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > max_body_bytes) {
        transfer->too_large = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

}  // namespace

struct HttpClient::Transfers {
    std::unique_ptr<CURLM, CleanupMulti> multi;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> by_id;
    RequestId next_id = 1;

    // Frees the curl handle as soon as the outcome is known, while the result waits for forget.
    // The log line comes before the move because failed points into result.
    void finish(Transfer& transfer, Result result) {
        if (auto* failed = std::get_if<Failed>(&result)) {
            log_error("http GET " + loggable_url(transfer.url) + " failed: " + failed->error);
        }
        transfer.result = std::move(result);
        if (transfer.easy) {
            if (multi) curl_multi_remove_handle(multi.get(), transfer.easy.get());
            transfer.easy.reset();
        }
    }

    // Any HTTP status counts as Done, a 404 too; Failed means that curl could not complete the
    // transfer.
    void complete(RequestId id, CURLcode code) {
        const auto it = by_id.find(id);
        if (it == by_id.end()) return;
        Transfer& transfer = *it->second;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
            finish(transfer, Done{static_cast<int>(status), std::move(transfer.body)});
            return;
        }
        // The limit comes first, since curl would report it only as a write error. Next comes the
        // error buffer, which is more specific than the generic text for the code.
        std::string error = transfer.too_large  ? "answer larger than the limit"
                            : transfer.error[0] ? transfer.error
                                                : curl_easy_strerror(code);
        finish(transfer, Failed{std::move(error)});
    }
};

HttpClient::HttpClient() : transfers_(std::make_unique<Transfers>()) {}

// Handles leave the multi here; then by_id, declared after multi, is destroyed before it. So each
// easy handle is removed, then cleaned up, before the multi goes.
HttpClient::~HttpClient() {
    for (auto& [id, transfer] : transfers_->by_id) {
        if (transfer->easy && transfers_->multi) {
            curl_multi_remove_handle(transfers_->multi.get(), transfer->easy.get());
        }
    }
}

// Returns an id even when the set-up fails; the caller learns of the failure through result.
HttpClient::RequestId HttpClient::start_get(std::string_view url, double timeout_seconds) {
    Transfers& t = *transfers_;
    const RequestId id = t.next_id++;
    auto transfer = std::make_unique<Transfer>();
    transfer->url = url;
    Transfer& tr = *transfer;
    // The map takes over the pointer, not the object, so tr stays valid.
    t.by_id.emplace(id, std::move(transfer));

    init_curl_once();
    if (!t.multi) t.multi.reset(curl_multi_init());
    tr.easy.reset(curl_easy_init());
    if (!t.multi || !tr.easy) {
        t.finish(tr, Failed{"cannot set up the transfer"});
        return id;
    }
    CURL* easy = tr.easy.get();
    curl_easy_setopt(easy, CURLOPT_URL, tr.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // curl can speak other schemes, such as file and ftp; a URL using one fails here.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request never follows a redirect to plain http.
    const bool secure = tr.url.rfind("https://", 0) == 0;
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Keeps curl's timeouts from using signals, which are unsafe in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Every request ends: without a bound of the caller's, the client's own applies (curl reads 0
    // as no limit, so at least 1 ms).
    const double total = timeout_seconds > 0 ? timeout_seconds : default_timeout_seconds_;
    const long ms = std::max(1L, static_cast<long>(total * 1000.0));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    // Connecting gets at most 10 s of the total: a 30 s request allows 10 s, a 4 s request all 4.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(ms, 10000L));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, write_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &tr);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, tr.error);
    // The id, not an address, travels with the handle, so complete can look it up and ignore one
    // that is gone.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    if (curl_multi_add_handle(t.multi.get(), easy) != CURLM_OK) {
        // Reset first, so that finish does not try to remove a handle the multi never took.
        tr.easy.reset();
        t.finish(tr, Failed{"cannot start the transfer"});
    }
    return id;
}

// Does the work that is ready and returns without waiting for the network, so it must be called
// repeatedly until busy is false.
void HttpClient::poll() {
    Transfers& t = *transfers_;
    if (!t.multi) return;
    int running = 0;
    const CURLMcode code = curl_multi_perform(t.multi.get(), &running);
    if (code != CURLM_OK) log_error(std::string("http: transfers stalled: ") + curl_multi_strerror(code));
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(t.multi.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* user = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &user);
        // Copy the code out: finishing the transfer invalidates the message.
        const CURLcode result = message->data.result;
        t.complete(static_cast<RequestId>(reinterpret_cast<std::uintptr_t>(user)), result);
    }
}

// Returns a copy, body included, so asking again gives the same answer. A forgotten id reads as
// Failed.
HttpClient::Result HttpClient::result(RequestId id) const {
    const auto it = transfers_->by_id.find(id);
    if (it == transfers_->by_id.end()) return Failed{"unknown request"};
    return it->second->result;
}

// Also cancels a running transfer, without a result or a log line. The handle must leave the multi
// before erase frees it.
void HttpClient::forget(RequestId id) {
    const auto it = transfers_->by_id.find(id);
    if (it == transfers_->by_id.end()) return;
    if (it->second->easy && transfers_->multi) {
        curl_multi_remove_handle(transfers_->multi.get(), it->second->easy.get());
    }
    transfers_->by_id.erase(it);
}

// Finished requests that were not yet forgotten do not count.
bool HttpClient::busy() const {
    for (const auto& [id, transfer] : transfers_->by_id) {
        if (std::holds_alternative<Pending>(transfer->result)) return true;
    }
    return false;
}

}  // namespace engine
