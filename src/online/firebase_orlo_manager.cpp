/*
 * Forgets any stored user id, so signed_in() answers false after the call.
 */
#include "online/firebase_orlo_manager.hpp"

#include "platform/base/log.hpp"

namespace chipstorm {

void FirebaseOrloManager::InitFireBaseAuth() {
    engine::log_message("InitFireBaseAuth: no sign-in service on this platform");
    user.reset();
}

}  // namespace chipstorm
