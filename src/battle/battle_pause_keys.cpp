/*
 * Handles the back key and loss of focus for a battle without a lobby. Both paths go through
 * standalone_run, which yields the manager only while play_flag is set and no _mainM is attached.
 */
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

void BattlePauseKeys::on_application_pause(bool m_paused) {
    PlayManager* play = standalone_run();
    if (m_paused && play && !play->pause_shown()) play->showPausePanel();
}

void BattlePauseKeys::update() {
    const auto* input = scene().service<engine::Input>();
    PlayManager* play = input && input->back_down() ? standalone_run() : nullptr;
    if (!play) return;
    // The detail lies above the pause panel, so it closes first; one press closes one layer.
    if (play->detail_shown()) {
        play->hide_artifact_detail();
    } else if (play->pause_shown()) {
        play->hidePausePanel();
    } else {
        play->showPausePanel();
    }
}

void BattlePauseKeys::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("_pM", _pM);
}

}  // namespace chipstorm
