// The shipped clips and tracks: every name the game plays has a file that
// renders to real sound, loops wrap smoothly, and music has a usable length.

#include "platform/audio/sound_bank.hpp"
#include "platform/audio_test_util.hpp"
#include "platform/base/log.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace engine;

// Names expected to exist as clips in the shipped folder. A name listed here without a file fails
// with its own trace, so a new effect should be added here as well as on disk.
const char* const k_effect_clips[] = {"artifact_popup",
                                      "bernard_die",
                                      "boss_jump_up",
                                      "boss_warning",
                                      "datachip_get",
                                      "event_popup",
                                      "game_over",
                                      "medikit_heal",
                                      "new_content",
                                      "rebirth_popup",
                                      "ruby_get",
                                      "stage_clear",
                                      "start_game",
                                      "ruby_use",
                                      "ui_click",
                                      "box_chipset_out",
                                      "box_open",
                                      "carbon_extract",
                                      "chipset_equip",
                                      "chipset_level_up",
                                      "chipset_upgrade",
                                      "click_negative",
                                      "click_positive",
                                      "germanium_extract",
                                      "levelup",
                                      "stat_choose",
                                      "stat_rolling",
                                      "boss_dash_attack",
                                      "boss_jump_attack",
                                      "boss_laser_attack",
                                      "monster_dash_attack",
                                      "monster_hit_00",
                                      "monster_hit_01",
                                      "normal_boss_die",
                                      "last_boss_die",
                                      "last_boss_wakeup",
                                      "boss_heal_sound",
                                      "monster_heal_sound",
                                      "basic_gun",
                                      "beam_turret_shoot",
                                      "bernard_footstep",
                                      "blackhole_mine_vacuum",
                                      "flamethrower_shoot",
                                      "gun_turret_shoot",
                                      "hightech_mine_explosion",
                                      "ice_turret_shoot",
                                      "laser_shoot",
                                      "mine_setting",
                                      "multishot_shoot",
                                      "orbital_bomb_explosion",
                                      "orbital_bomb_falling_00",
                                      "orbital_bomb_falling_01",
                                      "poison_mine_gas",
                                      "poison_mine_explosion",
                                      "rifle_shoot",
                                      "rocket_punch_shoot",
                                      "rocket_turret_shoot",
                                      "shotgun_shoot",
                                      "sniper_shoot",
                                      "sonic_boom_shoot",
                                      "tesla_coil_shoot",
                                      "turret_setting",
                                      "intro_spaceship_door_open",
                                      "intro_spaceship_impact",
                                      "germanium"};

// Played on looping sources; laser_shoot is the laser's loop.
const char* const k_loop_clips[] = {"laser_shoot", "battle_score_loop", "intro_fly_loop", "intro_eat_loop",
                                    "spaceship_falling"};

// Looked up with track(), not clip(): the bank keeps the two kinds of names apart, so a track file
// placed among the clips would not be found.
const char* const k_tracks[] = {"main_0", "main_1", "field_0", "field_1", "field_2", "field_3"};

// Loads the shipped sounds once for the whole suite. Googletest builds a new fixture object for
// each test, so what the tests share has to be static.
class ShippedSounds : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. It asserts nothing itself: the failure count
    // and the log text are kept for EveryFileRenders to report.
    static void SetUpTestSuite() {
        bank_ = std::make_unique<SoundBank>();
        // Created after the bank but before load_all, so that it catches the messages of the load.
        LogCapture log;
        failures_ = bank_->load_all(Resources(Resources::default_root()));
        // Copied out here because the capture ends with this function, while the tests run later.
        for (const auto& line : log.lines()) logged_ += line.text + "\n";
    }
    // Frees the bank when the suite is done instead of leaving it to the destruction of statics at
    // program exit.
    static void TearDownTestSuite() { bank_.reset(); }

    static std::unique_ptr<SoundBank> bank_;
    static int failures_;
    static std::string logged_;
};

std::unique_ptr<SoundBank> ShippedSounds::bank_;
int ShippedSounds::failures_ = 0;
std::string ShippedSounds::logged_;

TEST_F(ShippedSounds, EveryFileRenders) {
    // On a failure the log text is printed too, which names the files at fault; the count alone
    // would not.
    EXPECT_EQ(failures_, 0) << logged_;
}

TEST_F(ShippedSounds, EveryClipIsAudible) {
    // A lambda, so that the ASSERT inside leaves just this call: one missing clip is reported and
    // the loop goes on to the next name.
    auto check = [&](const char* name) {
        // Adds the clip's name to each failure below, since the expectations themselves show just
        // numbers.
        SCOPED_TRACE(name);
        auto clip = bank_->clip(name);
        ASSERT_NE(clip, nullptr);
        // The lower bound catches a file that loads but renders to near silence; the upper one is
        // full scale.
        EXPECT_GT(clip->peak(), 0.05f);
        EXPECT_LE(clip->peak(), 1.0f);
        // More than 20 ms and less than 6 s: a mistyped envelope time tends to fall outside one
        // end or the other.
        EXPECT_GT(clip->seconds(), 0.02);
        EXPECT_LT(clip->seconds(), 6.0);
        // A one-shot has to begin and end within 2% of full scale or it clicks. Loops are exempt,
        // because their ends have to meet each other and may do so at any level.
        if (!clip->loop) {
            EXPECT_LT(std::abs(clip->samples.front()), 0.02f);
            EXPECT_LT(std::abs(clip->samples.back()), 0.02f);
        }
    };
    for (const char* name : k_effect_clips) check(name);
    // laser_shoot is in both lists and is simply checked twice.
    for (const char* name : k_loop_clips) check(name);
}

TEST_F(ShippedSounds, LoopClipsWrapWithoutAClick) {
    for (const char* name : k_loop_clips) {
        SCOPED_TRACE(name);
        auto clip = bank_->clip(name);
        // Here the ASSERT sits in the test body itself, so the first missing clip ends the whole
        // test.
        ASSERT_NE(clip, nullptr);
        // The flag comes from the file. Without it the clip would be held to the rule for
        // one-shots, silent at both ends, and would dip at each wrap.
        EXPECT_TRUE(clip->loop);
        // The step at the wrap is measured against the largest step inside the same clip, so a
        // bright or noisy loop is allowed a bigger jump than a soft hum. A fixed limit would be
        // too strict for one or too lax for the other.
        EXPECT_LE(audio_test::wrap_step(clip->samples), audio_test::largest_step(clip->samples));
    }
}

TEST_F(ShippedSounds, TracksAreSeamlessLoopsOfTwentyToFortySeconds) {
    for (const char* name : k_tracks) {
        SCOPED_TRACE(name);
        auto track = bank_->track(name);
        ASSERT_NE(track, nullptr);
        // No shown track sets a loop field; the renderer marks music as looping.
        EXPECT_TRUE(track->loop);
        // The length follows from tempo, pattern lengths and order: at tempo 120 with 0.125 s
        // steps, 20 s takes 160 steps and 40 s takes 320.
        EXPECT_GE(track->seconds(), 20.0);
        EXPECT_LE(track->seconds(), 40.0);
        // A higher floor than the 0.05 asked of clips: music is expected to use at least half of
        // full scale.
        EXPECT_GT(track->peak(), 0.5f);
        EXPECT_TRUE(audio_test::within_unit(track->samples));
        EXPECT_LE(audio_test::wrap_step(track->samples), audio_test::largest_step(track->samples));
    }
}

}  // namespace
