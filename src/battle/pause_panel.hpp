#pragma once
// The pause screen: three tabs (robot with three stat groups, chipsets raised in
// this run, artifacts carried), resume and give-up buttons. Rows of a stat group
// hold the label as child 0 and the value as child 1.

#include <vector>

#include "combat/battle_context.hpp"
#include "platform/core/component_of.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {

class PausePanel : public engine::ComponentOf<PausePanel> {
public:
    std::vector<engine::Handle<engine::Image>> player_info_tab_imgs;
    std::vector<ObjHandle> player_info_content_trs;
    std::vector<engine::Handle<engine::Image>> stat_tab_imgs;
    std::vector<ObjHandle> stat_content_trs;
    engine::Handle<engine::Image> bernard_thumb;
    engine::Handle<engine::Text> level_text;
    // Chipset slots: "frame" (image and button) with "icon" under it, and "level".
    std::vector<ObjHandle> chipset_slots;
    // Artifact slots: "icon".
    std::vector<ObjHandle> artifact_slots;
    ObjHandle artifact_empty_note;

    void visit_refs(engine::RefVisitor& m_visitor) override;
};

}  // namespace chipstorm
