/*
 * Turns a finished run into its payout and its changes to the player's record. One int per
 * chapter, in chapter_opened or epic_opened, has two uses: apply_first_clear turns 0 into 1 to
 * open the chapter, and improve_best_wave later raises the same entry to the best wave count. Any
 * non-zero next entry therefore means an earlier clear. Indexes outside a list land in a spare
 * int, so they leave the record as it is.
 */
#include "battle/run_end_rules.hpp"

#include <algorithm>

namespace chipstorm {

namespace {

int& at_or(std::vector<int>& m_list, int m_i, int& m_spare) {
    return m_i >= 0 && m_i < static_cast<int>(m_list.size()) ? m_list[static_cast<std::size_t>(m_i)]
                                                             : m_spare;
}

// A granted copy: the first makes it owned, later ones add to the count.
void grant(std::vector<int>& m_grade, std::vector<int>& m_cnt, int m_id) {
    int spare = 0;
    int& grade = at_or(m_grade, m_id, spare);
    if (grade == -1) {
        grade = 0;
    } else {
        ++at_or(m_cnt, m_id, spare);
    }
}

int content_of(int m_c) {
    switch (m_c) {
        case 5:
            return 0;
        case 9:
            return 1;
        case 12:
            return 4;
        case 14:
            return 2;
        case 19:
            return 3;
        default:
            return -1;
    }
}

}  // namespace

RunPayout run_payout(const Player1Data& m_snapshot, bool m_boss_chalenge_flag, bool m_win) {
    RunPayout out{m_snapshot.exp, m_snapshot.got_ruby};
    // The two comparisons differ only at exactly 50000: a win then pays all 50000, a defeat pays
    // 0. Below that nothing is taken off, so the subtraction cannot make the payout negative.
    if (m_boss_chalenge_flag && (m_win ? out.datachip > bc_start_exp : out.datachip >= bc_start_exp))
        out.datachip -= bc_start_exp;
    return out;
}

int datachip_count_step(int m_total) {
    // The lower bound keeps a counter moving on small totals: 30 / 50 is 0 and becomes 1, while
    // 12000 steps by 240.
    return std::clamp(m_total / 50, 1, 1000);
}

int ruby_count_step(int m_total) {
    return std::clamp(m_total / 10, 1, 1000);
}

FirstClearReveals apply_first_clear(DataManager& m_dM, int m_c, bool m_epic) {
    PlayerData& rec = m_dM.myPlayerData;
    FirstClearReveals out;
    int spare = 0;
    if (m_epic) {
        int& next = at_or(rec.epic_opened, m_c + 1, spare);
        if (&next != &spare && next == 0) {
            next = 1;
            out.new_epic = m_c + 1;
        }
        return out;
    }
    int& next = at_or(rec.chapter_opened, m_c + 1, spare);
    // Comparing addresses tells a missing entry from a stored 0: past the last chapter there is no
    // next entry, so nothing is granted.
    if (&next == &spare || next != 0) return out;
    next = 1;
    out.new_chapter = m_c + 1;
    if (m_c <= 14) out.new_chipset = m_c + 10;
    if (m_c == 2) {
        out.new_drone = 0;
        grant(rec.drone_grade, rec.drone_cnt, 0);
    }
    out.new_content = content_of(m_c);
    if (m_c <= 14) grant(rec.chipset_grade, rec.chipset_cnt, m_c + 10);
    if (m_c <= 4) {
        int x = m_c + 10;
        // Clearing chapter 2 aims chipset 12 at slot 7 of each set. If a set already holds it,
        // get_ready_chipset supplies a replacement, unless it answers -1.
        for (std::size_t set = 0; set < rec.placed_chipsets.size(); ++set) {
            auto& slots = rec.placed_chipsets[set].chipsets;
            if (std::find(slots.begin(), slots.end(), x) != slots.end()) {
                const int ready = m_dM.get_ready_chipset(static_cast<int>(set));
                if (ready != -1) x = ready;
            }
            at_or(slots, m_c + 5, spare) = x;
        }
    }
    return out;
}

bool improve_best_wave(PlayerData& m_record, int m_c, bool m_epic, int m_waves) {
    int spare = 0;
    int& best = at_or(m_epic ? m_record.epic_opened : m_record.chapter_opened, m_c, spare);
    if (&best == &spare || best >= m_waves) return false;
    best = m_waves;
    return true;
}

}  // namespace chipstorm
