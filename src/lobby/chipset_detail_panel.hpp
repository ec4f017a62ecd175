#pragma once
// The chipset detail: the card, name and grade, description, type text, the
// four grade-option rows and the place, enforce and upgrade buttons. The drone
// tab's detail is this panel too, filled through the same parts.

#include <optional>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "lobby/chipset_icon_group.hpp"

namespace engine {
class CanvasGroup;
}

namespace chipstorm {

// The grade option of grade row g (1 upward).
struct GradeOptionRow {
    int grade_option = 0;
    int option_amount = 0;
};

// What the place, enforce and upgrade buttons show for an item in the lobby.
struct DetailActions {
    bool place_shown = false;
    std::optional<int> price;  // none past the price table
    bool enforce_left = false;
    bool upgradable = false;
    int grade = 0;
    int count = 0;
    int need = 0;  // 9999 at the highest grade
};

class ChipsetDetailPanel : public engine::ComponentOf<ChipsetDetailPanel> {
public:
    static constexpr float effect_seconds = 0.6f;

    engine::Handle<ChipsetIconGroup> card;
    engine::Handle<engine::Text> name_text;
    engine::Handle<engine::Text> grade_text;
    engine::Handle<engine::Text> content_text;
    engine::Handle<engine::Text> type_text;
    std::vector<engine::Handle<engine::Text>> option_texts;  // grade rows 1 to 4
    std::vector<engine::Handle<engine::GameObject>> option_locks;
    engine::Handle<engine::GameObject> place_btn;
    engine::Handle<engine::GameObject> enforce_btn;
    engine::Handle<engine::CanvasGroup> enforce_group;
    engine::Handle<engine::Text> enforce_price_text;
    engine::Handle<engine::GameObject> upgrade_btn;
    engine::Handle<engine::CanvasGroup> upgrade_group;
    engine::Handle<engine::Text> upgrade_text;
    engine::Handle<engine::GameObject> germanium_line;
    engine::Handle<engine::Text> germanium_text;
    engine::Handle<engine::GameObject> close_btn;
    engine::Handle<engine::GameObject> play_close_btn;
    engine::Handle<engine::GameObject> upgrade_effect;
    engine::Handle<engine::GameObject> enforce_effect;

    // Fills the panel for chipset m_target. In battle mode the type text is for
    // m_play_level and only the close button shows.
    void show(const DataManager& m_dm, const ChipsetArt& m_art, int m_target, bool m_placed_flag,
              bool m_play_flag, int m_play_level);
    // The parts of show, for an item of either tab.
    void show_heading(const DataManager& m_dm, const ChipsetArt& m_art, const std::string& m_name,
                      const std::string& m_content, int m_grade);
    // m_rows[g - 1] is grade row g; a row past the list is hidden.
    void show_options(const DataManager& m_dm, const ChipsetArt& m_art,
                      const std::vector<GradeOptionRow>& m_rows, int m_grade);
    void show_actions(const DataManager& m_dm, const DetailActions& m_actions);
    // The card's flash after an upgrade or an enforcement; with m_restart false a
    // flash already showing runs on.
    void play_effect(bool m_upgrade, bool m_restart = true);

    void on_disable() override;
    void visit_refs(engine::RefVisitor& m_visitor) override;
};

}  // namespace chipstorm
