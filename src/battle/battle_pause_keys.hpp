#pragma once
// A battle played without the lobby (the desktop's --play-chapter) opens its
// pause panel when the window loses focus or hides, and on the back key; the
// back key again closes a detail or the pause panel. With a lobby attached the
// lobby's handlers do this, so this one stays out of the way.

#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"

namespace chipstorm {

class PlayManager;

class BattlePauseKeys : public engine::ComponentOf<BattlePauseKeys> {
public:
    engine::Handle<PlayManager> _pM;

    void update() override;
    void on_application_pause(bool m_paused) override;
    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    [[nodiscard]] PlayManager* standalone_run() const;
};

}  // namespace chipstorm
