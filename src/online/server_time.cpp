/*
 * Keeps a local wall clock in Now. The clock is set from a time endpoint, or from the device when
 * no endpoint is configured, and update() then advances it by whole real seconds. offlineFlag
 * stays set until a plausible time arrives. Pausing freezes the clock, and regaining focus asks
 * for the time again.
 */
#include "online/server_time.hpp"

#include <ctime>

#include "platform/core/scene.hpp"

namespace chipstorm {

namespace {

constexpr int first_trusted_year = 2019;

int year_of(DateTime m_time) {
    return static_cast<int>(date::year_month_day{date::floor<date::days>(m_time)}.year());
}

}  // namespace

// Copies the settings and the clock but not the time source, whose pending callbacks point at the
// original object. The copy makes its own on its first request.
ServerTime::ServerTime(const ServerTime& m_other)
    : engine::ComponentOf<ServerTime>(m_other),
      bPaused(m_other.bPaused),
      offlineFlag(m_other.offlineFlag),
      Now(m_other.Now),
      time_endpoint(m_other.time_endpoint),
      local_offset(m_other.local_offset),
      device_now(m_other.device_now),
      http_client(m_other.http_client) {}

// The offset is taken for the given moment, because daylight saving can change it during the year.
std::chrono::seconds ServerTime::system_local_offset(UtcTime m_at) {
    const std::time_t t = m_at.time_since_epoch().count();
    std::tm local{};
    localtime_r(&t, &local);
    return std::chrono::seconds{local.tm_gmtoff};
}

DateTime ServerTime::system_local_now() {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // The offset is added into the value itself: 12:00 UTC at +9 h is stored as 21:00.
    return DateTime{now.time_since_epoch() + system_local_offset(now)};
}

void ServerTime::awake() {
    GetNetworkTime();
}

void ServerTime::update() {
    if (source_) source_->poll();
    // Real time, not game time: a level-up or pause panel stops the game, not the clock.
    real_seconds_ += time().unscaled_delta_time();
    // A long frame is caught up in full: 2.5 s adds two seconds and carries 0.5 over.
    while (real_seconds_ >= 1.0) {
        real_seconds_ -= 1.0;
        AddSecond();
    }
}

void ServerTime::on_application_pause(bool m_paused) {
    if (m_paused) {
        OnPauseApp();
    } else {
        OnFocusApp();
    }
}

void ServerTime::GetNetworkTime() {
    // Set first, so the clock counts as offline while a request is under way.
    offlineFlag = true;
    if (time_endpoint.empty()) {
        OnTimeReceivedLocal(device_now());
        return;
    }
    if (!source_) {
        if (!http_client && attached()) {
            if (auto* shared = scene().service<engine::HttpClient>()) {
                // The service outlives every component of the scene.
                http_client = std::shared_ptr<engine::HttpClient>(shared, [](engine::HttpClient*) {});
            }
        }
        if (!http_client) http_client = std::make_shared<engine::HttpClient>();
        source_ = std::make_unique<NetworkTimeSource>(http_client);
    }
    // Capturing this relies on the completion running from source_->poll(), which this component
    // calls in update().
    source_->request(time_endpoint, [this](bool ok, const std::string& error, UtcTime time) {
        OnTimeReceived(ok, error, time);
    });
}

void ServerTime::OnTimeReceived(bool success, const std::string& error, UtcTime time) {
    (void)error;
    // A failure leaves Now as it was, still ticking, and only marks it offline.
    if (!success) {
        offlineFlag = true;
        return;
    }
    OnTimeReceivedLocal(DateTime{time.time_since_epoch() + local_offset(time)});
}

void ServerTime::OnTimeReceivedLocal(DateTime m_local_now) {
    Now = m_local_now;
    // Drops the old part-second, so the new time lasts a full second before its first step.
    real_seconds_ = 0.0;
    // A zero date from a broken endpoint is kept but not trusted.
    offlineFlag = year_of(Now) < first_trusted_year;
}

void ServerTime::AddSecond() {
    // Seconds that pass while paused are discarded, not saved up; the new request on focus makes
    // up for them.
    if (!bPaused) Now += std::chrono::seconds{1};
}

void ServerTime::OnPauseApp() {
    bPaused = true;
}

void ServerTime::OnFocusApp() {
    // Focus without an earlier pause is ignored, which avoids a needless request.
    if (!bPaused) return;
    bPaused = false;
    GetNetworkTime();
}

}  // namespace chipstorm
