#pragma once
// The chipset detail: the card, name and grade, description, type text, the
// four grade-option rows and the place, enforce and upgrade buttons.

#include <vector>

#include "data/data_manager.hpp"
#include "lobby/chipset_icon_group.hpp"

namespace engine {
class CanvasGroup;
}

namespace chipstorm {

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
    // The card's flash after an upgrade or an enforcement.
    void play_effect(bool m_upgrade);

    void on_disable() override;
    void visit_refs(engine::RefVisitor& m_visitor) override;
};

}  // namespace chipstorm
