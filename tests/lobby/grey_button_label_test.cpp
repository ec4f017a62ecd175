// Words on the light grey button sprite stay readable wherever it is drawn: the
// lobby's pages and pickers, the run's pause groups and its end screens, after
// the tabs that swap to grey were drawn.

#include <cmath>

#include "battle/play_manager.hpp"
#include "lobby/chipset_tab_scene.hpp"
#include "platform/ui/image.hpp"

namespace chipstorm::lobby_test {
namespace {

// The face of ui/btn_grey, where its words sit.
constexpr engine::Color grey_face = engine::Color::from_rgba8(0xc3, 0xcc, 0xd9);

double luminance(const engine::Color& m_c) {
    const auto channel = [](float m_v) {
        return m_v <= 0.03928f ? m_v / 12.92 : std::pow((m_v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(m_c.r) + 0.7152 * channel(m_c.g) + 0.0722 * channel(m_c.b);
}

// The contrast of words of m_words (its alpha blended) against m_back.
double contrast(const engine::Color& m_words, const engine::Color& m_back) {
    const float a = m_words.a;
    const engine::Color seen{m_words.r * a + m_back.r * (1 - a), m_words.g * a + m_back.g * (1 - a),
                             m_words.b * a + m_back.b * (1 - a)};
    const double l1 = luminance(seen);
    const double l2 = luminance(m_back);
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

class GreyButtons : public ProgressionScene {
protected:
    // Labels of grey buttons anywhere in the scene, hidden ones too, that read poorly.
    std::vector<std::string> faint_labels() {
        std::vector<std::string> out;
        for (const auto* image : app.find(root)->get_components_in_children<engine::Image>(true)) {
            if (image->sprite() != "ui/btn_grey") continue;
            const auto& button = image->game_object();
            for (const auto* words : button.get_components_in_children<engine::Text>(true)) {
                if (words->text().empty()) continue;
                if (const double c = contrast(words->color(), grey_face); c < 3.0)
                    out.push_back(button.name() + "/" + words->game_object().name() + " '" +
                                  words->plain_text() + "' contrast " + std::to_string(c));
            }
        }
        return out;
    }
};

TEST_F(GreyButtons, TheirWordsAreDarkOnTheLightFace) {
    start_with([](PlayerData& r) {
        for (int c = 0; c < 4; ++c) r.chapter_opened[static_cast<std::size_t>(c)] = 9;
    });
    ASSERT_TRUE(tap("Canvas/mainPanel/bottom_bar/tab_chipsets"));
    // A tab chosen and left again turns back to grey.
    ASSERT_TRUE(tap("Canvas/mainPanel/pages/page_chipsets/tabs/tab_1"));
    ASSERT_TRUE(tap("Canvas/mainPanel/pages/page_chipsets/tabs/tab_0"));
    for (const char* tab : {"tab_drones", "tab_home"})
        ASSERT_TRUE(tap(std::string("Canvas/mainPanel/bottom_bar/") + tab));
    ASSERT_TRUE(tap("Canvas/mainPanel/pages/page_home/play_btn"));
    PlayManager& play = *lobby->pM;
    for (int f = 0; f < 240 && !play._player1; ++f) app.step_frames(1);
    ASSERT_TRUE(play._player1);
    play.showPausePanel();
    play.player_info_tab_event(0);
    app.step_frames(1);
    for (const auto& line : faint_labels()) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace chipstorm::lobby_test
