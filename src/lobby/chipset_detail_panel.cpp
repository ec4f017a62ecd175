/*
 * Fills and drives the panel that shows one chipset in detail, both in the lobby and during play.
 * show looks up the saved chipset and passes the pieces on: heading, type line, grade options and,
 * outside play, the action buttons. show_heading, show_options and show_actions work from plain
 * values rather than from the saved row. Separately, play_effect runs a timed upgrade or enforce
 * effect, which on_disable cuts short. Handles are resolved at each use, and a part that does not
 * resolve is skipped.
 */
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

// Up to this grade a button that is not ready stays visible at half opacity; above it the button
// is hidden.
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
    // The card is refreshed even without a row, and its answer later decides whether the upgrade
    // button is ready.
    if (auto* c = card.get()) upgradable = c->refresh(row, false, m_art, gi);
    if (!row) return;
    const int grade = row->chipset_grade;
    const auto& texts = m_dm.uILanguageData;
    show_heading(m_dm, m_art, text_entry(texts.chipset_name, m_target),
                 text_entry(texts.chipset_content, m_target), grade);
    // The qualified name reaches the free function, which the member type_text would otherwise
    // hide. Outside play the text is worked out for level 1.
    if (auto* t = type_text.get())
        t->set_text(::chipstorm::type_text(m_dm, m_target, m_play_flag ? m_play_level : 1, t->text()));

    const auto& grades = m_dm.chipsetInformData.chipsets[static_cast<std::size_t>(m_target)].grade_data;
    std::vector<GradeOptionRow> rows;
    // Entry 0 is left out, so the option of grade g lands in rows[g - 1], the layout show_options
    // expects.
    for (std::size_t g = 1; g < grades.size(); ++g)
        rows.push_back({grades[g].grade_option, grades[g].option_amount});
    show_options(m_dm, m_art, rows, grade);

    show_obj(play_close_btn, m_play_flag);
    show_obj(close_btn, !m_play_flag);
    // During play the chipset can only be looked at: the action buttons are hidden and
    // show_actions is never reached, so it cannot bring them back.
    if (m_play_flag) {
        show_obj(place_btn, false);
        show_obj(enforce_btn, false);
        show_obj(upgrade_btn, false);
        return;
    }
    show_actions(m_dm, {!m_placed_flag, chipset_rules::enforce_price(gi, row->chipset_plus),
                        chipset_rules::enforce_left(gi, grade, row->chipset_plus), upgradable, grade,
                        row->chipset_cnt, chipset_rules::upgrade_need(gi, grade)});
}

// The grade's name comes from ui_script at 90 + grade, and shares its colour with the chipset
// name.
void ChipsetDetailPanel::show_heading(const DataManager& m_dm, const ChipsetArt& m_art,
                                      const std::string& m_name, const std::string& m_content, int m_grade) {
    set(name_text, m_name);
    set(grade_text, text_entry(m_dm.uILanguageData.ui_script, m_grade + 90));
    colour(name_text, m_art.grade_color(m_grade));
    colour(grade_text, m_art.grade_color(m_grade));
    set(content_text, m_content);
}

void ChipsetDetailPanel::show_options(const DataManager& m_dm, const ChipsetArt& m_art,
                                      const std::vector<GradeOptionRow>& m_rows, int m_grade) {
    // Goes through the text slots of the panel rather than the rows: slots beyond the rows are
    // hidden, rows beyond the slots are not shown. At grade 2 with four rows, options 1 and 2 are
    // open while 3 and 4 are locked.
    for (int g = 1; g <= static_cast<int>(option_texts.size()); ++g) {
        const auto at = static_cast<std::size_t>(g - 1);
        const bool exists = at < m_rows.size();
        const bool locked = m_grade < g;
        if (auto* t = option_texts[at].get()) {
            t->game_object().set_active(exists);
            if (exists) {
                const auto& entry = m_rows[at];
                t->set_text(
                    option_text(m_dm, text_entry(m_dm.uILanguageData.item_option_content, entry.grade_option),
                                entry.option_amount, locked, g));
                // Locked options all take colour 5 instead of that of their own grade.
                t->set_color(m_art.grade_color(locked ? 5 : g));
            }
        }
        // There may be fewer lock icons than texts, so the index is checked separately.
        if (at < option_locks.size()) show_obj(option_locks[at], exists && locked);
    }
}

void ChipsetDetailPanel::show_actions(const DataManager& m_dm, const DetailActions& m_actions) {
    show_obj(place_btn, m_actions.place_shown);
    const int grade = m_actions.grade;
    set(enforce_price_text, m_actions.price ? format_n0(*m_actions.price) : "-");
    // Without a price there is nothing to pay, so the button is not ready even if enforce levels
    // remain, and the price reads "-".
    button_state(enforce_btn, enforce_group, m_actions.enforce_left && m_actions.price, grade);

    button_state(upgrade_btn, upgrade_group, m_actions.upgradable, grade);
    // The marker for the highest grade is not a real count, so it is shown as 0: three copies held
    // then read "(3/0)".
    const int need = m_actions.need == chipset_rules::max_grade_need ? 0 : m_actions.need;
    set(upgrade_text,
        format_text(text_entry(m_dm.uILanguageData.ui_script, 86) + " ({0}/{1})", {m_actions.count, need}));
    const bool germanium_step = grade == chipset_rules::germanium_grade;
    show_obj(germanium_line, germanium_step);
    if (germanium_step) {
        const int held = m_dm.myPlayerData.germanium;
        set(germanium_text, format_text(" ({0}/10)", {held}));
        // Has to follow button_state, which sets the opacity from the upgrade check alone; too
        // little germanium then dims the button again. Whether it is shown does not change.
        if (held < chipset_rules::germanium_need) {
            if (auto* g = upgrade_group.get()) g->set_alpha(0.5f);
        }
    }
}

void ChipsetDetailPanel::play_effect(bool m_upgrade, bool m_restart) {
    const auto& effect = m_upgrade ? upgrade_effect : enforce_effect;
    auto* obj = effect.get();
    if (!obj) return;
    // Without m_restart an effect that is already showing keeps running with its timer untouched.
    if (!m_restart && obj->active_self()) return;
    // Switching off first makes the object go through activation again, since setting an active
    // object active would not replay it.
    obj->set_active(false);
    obj->set_active(true);
    // Drops the timer of an earlier effect, which would otherwise end this one too soon. As that
    // effect may still be visible, the new timer hides both.
    cancel_invokes();
    invoke(
        [this] {
            show_obj(upgrade_effect, false);
            show_obj(enforce_effect, false);
        },
        effect_seconds);
}

// Clears the pending timer and both effects, so a reopened panel does not start with a leftover
// effect.
void ChipsetDetailPanel::on_disable() {
    cancel_invokes();
    show_obj(upgrade_effect, false);
    show_obj(enforce_effect, false);
}

// Each handle is passed under its member's name; a new handle member needs a line here to reach
// the visitor.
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
