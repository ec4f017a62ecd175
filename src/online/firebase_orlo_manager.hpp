#pragma once
// The sign-in manager. No sign-in service exists on desktop: nobody is ever
// signed in, so every account path of the lobby falls through to the guest one.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component_of.hpp"

namespace chipstorm {

class FirebaseOrloManager : public engine::ComponentOf<FirebaseOrloManager> {
public:
    // The signed-in user's id; none while a guest.
    std::optional<std::string> user;
    // The signed-in user's providers ("google.com", "apple.com"), the latest last.
    std::vector<std::string> providers;

    void InitFireBaseAuth();
    [[nodiscard]] bool signed_in() const { return user.has_value(); }
    [[nodiscard]] std::string user_id() const { return user.value_or(""); }
};

}  // namespace chipstorm
