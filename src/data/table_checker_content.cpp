// The shipped game's content rules: the counts the lobby and the battle are
// built for, the monsters with a fixed role, and curves that must rise. Unlike
// the loader rules these hold for the shipped tables, not for any table.

#include <algorithm>
#include <set>

#include "data/identifiers.hpp"
#include "data/table_check_context.hpp"

namespace chipstorm::table_check {
namespace {

// Skill types the battle implements; each one is used by some monster or boss.
constexpr int skill_types[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 15, 20, 25, 26, 30, 40};
// Results of event choices that the battle handles by hand.
constexpr int special_results[] = {90, 91, 92, 93, 94};
// Monsters the crowd plants while the robot is in range; they must shoot.
constexpr int standing_shooters[] = {4, 5, 10, 42, 46};
// Positions in csv/boss.csv, not ids: the boss at position 28 carries id 1028, which is also how a
// wave's monster_id names it.
constexpr int standing_shooter_bosses[] = {28};
constexpr int flower_bosses[] = {9, 20};

bool is_shooter(int m_type) {
    return m_type == MONSTER_TYPE::SHOOTER || m_type == MONSTER_TYPE::TRI_SHOOTER ||
           m_type == MONSTER_TYPE::RANDOM_SHOOTER;
}

struct Rules {
    Context& ctx;
    // m_ok is the wanted state: false records a problem and checking goes on, so one run can
    // report many. The message is built before the call even when the rule holds, so whatever it
    // reads must be valid either way.
    void need(bool m_ok, const std::string& m_file, const std::string& m_field,
              const std::string& m_message) {
        if (!m_ok) ctx.field_problem(m_file, m_field, m_message);
    }
    // A floor, so extra entries pass: 52 monsters satisfy a want of 50. Exact counts go through
    // need with an equality.
    void at_least(std::size_t m_have, std::size_t m_want, const std::string& m_file,
                  const std::string& m_field) {
        need(m_have >= m_want, m_file, m_field,
             "has " + std::to_string(m_have) + " entries, the game is built for " + std::to_string(m_want));
    }
};

void check_monsters(Rules& m_r) {
    const auto& monsters = m_r.ctx.monsters.monsters;
    const auto& bosses = m_r.ctx.bosses.monsters;
    const auto& skills = m_r.ctx.skills.monster_skills;
    m_r.at_least(monsters.size(), 50, "csv/monster.csv", "rows");
    m_r.need(bosses.size() == 30, "csv/boss.csv", "rows",
             "has " + std::to_string(bosses.size()) + ", want 30");
    // Chapter waves find a monster by its position, so an id that differs from it would name
    // another row. Data rows count from 1 below the header, which is why entry 0 is reported as
    // row 1.
    for (std::size_t i = 0; i < monsters.size(); ++i)
        m_r.need(monsters[i].id == static_cast<int>(i), "csv/monster.csv",
                 "id of row " + std::to_string(i + 1),
                 "is " + std::to_string(monsters[i].id) + ", want its position " + std::to_string(i));
    // Starting at 1000 keeps boss ids apart from the monster ids below it: the boss at position 2
    // must have id 1002.
    for (std::size_t i = 0; i < bosses.size(); ++i)
        m_r.need(bosses[i].id == 1000 + static_cast<int>(i), "csv/boss.csv",
                 "id of row " + std::to_string(i + 1),
                 "is " + std::to_string(bosses[i].id) + ", want " + std::to_string(1000 + i));
    // The bounds test keeps a short table from being read past its end. The row count rule above
    // has then already reported it, since 46 lies within the 50 rows wanted.
    for (const int i : standing_shooters)
        if (static_cast<std::size_t>(i) < monsters.size())
            m_r.need(is_shooter(monsters[i].type), "csv/monster.csv", "monster " + std::to_string(i),
                     "must be a shooter (the crowd plants it in range)");
    for (const int b : standing_shooter_bosses)
        if (static_cast<std::size_t>(b) < bosses.size())
            m_r.need(is_shooter(bosses[b].type), "csv/boss.csv", "boss " + std::to_string(b),
                     "must be a shooter (the crowd plants it in range)");
    for (const int b : flower_bosses)
        if (static_cast<std::size_t>(b) < bosses.size())
            m_r.need(bosses[b].type == MONSTER_TYPE::FLOWER, "csv/boss.csv", "boss " + std::to_string(b),
                     "must be a flower");
    for (std::size_t i = 0; i < skills.size(); ++i)
        m_r.need(skills[i].id == static_cast<int>(i), "csv/monster_skill.csv",
                 "id of row " + std::to_string(i + 1),
                 "is " + std::to_string(skills[i].id) + ", want its position " + std::to_string(i));

    std::set<int> used_skills, used_types;
    for (const auto* list : {&monsters, &bosses}) {
        for (const MonsterInform& m : *list) {
            used_types.insert(m.type);
            // A skill id is a position whose row gives the type: a skill_id1 of 7 records
            // skills[7].type, not 7. Negative ids and ids past the table are passed over here;
            // check_skill_ids reports the latter.
            for (const int k : {m.skill_id1, m.skill_id2, m.skill_id3})
                if (k >= 0 && static_cast<std::size_t>(k) < skills.size()) used_skills.insert(skills[k].type);
        }
    }
    for (const int t : skill_types)
        m_r.need(used_skills.count(t) > 0, "csv/monster_skill.csv", "type " + std::to_string(t),
                 "no monster or boss uses this skill type");
    for (const int t : MONSTER_TYPE::all)
        m_r.need(used_types.count(t) > 0, "csv/monster.csv", "type " + std::to_string(t),
                 "no monster or boss has this MONSTER_TYPE");
}

void check_items(Rules& m_r) {
    const auto& chipsets = m_r.ctx.chipsets.chipsets;
    m_r.need(chipsets.size() == 32, "csv/chipset_grade.csv", "chipsets",
             "has " + std::to_string(chipsets.size()) + ", want 32");
    // Entries are built from grouped rows, so a size of 5 stands for grades 0 to 4 and a size of 6
    // for levels 0 to 5.
    for (std::size_t k = 0; k < chipsets.size(); ++k) {
        const std::string which = "chipset " + std::to_string(k);
        m_r.need(chipsets[k].grade_data.size() == 5, "csv/chipset_grade.csv", which, "want grades 0..4");
        m_r.need(chipsets[k].level_data.size() == 6, "csv/chipset_level.csv", which, "want levels 0..5");
    }
    const auto& drones = m_r.ctx.drones.drones;
    m_r.need(drones.size() == 11, "csv/drone.csv", "drones",
             "has " + std::to_string(drones.size()) + ", want 11");
    for (std::size_t d = 0; d < drones.size(); ++d)
        m_r.need(drones[d].grade_data.size() == 5, "csv/drone.csv", "drone " + std::to_string(d),
                 "want grades 0..4");
    const auto& stats = m_r.ctx.stats.stats;
    for (std::size_t s = 0; s < stats.size(); ++s) {
        const auto& v = stats[s].level_value;
        // 148 upgrades over 16 stats is 9.25 each, so some stat must reach upgrade 10, and levels
        // 0 to 10 take 11 values. Just stat 0 is held to this count; the order rule below covers
        // the other stats too.
        if (s == 0) m_r.at_least(v.size(), 11, "csv/stat.csv", "levels (148 upgrades over 16 stats)");
        // Equal neighbours pass: 5, 5, 7 is accepted and 5, 4 is not. A stat with no values or a
        // single one passes as well.
        m_r.need(std::is_sorted(v.begin(), v.end()), "csv/stat.csv", "stat " + std::to_string(s),
                 "does not rise");
    }
    const auto& artifacts = m_r.ctx.artifacts.artifacts;
    m_r.at_least(artifacts.size(), 40, "csv/artifact.csv", "rows");
    for (std::size_t i = 0; i < artifacts.size(); ++i)
        m_r.need(artifacts[i].id == static_cast<int>(i), "csv/artifact.csv",
                 "id of row " + std::to_string(i + 1),
                 "is " + std::to_string(artifacts[i].id) + ", want its position " + std::to_string(i));
}

void check_chapters(Rules& m_r) {
    // Upper bound for the chapter numbers in the epic and boss challenge files. It stays 0 when
    // chapter_inform is unset, and then each chapter number in those files is reported.
    const std::size_t normal = m_r.ctx.chapters ? m_r.ctx.chapters->chapters.size() : 0;
    if (m_r.ctx.chapters) {
        const auto& chapters = m_r.ctx.chapters->chapters;
        m_r.at_least(chapters.size(), 31, "chapter_inform", "chapters");
        for (std::size_t i = 0; i < chapters.size(); ++i) {
            const std::string where = "chapters[" + std::to_string(i) + "]";
            const auto& waves = chapters[i].waves;
            // The last chapter is exempt from the number and wave count rules: with 31 chapters,
            // positions 0 to 29 are checked and 30 is not.
            if (i + 1 < chapters.size()) {
                m_r.need(chapters[i].chapter == static_cast<int>(i), "chapter_inform", where + ".chapter",
                         "is " + std::to_string(chapters[i].chapter) + ", want " + std::to_string(i));
                m_r.need(i == 0 || (waves.size() >= 18 && waves.size() <= 24), "chapter_inform",
                         where + ".waves", "has " + std::to_string(waves.size()) + ", want 18 to 24");
            }
            if (i == 0) m_r.need(waves.size() <= 9, "chapter_inform", where + ".waves", "want at most 9");
            // Adding 1 to w, not subtracting 1 from the size, matters for a chapter without waves,
            // where the unsigned size would wrap round. The last wave is left out because
            // check_chapter_file wants a boss there.
            for (std::size_t w = 0; w + 1 < waves.size(); ++w)
                for (const MonsterPack& p : waves[w].monster_packs)
                    m_r.need(p.monster_id < 1000, "chapter_inform",
                             where + ".waves[" + std::to_string(w) + "]",
                             "a boss before the last wave would end the chapter");
        }
    }
    // Tests the chapter value, not the entry's position, so entries may repeat a chapter or come
    // in any order. With 31 normal chapters, 0 to 30 pass and 31 is reported.
    const auto chapter_fields = [&](const std::optional<chapterInformData>& m_data, const char* m_file) {
        if (!m_data) return;
        for (std::size_t i = 0; i < m_data->chapters.size(); ++i) {
            const int c = m_data->chapters[i].chapter;
            m_r.need(c >= 0 && static_cast<std::size_t>(c) < normal, m_file,
                     "chapters[" + std::to_string(i) + "].chapter", "is not a chapter of chapter_inform");
        }
    };
    if (m_r.ctx.epics) {
        const std::size_t n = m_r.ctx.epics->chapters.size();
        m_r.need(n >= 6 && n <= 10, "epic_inform", "chapters", "has " + std::to_string(n) + ", want 6 to 10");
    }
    if (m_r.ctx.boss_challenges)
        m_r.at_least(m_r.ctx.boss_challenges->chapters.size(), 30, "bc_inform", "chapters");
    chapter_fields(m_r.ctx.epics, "epic_inform");
    chapter_fields(m_r.ctx.boss_challenges, "bc_inform");
}

void check_game(Rules& m_r) {
    if (!m_r.ctx.game) return;
    const GameInform& g = *m_r.ctx.game;
    const std::string file = "game_inform";
    const auto& exp = g.player1_level_exp;
    // The search finds the first value that is not below its successor, so reaching the end means
    // a strict rise: 10, 20, 20 fails here, unlike in the stat curves. An empty list passes.
    m_r.need(std::adjacent_find(exp.begin(), exp.end(), std::greater_equal<>()) == exp.end(), file,
             "player1_level_exp", "must rise");
    // The empty test must come first, because back() on an empty list is undefined. The last value
    // stands for the highest, which holds as long as the rule above does.
    m_r.need(exp.empty() || exp.back() < 50000, file, "player1_level_exp",
             "must end below the boss challenge's start of 50000");
    m_r.at_least(g.novice_rewards.size(), 33, file, "novice_rewards");
    m_r.at_least(g.epic_rewards.size(), 5, file, "epic_rewards");
    m_r.at_least(g.chipset_upgrade_cnt.size(), 4, file, "chipset_upgrade_cnt");
    m_r.at_least(g.drone_upgrade_cnt.size(), 4, file, "drone_upgrade_cnt");
    m_r.at_least(g.chipset_upgrade_limit.size(), 5, file, "chipset_upgrade_limit");
    const auto& limits = g.chipset_upgrade_limit;
    // The highest limit plus 2 entries are wanted: limits 10, 20 and 30 give 32, so prices at
    // positions 0 to 31. With no limits the cap is 0 and both price rules pass, but the missing
    // limits have already been reported above.
    const std::size_t cap =
        limits.empty() ? 0 : static_cast<std::size_t>(*std::max_element(limits.begin(), limits.end())) + 2;
    m_r.at_least(g.chipset_plus_prices.size(), cap, file, "chipset_plus_prices");
    m_r.at_least(g.drone_plus_prices.size(), cap, file, "drone_plus_prices");
    m_r.need(g.achieve_datas.size() == 10, file, "achieve_datas", "want one achievement per counter (10)");
    m_r.need(g.growth_fund_data.size() <= 10, file, "growth_fund_data", "want at most 10 steps");
    m_r.at_least(g.event_datas.size(), 20, file, "event_datas");
    std::set<int> results;
    for (std::size_t e = 0; e < g.event_datas.size(); ++e)
        m_r.need(g.event_datas[e].event_selects.size() >= 2, file, "event_datas[" + std::to_string(e) + "]",
                 "want two or more choices");
    for (std::size_t s = 0; s < g.event_select_datas.size(); ++s) {
        const auto& sel = g.event_select_datas[s];
        const std::string where = "event_select_datas[" + std::to_string(s) + "]";
        // event_selects in event_datas refer to these entries by position, so the stored id has to
        // agree with it.
        m_r.need(sel.event_select_id == static_cast<int>(s), file, where + ".event_select_id",
                 "want its position");
        m_r.need(sel.result_options.size() <= 5, file, where + ".result_options", "want at most 5 results");
        for (const IdAmount& r : sel.result_options) results.insert(r.id);
    }
    for (const int r : special_results)
        m_r.need(results.count(r) > 0, file, "event_select_datas",
                 "no choice has result " + std::to_string(r));
    // Existence is tested before entry 0 is read. check_chapter_file takes a dialog number of 0 as
    // no dialog, which agrees with an entry that holds no texts.
    m_r.need(!g.dialog_data.empty() && g.dialog_data[0].d_texts.empty(), file, "dialog_data[0]",
             "must exist and be empty (chapters without a dialog name it)");
}

}  // namespace

// The four checks share nothing but the Context and return their findings through it, so their
// order just sets the order of the reports.
void check_content(Context& m_ctx) {
    Rules rules{m_ctx};
    check_monsters(rules);
    check_items(rules);
    check_chapters(rules);
    check_game(rules);
}

}  // namespace chipstorm::table_check
