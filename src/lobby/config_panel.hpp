#pragma once
// The settings tab as drawn: the account block, the switches (music, sound,
// floating numbers, joystick, and the comfort options beside them), the review
// and community buttons and the version rows. The lobby manager decides; this
// only shows what it is told.

#include <string>
#include <vector>

#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"
#include "platform/render/color.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace chipstorm {

struct ConfigView {
    bool signed_in = false;
    bool apple_provider = false;  // the last provider is not Google
    bool ios = false;
    bool korean = false;
    // The store's in-app review flow exists here (phones); elsewhere the store page stands in.
    bool in_app_review = false;
    std::string user_id_line;
    std::string account_title;
    std::string version;
    // Buttons 1, 2, 3, 5: on, label.
    struct Switch {
        bool on = false;
        std::string label;
    };
    Switch music, sound, status, pad;
    // Screen shake, flash reduction, colour palette, text size.
    std::vector<Switch> comfort;
};

class ConfigPanel : public engine::ComponentOf<ConfigPanel> {
public:
    // The account block: child 2 signed-in part, 3 provider icon and label,
    // 4 sign-in buttons (its child 1 the Apple button), 5 an extra part kept hidden.
    engine::Handle<engine::GameObject> config_login_group_tr;
    engine::Handle<engine::Text> config_user_id_text;
    // 0 account title, 1 music, 2 sound, 3 floating numbers, 5 joystick mode,
    // 6 and 7 version rows, 8 community board.
    std::vector<engine::Handle<engine::GameObject>> config_btns;
    std::vector<engine::Handle<engine::GameObject>> comfort_btns;
    engine::Handle<engine::GameObject> review_btn;
    engine::Handle<engine::GameObject> store_btn;
    std::vector<std::string> sp_auth_icons;  // guest, Google, Apple
    std::string sp_long_cyan;
    std::string sp_long_grey;
    engine::Color off_label_color = engine::Color::from_rgba8(0x1b, 0x1f, 0x3b);
    // Where config_patch_btn and the store page go.
    std::string community_url;
    std::string store_url;

    void redraw(const ConfigView& m_view);
    void visit_refs(engine::RefVisitor& m_visitor) override;
};

}  // namespace chipstorm
