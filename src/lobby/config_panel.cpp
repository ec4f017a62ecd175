/*
 * Draws the settings tab from a ConfigView. redraw sets the account block, then the switches, and
 * last the rows that depend on the platform or language. It reaches the scene through handles and
 * child positions, so the order of children in the prefab matters. Missing objects are skipped,
 * which leaves the rest of the tab drawn.
 */
#include "lobby/config_panel.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {

namespace {

// Accepts a null parent and returns null for an index past the end, so calls can be nested without
// a test between them.
engine::GameObject* child_at(engine::GameObject* m_parent, std::size_t m_index) {
    return m_parent && m_index < m_parent->child_count() ? &m_parent->child(m_index) : nullptr;
}

void show(engine::GameObject* m_obj, bool m_on) {
    if (m_obj) m_obj->set_active(m_on);
}

// Does nothing when the object is null or no text component is found under it.
void label(engine::GameObject* m_obj, const std::string& m_text) {
    if (!m_obj) return;
    if (auto* text = m_obj->get_component_in_children<engine::Text>(true)) text->set_text(m_text);
}

}  // namespace

// The names are the keys under which the visitor meets each handle; a new handle field has to be
// added here to be visited.
void ConfigPanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("config_login_group_tr", config_login_group_tr);
    m_visitor("config_user_id_text", config_user_id_text);
    m_visitor("config_btns", config_btns);
    m_visitor("comfort_btns", comfort_btns);
    m_visitor("review_btn", review_btn);
    m_visitor("store_btn", store_btn);
}

void ConfigPanel::redraw(const ConfigView& m_view) {
    auto* group = config_login_group_tr.get();
    auto* provider = child_at(group, 3);
    // The index follows the order of sp_auth_icons; if the list is too short, the sprite stays as
    // it was.
    const auto icon = [&](std::size_t m_index) {
        auto* image = provider ? provider->get_component_in_children<engine::Image>(true) : nullptr;
        if (image && m_index < sp_auth_icons.size()) image->set_sprite(sp_auth_icons[m_index]);
    };
    show(child_at(group, 2), m_view.signed_in);
    show(child_at(group, 4), !m_view.signed_in);
    show(child_at(group, 5), false);
    if (m_view.signed_in) {
        icon(m_view.apple_provider ? 2 : 1);
        label(provider, m_view.apple_provider ? "Apple" : "GOOGLE");
    } else {
        icon(0);
        label(provider, "GUEST");
        // The Apple button is a child of the sign-in part, so it needs setting only while that
        // part is shown.
        show(child_at(child_at(group, 4), 1), m_view.ios);
    }
    if (auto* text = config_user_id_text.get()) text->set_text(m_view.user_id_line);

    const auto button = [&](std::size_t m_index) {
        return m_index < config_btns.size() ? config_btns[m_index].get() : nullptr;
    };
    // The image is taken from the button itself, the text from its children.
    const auto paint = [&](engine::GameObject* m_button, const ConfigView::Switch& m_switch) {
        if (!m_button) return;
        if (auto* image = m_button->get_component<engine::Image>())
            image->set_sprite(m_switch.on ? sp_long_cyan : sp_long_grey);
        label(m_button, m_switch.label);
        // Dark words on the light grey of an off switch: white there is hard to read.
        if (auto* text = m_button->get_component_in_children<engine::Text>(true))
            text->set_color(m_switch.on ? engine::Color::white() : off_label_color);
    };
    label(button(0), m_view.account_title);
    paint(button(1), m_view.music);
    paint(button(2), m_view.sound);
    paint(button(3), m_view.status);
    // Index 4 is passed over: redraw doesn't touch that button.
    paint(button(5), m_view.pad);
    // Rows 6 and 7 exclude each other; the version text is written only to row 7, when that one is
    // shown.
    show(button(6), m_view.ios);
    show(button(7), !m_view.ios);
    if (!m_view.ios) label(button(7), "VERSION : " + m_view.version);
    show(button(8), m_view.korean);
    show(review_btn.get(), m_view.in_app_review);
    show(store_btn.get(), !m_view.in_app_review);
    // Stops at the shorter list, so buttons without a matching switch keep their present look.
    for (std::size_t i = 0; i < comfort_btns.size() && i < m_view.comfort.size(); ++i)
        paint(comfort_btns[i].get(), m_view.comfort[i]);
}

}  // namespace chipstorm
