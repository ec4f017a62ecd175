#include "battle/battle_pause_keys.hpp"

#include "battle/play_manager.hpp"
#include "platform/core/input.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/core/scene.hpp"

namespace chipstorm {

PlayManager* BattlePauseKeys::standalone_run() const {
    PlayManager* play = _pM.get();
    return play && !play->_mainM && play->play_flag ? play : nullptr;
}

void BattlePauseKeys::pause() {
    PlayManager* play = standalone_run();
    // A level-up or another panel that froze the battle keeps its own pause.
    if (!play || play->pause_flag) return;
    play->set_pause(true);
    paused_here_ = true;
}

void BattlePauseKeys::on_application_pause(bool m_paused) {
    if (m_paused) pause();
}

void BattlePauseKeys::update() {
    const auto* input = scene().service<engine::Input>();
    if (!input || !input->back_down()) return;
    PlayManager* play = standalone_run();
    if (play && paused_here_ && play->pause_flag) {
        paused_here_ = false;
        play->set_pause(false);
    } else {
        pause();
    }
}

void BattlePauseKeys::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("_pM", _pM);
}

}  // namespace chipstorm
