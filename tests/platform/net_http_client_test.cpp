#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/base/log.hpp"
#include "platform/net/http_client.hpp"

namespace {

using engine::HttpClient;
using namespace std::chrono_literals;

// A port on 127.0.0.1 that nothing listens on.
int closed_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/time", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("2026/12/22 10:00:00", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Held until the test ends, far past the client's timeout.
            std::unique_lock lock(mutex_);
            released_cv_.wait_for(lock, 10s, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }

    void TearDown() override {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        released_cv_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

    // Polls as a frame loop would, with a bound so a hang fails instead of blocking.
    static bool settle(HttpClient& client) {
        for (int i = 0; i < 2000 && client.busy(); ++i) {
            client.poll();
            std::this_thread::sleep_for(5ms);
        }
        return !client.busy();
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_cv_;
    bool released_ = false;
};

TEST_F(HttpClientTest, AnswersAndFailures) {
    struct Case {
        const char* name;
        std::string url;
        double timeout;
        int status;  // 0: expect a failure
        std::string body;
    };
    const Case cases[] = {
        {"ok", url("/time"), 5.0, 200, "2026/12/22 10:00:00"},
        {"not_found", url("/nothing"), 5.0, 404, ""},
        {"refused", "http://127.0.0.1:" + std::to_string(closed_port()) + "/time", 5.0, 0, ""},
        {"timeout", url("/slow"), 0.3, 0, ""},
        {"bad_scheme", "ftp://127.0.0.1/time", 5.0, 0, ""},
    };
    engine::set_log_to_stderr(false);
    engine::LogCapture log;
    HttpClient client;
    std::vector<HttpClient::RequestId> ids;
    // All at once: one slow transfer must not hold up the others.
    for (const auto& c : cases) ids.push_back(client.start_get(c.url, c.timeout));
    for (const auto id : ids) EXPECT_TRUE(std::holds_alternative<HttpClient::Pending>(client.result(id)));
    ASSERT_TRUE(settle(client));
    engine::set_log_to_stderr(true);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const auto result = client.result(ids[i]);
        if (c.status == 0) {
            const auto* failed = std::get_if<HttpClient::Failed>(&result);
            ASSERT_NE(failed, nullptr) << c.name;
            EXPECT_FALSE(failed->error.empty()) << c.name;
        } else {
            const auto* done = std::get_if<HttpClient::Done>(&result);
            ASSERT_NE(done, nullptr) << c.name;
            EXPECT_EQ(done->status, c.status) << c.name;
            if (!c.body.empty()) {
                EXPECT_EQ(done->body, c.body) << c.name;
            }
        }
    }
    // Failures are logged; bodies never are.
    EXPECT_TRUE(log.contains("/slow"));
    EXPECT_FALSE(log.contains("2026/12/22"));
}

TEST_F(HttpClientTest, RequestsWithoutABoundOfTheirOwnStillEnd) {
    HttpClient client;
    client.set_default_timeout(0.3);
    const auto id = client.start_get(url("/slow"), 0.0);
    ASSERT_TRUE(settle(client));
    EXPECT_TRUE(std::holds_alternative<HttpClient::Failed>(client.result(id)));
}

TEST(HttpClientLog, AddressesLoseUserInfoAndQuery) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://time.example/now?token=abc", "https://time.example/now"},
        {"https://user:secret@time.example/now#x", "https://time.example/now"},
        {"http://user@127.0.0.1:80", "http://127.0.0.1:80"},
        {"https://time.example/a@b", "https://time.example/a@b"},
    };
    for (const auto& [url, logged] : cases) EXPECT_EQ(engine::loggable_url(url), logged) << url;

    engine::set_log_to_stderr(false);
    engine::LogCapture log;
    HttpClient client;
    client.start_get("http://user:secret@127.0.0.1:" + std::to_string(closed_port()) + "/t?token=abc", 5.0);
    for (int i = 0; i < 2000 && client.busy(); ++i) {
        client.poll();
        std::this_thread::sleep_for(5ms);
    }
    engine::set_log_to_stderr(true);
    EXPECT_TRUE(log.contains("/t failed"));
    EXPECT_FALSE(log.contains("secret"));
    EXPECT_FALSE(log.contains("token"));
}

TEST_F(HttpClientTest, ForgottenAndUnknownRequestsReadAsFailed) {
    HttpClient client;
    const auto slow = client.start_get(url("/slow"), 5.0);
    const auto fast = client.start_get(url("/time"), 5.0);
    client.poll();
    client.forget(slow);
    ASSERT_TRUE(settle(client));
    EXPECT_TRUE(std::holds_alternative<HttpClient::Failed>(client.result(slow)));
    EXPECT_TRUE(std::holds_alternative<HttpClient::Done>(client.result(fast)));
    EXPECT_TRUE(std::holds_alternative<HttpClient::Failed>(client.result(9999)));
}

// A stand-in that answers without any network, as headless runs do.
class CannedClient : public HttpClient {
public:
    RequestId start_get(std::string_view, double) override { return 1; }
    void poll() override {}
    Result result(RequestId) const override { return Done{200, "canned"}; }
    bool busy() const override { return false; }
};

TEST(HttpClientFake, OverridesNeedNoNetwork) {
    CannedClient canned;
    HttpClient& client = canned;
    const auto id = client.start_get("https://example.invalid/", 1.0);
    client.poll();
    EXPECT_EQ(std::get<HttpClient::Done>(client.result(id)).body, "canned");
}

}  // namespace
