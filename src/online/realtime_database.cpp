/*
 * Answers a read within the same call by handing "null" to the DataManager.
 */
#include "online/realtime_database.hpp"

#include "data/data_manager.hpp"
#include "platform/base/log.hpp"
#include "platform/core/scene.hpp"

namespace chipstorm {

void RealtimeDatabase::LoadServerData(const std::string& m_user_id) {
    // Raised before the handover, so a clear made during it is kept.
    loading_server_data_flag = true;
    engine::log_message("LoadServerData " + m_user_id);
    if (auto* data = scene().service<DataManager>()) {
        data->SetServerData(std::string("null"));
    } else {
        loading_server_data_flag = false;
    }
}

}  // namespace chipstorm
