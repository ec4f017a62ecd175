#include "lobby/chipset_detail_panel.hpp"

#include "data/text_format.hpp"
#include "lobby/chipset_rules.hpp"
#include "lobby/chipset_values.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {
namespace {

constexpr int highest_dimmed_grade = 3;

void show_obj(const engine::Handle<engine::GameObject>& m_obj, bool m_on) {
    if (auto* obj = m_obj.get()) obj->set_active(m_on);
}

void set(const engine::Handle<engine::Text>& m_text, const std::string& m_value) {
    if (auto* t = m_text.get()) t->set_text(m_value);
}

void colour(const engine::Handle<engine::Text>& m_text, engine::Color m_color) {
    if (auto* t = m_text.get()) t->set_color(m_color);
}

// Full opacity, half (dimmed but pressable: the press explains why), or hidden.
void button_state(const engine::Handle<engine::GameObject>& m_btn,
                  const engine::Handle<engine::CanvasGroup>& m_group, bool m_ready, int m_grade) {
    const bool shown = m_ready || m_grade <= highest_dimmed_grade;
    show_obj(m_btn, shown);
    if (auto* g = m_group.get()) g->set_alpha(m_ready ? 1.0f : 0.5f);
}

}  // namespace

void ChipsetDetailPanel::show(const DataManager& m_dm, const ChipsetArt& m_art, int m_target,
                              bool m_placed_flag, bool m_play_flag, int m_play_level) {
    game_object().set_active(true);
    const auto row = chipset_rules::get_saved_chipset(m_dm, m_target);
    const GameInform no_tables;
    const GameInform& gi = m_dm.gameInform ? *m_dm.gameInform : no_tables;
    bool upgradable = false;
    if (auto* c = card.get()) upgradable = c->refresh(row, false, m_art, gi);
    if (!row) return;
    const int grade = row->chipset_grade;
    const auto& texts = m_dm.uILanguageData;
    set(name_text, text_entry(texts.chipset_name, m_target));
    set(grade_text, text_entry(texts.ui_script, grade + 90));
    colour(name_text, m_art.grade_color(grade));
    colour(grade_text, m_art.grade_color(grade));
    set(content_text, text_entry(texts.chipset_content, m_target));
    if (auto* t = type_text.get())
        t->set_text(::chipstorm::type_text(m_dm, m_target, m_play_flag ? m_play_level : 1, t->text()));

    const auto& grades = m_dm.chipsetInformData.chipsets[static_cast<std::size_t>(m_target)].grade_data;
    for (int g = 1; g <= static_cast<int>(option_texts.size()); ++g) {
        const auto at = static_cast<std::size_t>(g - 1);
        const bool exists = g < static_cast<int>(grades.size());
        const bool locked = grade < g;
        if (auto* t = option_texts[at].get()) {
            t->game_object().set_active(exists);
            if (exists) {
                const auto& entry = grades[static_cast<std::size_t>(g)];
                t->set_text(option_text(m_dm, text_entry(texts.item_option_content, entry.grade_option),
                                        entry.option_amount, locked, g));
                t->set_color(m_art.grade_color(locked ? 5 : g));
            }
        }
        if (at < option_locks.size()) show_obj(option_locks[at], exists && locked);
    }

    show_obj(play_close_btn, m_play_flag);
    show_obj(close_btn, !m_play_flag);
    if (m_play_flag) {
        show_obj(place_btn, false);
        show_obj(enforce_btn, false);
        show_obj(upgrade_btn, false);
        return;
    }
    show_obj(place_btn, !m_placed_flag);

    const auto price = chipset_rules::enforce_price(gi, row->chipset_plus);
    set(enforce_price_text, price ? format_n0(*price) : "-");
    button_state(enforce_btn, enforce_group,
                 chipset_rules::enforce_left(gi, grade, row->chipset_plus) && price, grade);

    button_state(upgrade_btn, upgrade_group, upgradable, grade);
    const int need = chipset_rules::upgrade_need(gi, grade);
    set(upgrade_text, format_text(text_entry(texts.ui_script, 86) + " ({0}/{1})",
                                  {row->chipset_cnt, need == chipset_rules::max_grade_need ? 0 : need}));
    const bool germanium_step = grade == chipset_rules::germanium_grade;
    show_obj(germanium_line, germanium_step);
    if (germanium_step) {
        const int held = m_dm.myPlayerData.germanium;
        set(germanium_text, format_text(" ({0}/10)", {held}));
        if (held < chipset_rules::germanium_need) {
            if (auto* g = upgrade_group.get()) g->set_alpha(0.5f);
        }
    }
}

void ChipsetDetailPanel::play_effect(bool m_upgrade) {
    const auto& effect = m_upgrade ? upgrade_effect : enforce_effect;
    auto* obj = effect.get();
    if (!obj) return;
    obj->set_active(false);
    obj->set_active(true);
    cancel_invokes();
    invoke(
        [this] {
            show_obj(upgrade_effect, false);
            show_obj(enforce_effect, false);
        },
        effect_seconds);
}

void ChipsetDetailPanel::on_disable() {
    cancel_invokes();
    show_obj(upgrade_effect, false);
    show_obj(enforce_effect, false);
}

void ChipsetDetailPanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("card", card);
    m_visitor("name_text", name_text);
    m_visitor("grade_text", grade_text);
    m_visitor("content_text", content_text);
    m_visitor("type_text", type_text);
    m_visitor("option_texts", option_texts);
    m_visitor("option_locks", option_locks);
    m_visitor("place_btn", place_btn);
    m_visitor("enforce_btn", enforce_btn);
    m_visitor("enforce_group", enforce_group);
    m_visitor("enforce_price_text", enforce_price_text);
    m_visitor("upgrade_btn", upgrade_btn);
    m_visitor("upgrade_group", upgrade_group);
    m_visitor("upgrade_text", upgrade_text);
    m_visitor("germanium_line", germanium_line);
    m_visitor("germanium_text", germanium_text);
    m_visitor("close_btn", close_btn);
    m_visitor("play_close_btn", play_close_btn);
    m_visitor("upgrade_effect", upgrade_effect);
    m_visitor("enforce_effect", enforce_effect);
}

}  // namespace chipstorm
