/*
 * Judges one monster skill row and returns the first rule it breaks, or nothing when it keeps them
 * all. The type is checked first, because it decides what the value columns mean; then come the
 * two columns shared by all types, then the ranges of that type. Each check goes through one Rules
 * object that keeps only the first failure, so the order of the calls decides which problem is
 * reported. Nothing is logged or changed here; the caller acts on the result.
 */
#include "data/monster_skill_rules.hpp"

#include <algorithm>

namespace chipstorm {
namespace {

namespace col {
// These positions only label the reported problem; the values come from the struct's fields. They
// must follow the column order of the CSV file, or a report points at the wrong cell.
constexpr int type = 2, interval = 3, dmg = 4, value1 = 5, value2 = 6, value3 = 7;
constexpr int fvalue1 = 8, fvalue2 = 9, fvalue3 = 10;
}  // namespace col

// Collects the first broken rule of a row.
class Rules {
public:
    // Empty until a rule breaks. Once it is set, the methods below leave it alone, so later checks
    // can run without a test in between.
    std::optional<SkillRowProblem> problem;

    // Both ends are allowed. The test asks whether the value is inside, not whether it is outside,
    // so a NaN fails it and is reported.
    void in(int m_column, const char* m_what, float m_value, float m_low, float m_high) {
        if (problem || (m_value >= m_low && m_value <= m_high)) return;
        problem = SkillRowProblem{m_column, std::string(m_what) + " " + number(m_value) + " is outside " +
                                                number(m_low) + ".." + number(m_high)};
    }
    // Like in(), but the lower end is excluded: 0 is a problem here, while m_high itself still
    // passes.
    void above_zero(int m_column, const char* m_what, float m_value, float m_high) {
        if (problem || (m_value > 0 && m_value <= m_high)) return;
        problem = SkillRowProblem{m_column, std::string(m_what) + " " + number(m_value) +
                                                " must be above 0 and at most " + number(m_high)};
    }
    void fail(int m_column, std::string m_message) {
        if (!problem) problem = SkillRowProblem{m_column, std::move(m_message)};
    }

private:
    // Shortens the six decimals of std::to_string for messages: 2.5 goes from "2.500000" to "2.5",
    // and 600 from "600.000000" to "600." and then "600". The decimal point stops the erase, so
    // the zeros of 600 itself survive.
    static std::string number(float m_value) {
        std::string s = std::to_string(m_value);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
};

// Valid kinds are 0 to enemy_bullet_kinds - 1, so with 6 kinds 5 passes and 6 fails.
void bullet_kind(Rules& m_rules, int m_kind) {
    if (m_kind < 0 || m_kind >= enemy_bullet_kinds)
        m_rules.fail(col::value1, "bullet kind " + std::to_string(m_kind) + " has no template (kinds 0.." +
                                      std::to_string(enemy_bullet_kinds - 1) + ")");
}

// An ordinary id is a row index into the monster table: with 40 rows, 39 is known and 40 is not.
// The two special ids ignore that table and depend on the boss count instead: the shadow needs at
// least 30 boss rows, a random boss at least 18.
void summon(Rules& m_rules, int m_id, std::size_t m_monster_rows, std::size_t m_boss_rows) {
    bool known = m_id >= 0 && static_cast<std::size_t>(m_id) < m_monster_rows;
    if (m_id == skill_type::SUMMON_SHADOW) known = m_boss_rows > 29;
    if (m_id == skill_type::SUMMON_RANDOM_BOSS) known = m_boss_rows > 17;
    if (!known) m_rules.fail(col::value1, "monster " + std::to_string(m_id) + " to spawn has no template");
}

}  // namespace

// The empty result doubles as the test for an unknown type in skill_row_problem, so a new type
// without a case here has its rows rejected.
std::string_view skill_type_name(int m_type) {
    switch (m_type) {
        case skill_type::AIMED_VOLLEY:
            return "volley";
        case skill_type::RIGHT_VOLLEY:
            return "volley_right";
        case skill_type::SWEEP_VOLLEY:
            return "volley_sweep";
        case skill_type::WILD_VOLLEY:
            return "volley_wild";
        case skill_type::MUZZLE_VOLLEY:
            return "volley_muzzles";
        case skill_type::MARKED_CHARGE:
            return "charge_marked";
        case skill_type::CHARGE:
            return "charge";
        case skill_type::BEAM:
            return "beam";
        case skill_type::THROW:
            return "bombs";
        case skill_type::SPAWN:
            return "spawn";
        case skill_type::JUMP:
            return "jump";
        case skill_type::HEAL_SELF:
            return "heal_self";
        case skill_type::HEAL_OTHER:
            return "heal_other";
        case skill_type::VACUUM:
            return "vacuum";
        case skill_type::INVINCIBLE:
            return "invincible";
        default:
            return {};
    }
}

std::optional<SkillRowProblem> skill_row_problem(const MonsterSkillInform& s, std::size_t m_monster_rows,
                                                 std::size_t m_boss_rows) {
    Rules r;
    // Stops at once, since without a known type there is no telling which ranges apply to the
    // other columns.
    if (skill_type_name(s.type).empty()) {
        r.fail(col::type, "unknown skill type " + std::to_string(s.type));
        return r.problem;
    }
    r.in(col::interval, "interval", s.interval, 0, 600);
    // The cast loses nothing near the limit, as a float holds whole numbers exactly up to
    // 16,777,216: 999999 passes and 1000000 fails.
    r.in(col::dmg, "dmg", static_cast<float>(s.dmg), 0, 999999);
    switch (s.type) {
        case skill_type::AIMED_VOLLEY:
        case skill_type::RIGHT_VOLLEY:
        case skill_type::SWEEP_VOLLEY:
        case skill_type::WILD_VOLLEY:
        case skill_type::MUZZLE_VOLLEY:
            bullet_kind(r, s.value1);
            r.in(col::value2, "bullets per volley", static_cast<float>(s.value2), 1, 36);
            r.in(col::value3, "volleys", static_cast<float>(s.value3), 1, 20);
            r.in(col::fvalue1, "pause between volleys", s.fvalue1, 0, 10);
            r.above_zero(col::fvalue2, "bullet impulse", s.fvalue2, 50);
            r.in(col::fvalue3, "fan angle", s.fvalue3, 0, 360);
            break;
        case skill_type::MARKED_CHARGE:
        case skill_type::CHARGE:
            r.in(col::value2, "shock-wave damage", static_cast<float>(s.value2), 0, 999999);
            r.in(col::value3, "repeats", static_cast<float>(s.value3), 0, 10);
            r.in(col::fvalue1, "ready time", s.fvalue1, 0, 10);
            r.above_zero(col::fvalue2, "charge time", s.fvalue2, 10);
            r.above_zero(col::fvalue3, "charge speed", s.fvalue3, 40);
            break;
        // fvalue1 and fvalue3 have no rule for this type, so any value in them passes.
        case skill_type::THROW:
            bullet_kind(r, s.value1);
            r.in(col::value2, "explosion damage", static_cast<float>(s.value2), 0, 999999);
            r.in(col::value3, "throws", static_cast<float>(s.value3), 1, 20);
            r.above_zero(col::fvalue2, "throw speed", s.fvalue2, 50);
            break;
        case skill_type::SPAWN:
            summon(r, s.value1, m_monster_rows, m_boss_rows);
            r.in(col::value2, "companions per spawn", static_cast<float>(s.value2), 1, 20);
            r.in(col::value3, "spawns", static_cast<float>(s.value3), 1, 10);
            r.in(col::fvalue1, "pause between spawns", s.fvalue1, 0, 60);
            break;
        case skill_type::HEAL_SELF:
        case skill_type::HEAL_OTHER:
            r.in(col::fvalue1, "heal delay", s.fvalue1, 0, 10);
            // Only healing others has a range; HEAL_SELF rows may leave fvalue2 at 0.
            if (s.type == skill_type::HEAL_OTHER) r.above_zero(col::fvalue2, "heal range", s.fvalue2, 50);
            break;
        case skill_type::VACUUM:
            r.above_zero(col::fvalue1, "duration", s.fvalue1, 30);
            break;
        case skill_type::INVINCIBLE:
            // The duration is checked before it is compared with the interval, so a duration of 40
            // is reported as such and not as a short interval. Equal values fail too: an interval
            // of 5 with a duration of 5 breaks the rule, and the message shows "5.00 s", the first
            // four characters of "5.000000".
            r.above_zero(col::fvalue1, "duration", s.fvalue1, 30);
            // Its clock runs while the monster is immune, so a shorter interval never lets it be hurt.
            if (s.interval <= s.fvalue1)
                r.fail(col::interval, "interval must be longer than the invincibility (" +
                                          std::to_string(s.fvalue1).substr(0, 4) + " s)");
            break;
        // BEAM and JUMP end up here: they have names, but no rules beyond interval and dmg.
        default:
            break;
    }
    return r.problem;
}

}  // namespace chipstorm
