// Language lists against what the callers index: every list long enough for
// the entries code and tables cite, and real words wherever a screen shows one.

#include <set>

#include "data/identifiers.hpp"
#include "data/table_check_context.hpp"
#include "data/text_rules.hpp"

namespace chipstorm::table_check {
namespace {

namespace R = text_rules;

// An index, not a count: demands_of asks for this value + 1, so artifact_name and artifact_content
// need 16 entries even when the artifact table is shorter.
constexpr int artifact_one_time_life = 15;

// Two separate kinds of demand. length[n] is the smallest size list n may have and why[n] the
// reason for it; worded holds the entries that must carry real text. Adding to worded alone does
// not raise a length, so a caller that also needs the entry to exist goes through each() or
// cited().
struct Demands {
    std::array<std::size_t, UILanguageData::list_count> length{};
    std::array<std::string, UILanguageData::list_count> why;
    std::set<std::pair<int, int>> worded;  // (list, entry)

    // Keeps the largest count seen. The comparison is strict, so on a tie the earlier reason
    // stays: after counts 12, 16 and 16 the length is 16 with the second call's reason. m_list
    // indexes the arrays unchecked and must lie in 0..list_count-1.
    void at_least(int m_list, std::size_t m_count, const std::string& m_why) {
        if (m_count > length[m_list]) {
            length[m_list] = m_count;
            why[m_list] = m_why;
        }
    }
    // Entries 0..count-1 of each list are shown and must exist.
    void each(std::initializer_list<int> m_lists, std::size_t m_count, const std::string& m_why) {
        for (int list : m_lists) {
            at_least(list, m_count, m_why);
            for (std::size_t i = 0; i < m_count; ++i) worded.insert({list, static_cast<int>(i)});
        }
    }
    // One cited entry; negative ones are reported where they are cited.
    void cited(int m_list, int m_entry, const std::string& m_why) {
        // Has to come before the cast: -2 as std::size_t plus 1 would demand an enormous list.
        if (m_entry < 0) return;
        // Turns a position into a count: citing entry 7 needs 8 entries.
        at_least(m_list, static_cast<std::size_t>(m_entry) + 1, m_why);
        worded.insert({m_list, m_entry});
    }
};

// Gathers the demands from the tables in the context; chapters, epics and game may be absent and
// then add nothing. The order of calls decides which reason is reported when two of them ask for
// the same count.
Demands demands_of(const Context& m_ctx) {
    Demands d;
    for (const auto& l : R::fixed_lengths) d.at_least(l.list, l.at_least, "entries cited by the game");
    for (const auto& s : R::worded) {
        // s.last is included in the range.
        for (int e = s.first; e <= s.last; ++e) d.worded.insert({s.list, e});
    }
    for (int option : ITEM_OPTION_ID::all) d.worded.insert({R::item_option_content, option});
    d.each({R::chipset_name, R::chipset_content, R::chipset_content2}, m_ctx.chipsets.chipsets.size(),
           "one per chipset");
    d.each({R::drone_name, R::drone_content}, m_ctx.drones.drones.size(), "one per drone");
    d.each({R::artifact_name, R::artifact_content}, m_ctx.artifacts.artifacts.size(), "one per artifact");
    // May overlap the line above without harm, since lengths keep the maximum and worded is a set.
    // With 12 artifacts the length rises from 12 to 16 and takes this reason; with 20 it stays at
    // 20 with the earlier one.
    d.each({R::artifact_name, R::artifact_content}, artifact_one_time_life + 1,
           "artifact 15 is the one-time life");
    if (m_ctx.chapters) {
        d.each({R::chapter_title, R::chapter_content}, m_ctx.chapters->chapters.size(), "one per chapter");
    }
    if (m_ctx.epics) {
        // Epic titles and contents share ui2_script, each block starting at its own base: epic e
        // has its title at epic_title_base + e. These lines ask for wording, not for length.
        for (std::size_t e = 0; e < m_ctx.epics->chapters.size(); ++e) {
            d.worded.insert({R::ui2_script, R::epic_title_base + static_cast<int>(e)});
            d.worded.insert({R::ui2_script, R::epic_content_base + static_cast<int>(e)});
        }
    }
    if (!m_ctx.game) return d;
    const GameInform& g = *m_ctx.game;
    d.each({R::event_title, R::event_content}, g.event_datas.size(), "one per field event");
    // Length only: a choice's text must hold real words once some event cites it, which the loop
    // below adds.
    d.at_least(R::event_select_text, g.event_select_datas.size(), "one per event choice");
    d.at_least(R::event_select_result, g.event_select_datas.size(), "one per event choice");
    for (const auto& event : g.event_datas) {
        for (int s : event.event_selects) {
            d.cited(R::event_select_text, s, "event_selects cite it");
            d.cited(R::event_select_result, s, "event_selects cite it");
        }
    }
    for (const auto& a : g.achieve_datas)
        d.cited(R::ui_script, a.achieve_name_num, "achieve_name_num cites it");
    for (const auto& dialog : g.dialog_data) {
        for (const auto& line : dialog.d_texts) d.cited(R::dialog, line.id, "dialog_data cites it");
    }
    return d;
}

std::string name_of(int m_list) {
    return std::string(UILanguageData::list_names[m_list]);
}

// Checks one language in two passes, lengths first and wording second. A list that is too short
// gives one problem with both counts, not one for each absent entry.
void check_language(Context& m_ctx, const std::string& m_folder, const UILanguageData& m_texts,
                    const Demands& m_demands) {
    const std::string file = m_folder + "ui_language.csv";
    for (int n = 0; n < UILanguageData::list_count; ++n) {
        const std::size_t have = m_texts.list(n).size();
        if (have < m_demands.length[n]) {
            m_ctx.field_problem(file, name_of(n),
                                "has " + std::to_string(have) + " entries, needs " +
                                    std::to_string(m_demands.length[n]) + " (" + m_demands.why[n] + ")");
        }
    }
    for (const auto& [list, entry] : m_demands.worded) {
        const auto& texts = m_texts.list(list);
        // Keeps texts[entry] in bounds; a worded entry past the end is not a filler, and
        // shortfalls belong to the length pass.
        if (static_cast<std::size_t>(entry) >= texts.size()) continue;
        if (text_markup::is_filler(texts[entry])) {
            m_ctx.text_problem(m_folder, list, entry,
                               name_of(list) + " " + std::to_string(entry) +
                                   " is shown to the player but holds only a filler");
        }
    }
}

// A negative position cites nothing; the loader would index before the list.
void check_negative_ids(Context& m_ctx) {
    if (!m_ctx.game) return;
    const GameInform& g = *m_ctx.game;
    // Builds no message unless the id is negative; the field path passed in names the exact array
    // element, such as dialog_data[2].d_texts[0].id.
    const auto report = [&](const std::string& m_field, int m_id, const char* m_list) {
        if (m_id < 0) {
            m_ctx.field_problem("game_inform", m_field,
                                std::to_string(m_id) + " is not a position in " + m_list);
        }
    };
    for (std::size_t a = 0; a < g.achieve_datas.size(); ++a) {
        report("achieve_datas[" + std::to_string(a) + "].achieve_name_num",
               g.achieve_datas[a].achieve_name_num, "ui_script");
    }
    for (std::size_t d = 0; d < g.dialog_data.size(); ++d) {
        const auto& lines = g.dialog_data[d].d_texts;
        for (std::size_t t = 0; t < lines.size(); ++t) {
            report("dialog_data[" + std::to_string(d) + "].d_texts[" + std::to_string(t) + "].id",
                   lines[t].id, "dialog");
        }
    }
}

}  // namespace

// Negative ids belong to game_inform and not to a language, so they are checked once, outside the
// loop. The demands are the same for every language and are likewise built once.
void check_texts(Context& m_ctx) {
    check_negative_ids(m_ctx);
    const Demands demands = demands_of(m_ctx);
    for (const auto& [folder, texts] : m_ctx.languages) check_language(m_ctx, folder, texts, demands);
}

}  // namespace chipstorm::table_check
