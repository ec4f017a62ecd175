#pragma once
// The screens at the end of a run, wired inside their prefabs so the battle
// manager reaches each one through one reference: the revival offer, the
// defeat and clear results, and the give-up confirmation.

#include <vector>

#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"

namespace engine {
class Button;
class ComponentRegistry;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace chipstorm {

class PlayManager;

using PanelObj = engine::Handle<engine::GameObject>;
using PanelButton = engine::Handle<engine::Button>;
using PanelText = engine::Handle<engine::Text>;

// The offer after a death: rubies or an advertisement, a free VIP revival, or give up.
class RevivePanel : public engine::ComponentOf<RevivePanel> {
public:
    PanelButton ads_btn;
    PanelButton ruby_btn;
    PanelButton vip_btn;
    PanelButton retire_btn;
    PanelText price_text;

    // The paying buttons for ordinary players, the VIP one otherwise.
    void show_buttons(bool m_vip);
    void bind(PlayManager& m_pM);
    void visit_refs(engine::RefVisitor& m_visitor) override;
};

// A result popup. The parts appear one by one in the result routines; a tap on
// the shade finishes the motion at once.
class ResultPanel : public engine::ComponentOf<ResultPanel> {
public:
    PanelObj header;
    PanelObj mark;  // new-record or new-chapter mark, or the boss icon
    PanelObj chapter_line;
    PanelObj datachip_line;
    PanelObj ruby_line;
    PanelObj button_row;
    PanelObj ranking_line;
    PanelObj time_line;
    PanelText chapter_text;
    PanelText wave_text;
    PanelText datachip_text;
    PanelText ruby_text;
    PanelText ranking_text;
    PanelText time_text;
    engine::Handle<engine::Image> mark_image;
    PanelButton collect_btn;
    PanelButton ads_btn;
    PanelButton vip_btn;
    PanelButton skip_btn;

    // Every part hidden, counters at zero, the button row's children by VIP.
    void reset(bool m_vip);
    void bind(PlayManager& m_pM);
    void visit_refs(engine::RefVisitor& m_visitor) override;
};

class QuitConfirmPanel : public engine::ComponentOf<QuitConfirmPanel> {
public:
    PanelButton yes_btn;
    PanelButton no_btn;

    void bind(PlayManager& m_pM);
    void visit_refs(engine::RefVisitor& m_visitor) override;
};

void register_battle_end_panels(engine::ComponentRegistry& m_registry);

}  // namespace chipstorm
