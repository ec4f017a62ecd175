#pragma once
// The hosted database client. There is no database yet: every read of the
// player's server copy finishes at once with "null" (no copy on the server).

#include <string>

#include "platform/core/component_of.hpp"

namespace chipstorm {

class RealtimeDatabase : public engine::ComponentOf<RealtimeDatabase> {
public:
    // Set while a read of the server copy is under way; the lobby clears it.
    bool loading_server_data_flag = false;

    // Reads "users"/m_user_id and hands the text to the scene's DataManager.
    void LoadServerData(const std::string& m_user_id);
};

}  // namespace chipstorm
