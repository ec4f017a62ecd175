/*
 * Tests a clock that asks an HTTP endpoint for the time and then counts on by itself, and the
 * parser that reads the answers. A small server on its own thread returns whatever status and body
 * the test has set. The fixture gives the clock a fixed nine-hour offset and a fixed device time,
 * so results do not depend on the machine. Where an answer matters, it is set first, then the
 * clock is created, frames are stepped until the request is over, and the time and the offline
 * flag are read. The parser is tested alone, from a table of texts.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "online/network_time_source.hpp"
#include "online/server_time.hpp"
#include "platform/core/harness.hpp"

namespace chipstorm {
namespace {

using namespace std::chrono_literals;

// A local time endpoint whose answer the test sets.
class TimeEndpoint {
public:
    TimeEndpoint() {
        server_.Get("/date", [this](const httplib::Request&, httplib::Response& res) {
            // The handler runs on a server thread while the test may be changing the answer. The
            // lock keeps the status and the body together as one pair.
            std::lock_guard lock(mutex_);
            res.status = status_;
            res.set_content(body_, "text/plain");
        });
        // One request per connection, so stopping never waits on an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        // The system picks a free port, so runs side by side do not collide. Binding happens
        // before the thread starts, so the port is known by the time url() is called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Listening blocks, so it gets its own thread. The constructor returns once the server is
        // running, and the first request finds it ready.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~TimeEndpoint() {
        // Stopping makes the listening call return, which lets the join finish. Destroying a
        // thread that was not joined would end the program.
        server_.stop();
        thread_.join();
    }
    void answer(int m_status, std::string m_body) {
        std::lock_guard lock(mutex_);
        status_ = m_status;
        body_ = std::move(m_body);
    }
    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/date"; }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    int port_ = 0;
    int status_ = 200;
    std::string body_;
};

class ServerTimeTest : public ::testing::Test {
protected:
    ServerTime& make_clock(const std::string& m_endpoint) {
        auto& object = app_.scene().create_object("server_time");
        // The object stays inactive until its endpoint, offset and device time are set. Activating
        // it at the end starts the clock with these values in place.
        object.set_active(false);
        auto& clock = object.add_component<ServerTime>();
        clock.time_endpoint = m_endpoint;
        clock.local_offset = [](UtcTime) { return std::chrono::seconds{9h}; };
        clock.device_now = [] { return make_date_time(2025, 3, 4, 5, 6, 7); };
        // Frozen scaled time: waiting for an answer must not tick the clock.
        app_.time().set_time_scale(0.0f);
        object.set_active(true);
        return clock;
    }
    // Steps frames until no request is in flight (bounded).
    void settle(const ServerTime& m_clock) {
        // The request takes real time while frames are simulated, so each round also sleeps to let
        // the server answer. A missing client counts as settled.
        for (int i = 0; i < 500 && m_clock.http_client && m_clock.http_client->busy(); ++i) {
            app_.step_frames(1);
            std::this_thread::sleep_for(2ms);
        }
        app_.step_frames(1);
    }

    engine::HeadlessApp app_;
    TimeEndpoint endpoint_;
};

TEST_F(ServerTimeTest, QuotedUtcAnswerBecomesLocalTimeAndGoesOnline) {
    endpoint_.answer(200, "\"2024-05-01T12:00:00Z\"");
    auto& clock = make_clock(endpoint_.url());
    // No frame has been stepped yet, so the answer cannot have been taken up: a clock with an
    // endpoint starts offline.
    EXPECT_TRUE(clock.offlineFlag);
    settle(clock);
    EXPECT_FALSE(clock.offlineFlag);
    // 12:00 UTC plus the fixed nine hours.
    EXPECT_EQ(format_date_time(clock.Now), "2024/05/01 21:00:00");
}

TEST_F(ServerTimeTest, AnswerBefore2019IsKeptButStaysOffline) {
    endpoint_.answer(200, "2018-12-31T23:59:59Z");
    auto& clock = make_clock(endpoint_.url());
    // Replaced before the answer is taken up. With the nine-hour offset the local time would be
    // 08:59:59 on the first day of 2019, and the test would no longer show a date from before that
    // year.
    clock.local_offset = [](UtcTime) { return std::chrono::seconds{0}; };
    settle(clock);
    EXPECT_TRUE(clock.offlineFlag);
    EXPECT_EQ(format_date_time(clock.Now), "2018/12/31 23:59:59");
}

TEST_F(ServerTimeTest, FailuresLeaveTheClockOfflineAndTheTimeUnchanged) {
    // A good answer comes first, so there is a known time and an online state for the failures to
    // act on.
    endpoint_.answer(200, "\"2024-05-01T12:00:00Z\"");
    auto& clock = make_clock(endpoint_.url());
    settle(clock);
    ASSERT_FALSE(clock.offlineFlag);
    const auto before = clock.Now;

    struct Case {
        int status;
        const char* body;
    };
    // The first three bodies hold no date: nothing, a pair of quotes, and a word. The last holds a
    // valid one under status 500, so there the status alone must cause the rejection.
    for (const Case c :
         {Case{200, ""}, Case{200, "\"\""}, Case{200, "soon"}, Case{500, "2024-05-01T12:00:00Z"}}) {
        SCOPED_TRACE(std::string(c.body) + " / " + std::to_string(c.status));
        endpoint_.answer(c.status, c.body);
        clock.GetNetworkTime();
        // The clock goes offline as soon as it asks, before any reply, and a failed reply leaves
        // it so.
        EXPECT_TRUE(clock.offlineFlag);
        settle(clock);
        EXPECT_TRUE(clock.offlineFlag);
        EXPECT_EQ(clock.Now, before);
    }
}

// An endpoint that is set but does not answer is not replaced by the device clock. Otherwise the
// time would read 2025 here and not the earliest date.
TEST_F(ServerTimeTest, UnreachableEndpointStaysOffline) {
    auto& clock = make_clock("http://127.0.0.1:1/date");
    settle(clock);
    EXPECT_TRUE(clock.offlineFlag);
    EXPECT_EQ(clock.Now, earliest_date_time());
}

TEST_F(ServerTimeTest, TicksEverySecondAndFreezesInTheBackground) {
    endpoint_.answer(200, "2024-05-01T03:00:00Z");
    auto& clock = make_clock(endpoint_.url());
    settle(clock);
    ASSERT_EQ(format_date_time(clock.Now), "2024/05/01 12:00:00");

    app_.time().set_time_scale(1.0f);
    app_.step_seconds(10.0f);
    EXPECT_EQ(format_date_time(clock.Now), "2024/05/01 12:00:10");

    app_.pause_app();
    app_.step_frames(1);
    ASSERT_TRUE(clock.bPaused);
    // An hour of steps passes in the background and the displayed time stays at ten seconds past.
    app_.step_seconds(3600.0f, 0.5f);
    EXPECT_EQ(format_date_time(clock.Now), "2024/05/01 12:00:10");

    // Focus asks again, and the clock is offline until the answer.
    endpoint_.answer(200, "2024-05-01T04:00:00Z");
    app_.resume_app();
    app_.step_frames(1);
    EXPECT_FALSE(clock.bPaused);
    app_.time().set_time_scale(0.0f);
    settle(clock);
    EXPECT_FALSE(clock.offlineFlag);
    // The answer of 04:00 UTC gives 13:00:00 exactly. Adding the hour away to the old time would
    // have given 13:00:10, so the answer has replaced the count.
    EXPECT_EQ(format_date_time(clock.Now), "2024/05/01 13:00:00");
}

TEST_F(ServerTimeTest, FollowsRealTimeWhileTheGameIsPaused) {
    auto& clock = make_clock("");
    app_.time().set_time_scale(0.0f);  // a level-up panel
    app_.step_seconds(60.0f);
    // The device time is a constant in this fixture, so the extra minute can only come from the
    // clock's own counting, which goes on at time scale zero.
    EXPECT_EQ(format_date_time(clock.Now), "2025/03/04 05:07:07");
}

TEST_F(ServerTimeTest, WithoutAnEndpointTheDeviceClockAnswersAtOnce) {
    auto& clock = make_clock("");
    EXPECT_FALSE(clock.offlineFlag);
    // Equal to the device time with no nine hours added: the device's answer is taken as local
    // time already. No frame is needed for it.
    EXPECT_EQ(format_date_time(clock.Now), "2025/03/04 05:06:07");
}

TEST(NetworkTimeBody, ReadsCultureIndependentTexts) {
    struct Case {
        const char* body;
        const char* utc;  // nullptr: must not parse
    };
    // An offset is taken off, so 21:00+09:00 becomes 12:00, and a text without a zone is read as
    // UTC. The rejected texts show that the whole body must fit: a date followed by other words
    // fails, as do month 13, a time without a date, and a broken or impossible offset.
    const Case cases[] = {
        {"2024-05-01T12:00:00Z", "2024-05-01 12:00:00"},
        {"\"2024-05-01T12:00:00Z\"", "2024-05-01 12:00:00"},
        {"2024-05-01T12:00:00.123Z", "2024-05-01 12:00:00"},
        {"2024-05-01T21:00:00+09:00", "2024-05-01 12:00:00"},
        {"2024-05-01T12:00:00", "2024-05-01 12:00:00"},
        {" 2024-05-01 12:00:00\n", "2024-05-01 12:00:00"},
        {"Wed, 01 May 2024 12:00:00 GMT", "2024-05-01 12:00:00"},
        {"", nullptr},
        {"2024-13-01T12:00:00Z", nullptr},
        {"12:00", nullptr},
        {"2024-05-01T12:00:00Z trailing", nullptr},
        {"2024-05-01T12:00:00-?3:00", nullptr},
        {"2024-05-01T12:00:00+99:99", nullptr},
        {"2024-05-01T12:00:", nullptr},
        {"9999-05-01T12:00:00Z", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        std::string error;
        const auto parsed = NetworkTimeSource::parse_body(c.body, &error);
        if (c.utc == nullptr) {
            EXPECT_FALSE(parsed.has_value());
            EXPECT_FALSE(error.empty());
        } else {
            ASSERT_TRUE(parsed.has_value()) << error;
            // The %T format would print a fraction if the parsed type kept one, so the .123 case
            // also shows that the time is cut to whole seconds.
            EXPECT_EQ(date::format("%F %T", *parsed), c.utc);
        }
    }
}

}  // namespace
}  // namespace chipstorm
