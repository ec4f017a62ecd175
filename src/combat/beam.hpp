#pragma once
// The laser: a line from the beam to its target that thickens while it keeps
// hitting the same monster and deals a damage tick every chipset_target_timer.
// A turret beam has no eye point and draws from beamStart to beamEnd.

#include "combat/battle_context.hpp"
#include "combat/chipset_live_data.hpp"
#include "platform/core/component_of.hpp"
#include "platform/render/line_renderer.hpp"

namespace chipstorm {

class Player1;

class Beam : public engine::ComponentOf<Beam> {
public:
    static constexpr float base_width = 0.35f;

    ObjHandle eye_pos_tr;  // none for a turret beam
    ObjHandle beamStart;
    ObjHandle beamEnd;
    ObjHandle beam;
    engine::Handle<engine::LineRenderer> line;
    float beamEndOffset = 1;
    float textureScrollSpeed = 8;
    float textureLengthScale = 3;
    float c_time = 0;
    ObjHandle before_monster_tr;
    int atk_focus_cnt = 0;
    // Whose tally the ticks count in (the robot's laser; a turret may leave it none).
    engine::Handle<Player1> credit;

    void ShootBeamInDir(engine::Vec2 m_dir, engine::GameObject& m_target_enemy_tr,
                        const ChipsetLiveData& m_chipset_live_data);
    void ShootBeamTurret();

    void update() override;
    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    void scroll_texture(float m_length);
};

}  // namespace chipstorm
