// Indexes that game code looks up in the JSON tables and the text lists.

#include <algorithm>

#include "data/identifiers.hpp"
#include "data/table_check_context.hpp"

namespace chipstorm::table_check {
namespace {

std::string at(const std::string& m_list, std::size_t m_index) {
    return m_list + "[" + std::to_string(m_index) + "]";
}

// A floor: a need of 51 accepts 51 or 60 entries and reports 50.
void need_entries(Context& m_ctx, const std::string& m_file, const std::string& m_field, std::size_t m_have,
                  std::size_t m_need, const std::string& m_why) {
    if (m_have < m_need) {
        m_ctx.field_problem(m_file, m_field,
                            "has " + std::to_string(m_have) + " entries, needs " + std::to_string(m_need) +
                                " (" + m_why + ")");
    }
}

// Valid positions run from 0 to m_size - 1, so an empty target rejects every index. The sign is
// tested before the cast, which would turn -1 into a huge unsigned number.
void need_index(Context& m_ctx, const std::string& m_file, const std::string& m_field, int m_index,
                std::size_t m_size, const std::string& m_target) {
    if (m_index < 0 || static_cast<std::size_t>(m_index) >= m_size) {
        m_ctx.field_problem(m_file, m_field,
                            std::to_string(m_index) + " is not a position in " + m_target + " (" +
                                std::to_string(m_size) + " entries)");
    }
}

bool has_boss(const chapterWave& m_wave) {
    return std::any_of(m_wave.monster_packs.begin(), m_wave.monster_packs.end(),
                       [](const MonsterPack& m_pack) { return m_pack.monster_id >= 1000; });
}

// m_boss_last: the run clears when the last boss dies, so the last wave needs one.
void check_chapter_file(Context& m_ctx, const char* m_file, const std::optional<chapterInformData>& m_data,
                        bool m_boss_last) {
    if (!m_data) return;
    const std::size_t monsters = m_ctx.monsters.monsters.size(), bosses = m_ctx.bosses.monsters.size();
    // Left at 0 when the game data is unset. The dialog checks below are skipped in that case, or
    // each dialog number would be reported against an empty list.
    const std::size_t dialogs = m_ctx.game ? m_ctx.game->dialog_data.size() : 0;
    for (std::size_t c = 0; c < m_data->chapters.size(); ++c) {
        const auto& chapter = m_data->chapters[c];
        const std::string where = at("chapters", c);
        // This test has to come first: back() on an empty wave list is undefined, and the position
        // of the last wave would wrap round.
        if (chapter.waves.empty()) {
            m_ctx.field_problem(m_file, where + ".waves", "has no waves");
        } else if (m_boss_last && !has_boss(chapter.waves.back())) {
            m_ctx.field_problem(m_file, where + "." + at("waves", chapter.waves.size() - 1),
                                "last wave has no boss pack (monster_id 1000 and above)");
        }
        for (std::size_t w = 0; w < chapter.waves.size(); ++w) {
            const auto& packs = chapter.waves[w].monster_packs;
            for (std::size_t p = 0; p < packs.size(); ++p) {
                // 1000 and above names boss monster_id - 1000.
                const int id = packs[p].monster_id;
                // Gives the full path, such as chapters[2].waves[0].monster_packs[1].monster_id,
                // since the same monster may stand in many packs.
                const std::string field =
                    where + "." + at("waves", w) + "." + at("monster_packs", p) + ".monster_id";
                if (id >= 1000) {
                    // With 30 bosses, 1000 to 1029 pass and 1030 is reported as position 30. The
                    // field name carries the subtraction so that it fits the number in the
                    // message.
                    need_index(m_ctx, m_file, field + " - 1000", id - 1000, bosses, "csv/boss.csv");
                } else {
                    // Negative ids take this branch too, and need_index reports them.
                    need_index(m_ctx, m_file, field, id, monsters, "csv/monster.csv");
                }
            }
        }
        if (m_ctx.game) {
            // Dialog numbers of 0 and below are not looked up, so a chapter without a dialog
            // passes.
            if (chapter.start_dialog > 0) {
                need_index(m_ctx, m_file, where + ".start_dialog", chapter.start_dialog, dialogs,
                           "dialog_data");
            }
            if (chapter.end_dialog > 0) {
                need_index(m_ctx, m_file, where + ".end_dialog", chapter.end_dialog, dialogs, "dialog_data");
            }
        }
    }
}

void check_game_inform(Context& m_ctx) {
    if (!m_ctx.game) return;
    const GameInform& g = *m_ctx.game;
    const std::string file = "game_inform";
    // Levels count from 0, so a highest level of 50 takes 51 entries.
    need_entries(m_ctx, file, "player1_level_exp", g.player1_level_exp.size(), 51, "run levels 0 to 50");
    // The order is judged once the count is right, so a wrong count gives one report and not two.
    // Equal thresholds pass the order test.
    if (g.atk_speed_ranges.size() != 4) {
        m_ctx.field_problem(file, "atk_speed_ranges", "must hold exactly 4 thresholds");
    } else if (!std::is_sorted(g.atk_speed_ranges.begin(), g.atk_speed_ranges.end())) {
        m_ctx.field_problem(file, "atk_speed_ranges", "thresholds must ascend");
    }
    need_entries(m_ctx, file, "daily_shop_data", g.daily_shop_data.size(), 3, "slots roll from offer 2 on");
    need_entries(m_ctx, file, "daily_reward_ids", g.daily_reward_ids.size(), 7, "seven-day login track");
    for (std::size_t i = 0; i < g.daily_reward_ids.size(); ++i) {
        need_index(m_ctx, file, at("daily_reward_ids", i), g.daily_reward_ids[i], g.daily_reward_datas.size(),
                   "daily_reward_datas");
    }
    // An event holds positions in event_select_datas, not the choices themselves, so removing an
    // entry there can break events that were not edited.
    for (std::size_t e = 0; e < g.event_datas.size(); ++e) {
        const auto& selects = g.event_datas[e].event_selects;
        for (std::size_t s = 0; s < selects.size(); ++s) {
            need_index(m_ctx, file, at("event_datas", e) + "." + at("event_selects", s), selects[s],
                       g.event_select_datas.size(), "event_select_datas");
        }
    }
    // More tracks than chapters pass, but a new chapter needs one here as well. Unset chapter data
    // leaves nothing to compare with.
    if (m_ctx.chapters) {
        need_entries(m_ctx, file, "chapter_bgm_index", g.chapter_bgm_index.size(),
                     m_ctx.chapters->chapters.size(), "one per chapter");
    }
}

void check_chipset_entries(Context& m_ctx) {
    const auto& chipsets = m_ctx.chipsets.chipsets;
    need_entries(m_ctx, "csv/chipset_grade.csv", "chipsets", chipsets.size(), CHIPSET_ID::count,
                 "every CHIPSET_ID");
    // Grade rows create a chipset and level rows just add to it, so one can exist without any
    // level.
    for (std::size_t k = 0; k < chipsets.size(); ++k) {
        if (chipsets[k].level_data.empty()) {
            m_ctx.field_problem("csv/chipset_level.csv", "chipset " + std::to_string(k), "has no level rows");
        }
    }
}

// The lobby's widget arrays take their lists in order at load.
void check_widget_lists(Context& m_ctx, const std::string& m_folder, const UILanguageData& m_texts,
                        const std::array<std::optional<std::size_t>, 3>& m_widget_counts) {
    const std::string file = m_folder + "ui_language.csv";
    // These two arrays, the widget counts and the first three list names are matched by position,
    // so a reorder in one must be made in all.
    const UILanguageData::List* widget_lists[] = {&m_texts.ui_obj, &m_texts.ui2_obj, &m_texts.ui3_obj};
    const char* widget_names[] = {"ui_texts", "ui2_texts", "ui3_texts"};
    for (int w = 0; w < 3; ++w) {
        if (m_widget_counts[w] && *m_widget_counts[w] > widget_lists[w]->size()) {
            m_ctx.field_problem(file, UILanguageData::list_names[w].data(),
                                std::string(widget_names[w]) + " has " + std::to_string(*m_widget_counts[w]) +
                                    " widgets but the list only " + std::to_string(widget_lists[w]->size()));
        }
    }
}

// An empty cell with text below it in the same column moves every later text
// of that list up by one, so positions stop matching other languages.
void check_language_gaps(Context& m_ctx, const std::string& m_file) {
    const engine::CsvTable* csv = m_ctx.table(m_file);
    if (!csv) return;
    for (std::size_t n = 0; n < UILanguageData::list_count; ++n) {
        // Here at is a column number and hides the function of the same name. A negative one means
        // the list has no column, so it is tested before the cast to unsigned.
        const int at = m_ctx.column(m_file, n);
        if (at < 0) continue;
        const auto c = static_cast<std::size_t>(at);
        std::size_t last_text = 0;
        // The test reads r before lowering it: with 5 rows the body sees 4, 3, 2 and 1 and stops
        // short of header row 0. A table without rows never enters the body.
        for (std::size_t r = csv->row_count(); r-- > 1;) {
            if (csv->cell(r, c)) {
                last_text = r;
                break;
            }
        }
        // Texts in rows 1, 2 and 4 give a last_text of 4, so row 3 is reported. Empty cells after
        // the last text move nothing and pass; a column without texts leaves last_text at 0 and
        // the loop does not run.
        for (std::size_t r = 1; r < last_text; ++r) {
            if (!csv->cell(r, c)) {
                m_ctx.cell_problem(m_file, static_cast<int>(r), static_cast<int>(c),
                                   "empty cell moves the later texts of " +
                                       std::string(UILanguageData::list_names[n]) + " up by one");
            }
        }
    }
}

void check_languages_agree(Context& m_ctx) {
    const auto first = m_ctx.languages.find(language_folders[0]);
    if (first == m_ctx.languages.end()) return;
    for (const auto& [folder, texts] : m_ctx.languages) {
        if (folder == first->first) continue;
        for (int n = 0; n < UILanguageData::list_count; ++n) {
            // Compares lengths in both directions. A gap in one language shortens its list, so it
            // can surface here as well as in check_language_gaps.
            const std::size_t have = texts.list(n).size(), base = first->second.list(n).size();
            if (have != base) {
                m_ctx.field_problem(folder + "ui_language.csv", UILanguageData::list_names[n].data(),
                                    "has " + std::to_string(have) + " entries, " + first->first + " has " +
                                        std::to_string(base));
            }
        }
    }
}

}  // namespace

void check_references(Context& m_ctx, const std::array<std::optional<std::size_t>, 3>& m_widget_counts) {
    // Just chapter_inform has to end on a boss wave; the other two files get the remaining checks.
    check_chapter_file(m_ctx, "chapter_inform", m_ctx.chapters, true);
    check_chapter_file(m_ctx, "epic_inform", m_ctx.epics, false);
    check_chapter_file(m_ctx, "bc_inform", m_ctx.boss_challenges, false);
    check_game_inform(m_ctx);
    check_chipset_entries(m_ctx);
    for (const auto& [folder, texts] : m_ctx.languages) {
        check_widget_lists(m_ctx, folder, texts, m_widget_counts);
        check_language_gaps(m_ctx, folder + "ui_language.csv");
    }
    // Compares the languages with each other, so it stands outside the loop over single folders.
    check_languages_agree(m_ctx);
}

}  // namespace chipstorm::table_check
