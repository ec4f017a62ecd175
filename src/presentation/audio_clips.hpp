#pragma once
// The named effect clips every screen plays through SoundManager. Each field
// is the sound bank's clip of the same name.

#include <string_view>

#include "platform/audio/audio_clip.hpp"

namespace engine {
class SoundBank;
}

namespace chipstorm {

// The clip names in their fixed order, written once for the fields and the lookup.
// clang-format off
#define CHIPSTORM_AUDIO_CLIPS(X) \
    X(artifact_popup) X(bernard_die) X(boss_jump_up) X(boss_warning) X(datachip_get) X(event_popup) \
    X(game_over) X(medikit_heal) X(new_content) X(rebirth_popup) X(ruby_get) X(stage_clear) \
    X(start_game) X(ruby_use) X(ui_click) X(box_chipset_out) X(box_open) X(carbon_extract) \
    X(chipset_equip) X(chipset_level_up) X(chipset_upgrade) X(click_negative) X(click_positive) \
    X(germanium_extract) X(levelup) X(stat_choose) X(stat_rolling) X(boss_dash_attack) \
    X(boss_jump_attack) X(boss_laser_attack) X(monster_dash_attack) X(monster_hit_00) X(monster_hit_01) \
    X(normal_boss_die) X(last_boss_die) X(last_boss_wakeup) X(boss_heal_sound) X(monster_heal_sound) \
    X(basic_gun) X(beam_turret_shoot) X(bernard_footstep) X(blackhole_mine_vacuum) X(flamethrower_shoot) \
    X(gun_turret_shoot) X(hightech_mine_explosion) X(ice_turret_shoot) X(laser_shoot) X(mine_setting) \
    X(multishot_shoot) X(orbital_bomb_explosion) X(orbital_bomb_falling_00) X(orbital_bomb_falling_01) \
    X(poison_mine_gas) X(poison_mine_explosion) X(rifle_shoot) X(rocket_punch_shoot) \
    X(rocket_turret_shoot) X(shotgun_shoot) X(sniper_shoot) X(sonic_boom_shoot) X(tesla_coil_shoot) \
    X(turret_setting) X(intro_spaceship_door_open) X(intro_spaceship_impact) X(germanium)
// clang-format on

struct AudioClips {
#define CHIPSTORM_AUDIO_CLIP_FIELD(name) engine::AudioClip name;
    CHIPSTORM_AUDIO_CLIPS(CHIPSTORM_AUDIO_CLIP_FIELD)
#undef CHIPSTORM_AUDIO_CLIP_FIELD

    // Every clip named after its field, with the bank's samples when the bank has them
    // (a backend that knows clips by name needs no samples).
    void resolve(const engine::SoundBank* m_bank);

    // Calls m_fn(name, clip) for every clip in order.
    template <class F>
    void for_each(F&& m_fn) {
#define CHIPSTORM_AUDIO_CLIP_VISIT(name) m_fn(std::string_view(#name), name);
        CHIPSTORM_AUDIO_CLIPS(CHIPSTORM_AUDIO_CLIP_VISIT)
#undef CHIPSTORM_AUDIO_CLIP_VISIT
    }
};

}  // namespace chipstorm
