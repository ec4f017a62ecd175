#include "battle/boss_bar_intro.hpp"

#include "battle/play_manager.hpp"

namespace chipstorm {

void BossBarIntro::on_enable() {
    invoke(
        [this] {
            if (_pM) _pM->setBoss2();
        },
        delay);
}

// A bar hidden before its frame came up must not open it later.
void BossBarIntro::on_disable() {
    cancel_invokes();
}

}  // namespace chipstorm
