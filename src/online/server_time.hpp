#pragma once
// The one clock every date and elapsed-time rule reads. It asks a time
// endpoint for the current time and then ticks it forward once a second;
// while no confirmed time is held it reports itself offline.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/date_time.hpp"
#include "online/network_time_source.hpp"
#include "platform/core/component_of.hpp"

namespace chipstorm {

class ServerTime : public engine::ComponentOf<ServerTime> {
public:
    ServerTime() = default;
    // A copy keeps the settings and the time, never requests in flight.
    ServerTime(const ServerTime& m_other);

    bool bPaused = false;
    bool offlineFlag = true;
    DateTime Now = earliest_date_time();

    // Where GetNetworkTime asks; empty means the device clock answers at once
    // (desktops; phones and tests configure an endpoint).
    std::string time_endpoint;
    // Offset of the device's zone from UTC at a given instant.
    std::function<std::chrono::seconds(UtcTime)> local_offset = system_local_offset;
    // The device's own local time, for the no-endpoint path.
    std::function<DateTime()> device_now = system_local_now;
    // Transfers; the scene's HttpClient service when there is one.
    std::shared_ptr<engine::HttpClient> http_client;

    void GetNetworkTime();
    void OnTimeReceived(bool success, const std::string& error, UtcTime time);
    void OnTimeReceivedLocal(DateTime m_local_now);
    void AddSecond();
    void OnPauseApp();
    void OnFocusApp();

    static std::chrono::seconds system_local_offset(UtcTime m_at);
    static DateTime system_local_now();

    void awake() override;
    void update() override;
    void on_application_pause(bool m_paused) override;

private:
    std::unique_ptr<NetworkTimeSource> source_;
    double real_seconds_ = 0.0;  // since the last whole second was added
};

}  // namespace chipstorm
