/*
 * Turns the JSON lines of finished runs into one row of figures per profile, mode and chapter,
 * then renders those rows or holds them against limits. Data flows one way: summarize groups and
 * averages the lines, and the table, CSV, SVG and bounds code read its rows without changing them.
 * The rows come out sorted by profile, then normal before epic, then chapter, and write_svg needs
 * that chapter order to draw its lines from left to right. Nothing is kept between calls, so the
 * outputs can be made in any order or left out.
 */
#include "balance_report.hpp"

#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>

namespace cli {

namespace {

// Takes its own copy because it sorts the values. An even count averages the two middle ones: {4,
// 1, 3, 2} gives (2 + 3) / 2 = 2.5. An empty list gives 0, so a median of 0 in a row can also mean
// that no run had a sample.
double median(std::vector<double> m_values) {
    if (m_values.empty()) return 0;
    std::sort(m_values.begin(), m_values.end());
    const std::size_t n = m_values.size();
    return n % 2 ? m_values[n / 2] : (m_values[n / 2 - 1] + m_values[n / 2]) / 2;
}

// The digit count goes in through the "*" of the format, so fixed(2.5, 2) gives "2.50". Text
// beyond 63 characters is cut by snprintf.
std::string fixed(double m_value, int m_digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", m_digits, m_value);
    return text;
}

std::string mode_name(bool m_epic) {
    return m_epic ? "epic" : "normal";
}

// The type with the most damage and its share, "-" without any.
std::string top_share(const std::map<std::string, long long>& m_by) {
    long long total = 0;
    // Points into the caller's map instead of copying the entry; the map is const here, so the
    // pointer holds until the return.
    const std::pair<const std::string, long long>* top = nullptr;
    for (const auto& entry : m_by) {
        total += entry.second;
        // The strict comparison keeps the first of equal entries, which is the first by name as
        // the map is sorted.
        if (!top || entry.second > top->second) top = &entry;
    }
    // A map whose tallies are all 0 has a top entry but no total; testing the total as well keeps
    // the division below from dividing by zero.
    if (!top || total <= 0) return "-";
    // For {a: 30, b: 90} the total is 120 and the text is "b 75%".
    return top->first + " " +
           fixed(100.0 * static_cast<double>(top->second) / static_cast<double>(total), 0) + "%";
}

}  // namespace

// Works in two passes: the lines are first grouped by key, then each group is folded into one row.
// The datachips and rubies fields hold sums during the second pass and become means only at its
// end.
std::vector<BalanceRow> summarize(const std::vector<engine::Json>& m_lines) {
    using Key = std::tuple<std::string, bool, int>;
    // The tuple's order sets the order of the rows, with false (normal) sorting before true
    // (epic). The groups hold pointers into m_lines, which must stay unchanged until the rows are
    // built.
    std::map<Key, std::vector<const engine::Json*>> groups;
    for (const auto& line : m_lines) {
        // run_balance_jobs leaves a slot without an object when a job gave no result. Such slots
        // are skipped here, so they count neither as runs nor as defeats.
        if (!line.is_object() || !line.contains("result")) continue;
        groups[{line["profile"].get<std::string>(), line["epic"].get<bool>(), line["chapter"].get<int>()}]
            .push_back(&line);
    }
    std::vector<BalanceRow> rows;
    for (const auto& [key, runs] : groups) {
        BalanceRow row;
        // The tied fields must stand in the same order as the types in Key.
        std::tie(row.profile, row.epic, row.chapter) = key;
        std::vector<double> minutes, waves, levels, first_minute, last_minute, near_boss;
        double kills = 0, total_minutes = 0;
        for (const engine::Json* run : runs) {
            const auto& r = *run;
            ++row.runs;
            // A run that ends neither in "clear" nor in "defeat" still counts in runs and in the
            // medians, but adds nothing to clears or hurt_in_defeats.
            const bool clear = r["result"] == "clear";
            row.clears += clear ? 1 : 0;
            const double m = r["sim_seconds"].get<double>() / 60.0;
            minutes.push_back(m);
            total_minutes += m;
            waves.push_back(r["waves"].get<double>());
            levels.push_back(r["level"].get<double>());
            kills += r["kills"].get<double>();
            // The list is read as running totals, so a minute's kills are the difference of two
            // neighbours: {12, 30, 55} gives 12 for the first minute and 55 - 30 = 25 for the
            // last. A missing or empty list adds no sample, and a single entry adds only the
            // first-minute one.
            if (const auto by = r.value("kills_by_minute", std::vector<double>{}); !by.empty()) {
                first_minute.push_back(by[0]);
                if (by.size() >= 2) last_minute.push_back(by[by.size() - 1] - by[by.size() - 2]);
            }
            // The default of -1 marks a run without this figure and is left out of the median,
            // while a real 0 is kept as a sample.
            if (const int k = r.value("kills_before_boss", -1); k >= 0) near_boss.push_back(k);
            row.datachips += r["datachips_paid"].get<double>();
            row.rubies += r["rubies_paid"].get<double>();
            for (const auto& [type, dmg] : r["damage"].items()) row.damage[type] += dmg.get<long long>();
            if (!clear && r["result"] == "defeat")
                for (const auto& [skill, tally] : r["skills"].items())
                    row.hurt_in_defeats[skill] += tally["dmg"].get<long long>();
        }
        row.median_minutes = median(minutes);
        row.median_waves = median(waves);
        row.median_level = median(levels);
        row.first_minute_kills = median(first_minute);
        row.last_minute_kills = median(last_minute);
        row.near_boss_kills = median(near_boss);
        // Pooled over the group, so long runs weigh more than short ones: 100 kills in 10 minutes
        // and 30 in 1 minute give 130 / 11 = 11.8, not the mean of the two rates, 20.
        row.kills_per_minute = total_minutes > 0 ? kills / total_minutes : 0;
        // runs is at least 1 here, because a group exists only once a line was pushed into it.
        row.datachips /= row.runs;
        row.rubies /= row.runs;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Adds up raw damage before dividing, so a row with much damage weighs more than one with little;
// this is not the mean of the rows' own shares.
std::map<std::string, double> damage_shares(const std::vector<BalanceRow>& m_rows) {
    std::map<std::string, long long> sum;
    long long total = 0;
    for (const auto& row : m_rows)
        for (const auto& [type, dmg] : row.damage) {
            sum[type] += dmg;
            total += dmg;
        }
    std::map<std::string, double> out;
    // With a total of 0 each type stays listed with a share of 0.
    for (const auto& [type, dmg] : sum) out[type] = total > 0 ? static_cast<double>(dmg) / total : 0;
    return out;
}

void print_table(std::ostream& m_out, const std::vector<BalanceRow>& m_rows) {
    char line[512];
    // The column widths must match those of the row format below. The 14 characters of
    // "1st/boss/last" cover three numbers of 4 and two slashes.
    std::snprintf(line, sizeof line, "%-18s %-6s %3s %4s %6s %6s %6s %7s %-14s %5s %9s %6s  %-24s %s\n",
                  "profile", "mode", "ch", "runs", "clear", "min", "waves", "kill/m", "1st/boss/last",
                  "level", "datachip", "ruby", "top damage", "top hurt in defeats");
    m_out << line;
    for (const auto& r : m_rows) {
        // The near-boss median is printed between the first and last minute, as the heading says,
        // which is not the order of the fields in BalanceRow. The c_str() pointers come from
        // temporaries that live until the end of this call.
        std::snprintf(
            line, sizeof line,
            "%-18s %-6s %3d %4d %5.0f%% %6.1f %6.1f %7.1f %4.0f/%-4.0f/%-4.0f %5.1f %9.0f %6.1f  %-24s %s\n",
            r.profile.c_str(), mode_name(r.epic).c_str(), r.chapter, r.runs, 100 * r.clear_rate(),
            r.median_minutes, r.median_waves, r.kills_per_minute, r.first_minute_kills, r.near_boss_kills,
            r.last_minute_kills, r.median_level, r.datachips, r.rubies, top_share(r.damage).c_str(),
            top_share(r.hurt_in_defeats).c_str());
        m_out << line;
    }
    m_out << "damage share over the sweep:";
    for (const auto& [type, share] : damage_shares(m_rows))
        m_out << ' ' << type << ' ' << fixed(100 * share, 1) << '%';
    m_out << '\n';
}

void write_csv(std::ostream& m_out, const std::vector<BalanceRow>& m_rows) {
    // Collects the names over all rows first, so that each row gets the same columns even where it
    // lacks a type or skill. The sets also fix the column order by name.
    std::set<std::string> types, skills;
    for (const auto& r : m_rows) {
        for (const auto& entry : r.damage) types.insert(entry.first);
        for (const auto& entry : r.hurt_in_defeats) skills.insert(entry.first);
    }
    // The fixed columns here and the values written per row must be kept in the same order.
    m_out << "profile,mode,chapter,runs,clear_rate,median_minutes,median_waves,kills_per_minute,"
             "first_minute_kills,last_minute_kills,near_boss_kills,median_level,datachips_paid,rubies_paid";
    for (const auto& t : types) m_out << ",damage_" << t;
    for (const auto& s : skills) m_out << ",hurt_in_defeats_" << s;
    m_out << '\n';
    for (const auto& r : m_rows) {
        m_out << r.profile << ',' << mode_name(r.epic) << ',' << r.chapter << ',' << r.runs << ','
              << fixed(r.clear_rate(), 3) << ',' << fixed(r.median_minutes, 2) << ','
              << fixed(r.median_waves, 1) << ',' << fixed(r.kills_per_minute, 2) << ','
              << fixed(r.first_minute_kills, 1) << ',' << fixed(r.last_minute_kills, 1) << ','
              << fixed(r.near_boss_kills, 1) << ',' << fixed(r.median_level, 1) << ','
              << fixed(r.datachips, 1) << ',' << fixed(r.rubies, 1);
        // A type the row never saw is written as 0. The lookup goes through count and at because
        // operator[] cannot be used on a const map.
        for (const auto& t : types) m_out << ',' << (r.damage.count(t) ? r.damage.at(t) : 0);
        for (const auto& s : skills)
            m_out << ',' << (r.hurt_in_defeats.count(s) ? r.hurt_in_defeats.at(s) : 0);
        m_out << '\n';
    }
}

void write_svg(std::ostream& m_out, const std::vector<BalanceRow>& m_rows) {
    // The wide right margin holds the legend; the plot itself is 760 - 50 - 190 = 520 wide and 360
    // - 20 - 40 = 300 high.
    constexpr double width = 760, height = 360, left = 50, right = 190, top = 20, bottom = 40;
    // Starts at 1 so that x_of does not divide by zero when chapter 0 is the only one.
    int last_chapter = 1;
    std::map<std::string, std::vector<const BalanceRow*>> series;
    for (const auto& r : m_rows) {
        last_chapter = std::max(last_chapter, r.chapter);
        // The mode comes last in the key; the dashed test further down relies on that.
        series[r.profile + " " + mode_name(r.epic)].push_back(&r);
    }
    const double plot_w = width - left - right, plot_h = height - top - bottom;
    // With 30 as the last chapter, chapter 15 lands at 50 + 520 * 15 / 30 = 310.
    const auto x_of = [&](int m_c) { return left + plot_w * m_c / last_chapter; };
    // SVG's y grows downwards, so the rate is turned over: 1 lands at 20, 0 at 320 and 0.25 at 20
    // + 300 * 0.75 = 245.
    const auto y_of = [&](double m_rate) { return top + plot_h * (1 - m_rate); };
    m_out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
          << "\" font-family=\"sans-serif\" font-size=\"11\">\n<rect width=\"100%\" height=\"100%\" "
             "fill=\"white\"/>\n";
    for (int p = 0; p <= 100; p += 20) {
        const double y = y_of(p / 100.0);
        m_out << "<line x1=\"" << left << "\" x2=\"" << left + plot_w << "\" y1=\"" << y << "\" y2=\"" << y
              << "\" stroke=\"#ddd\"/><text x=\"" << left - 6 << "\" y=\"" << y + 4
              << "\" text-anchor=\"end\">" << p << "%</text>\n";
    }
    // The step is a tenth of the range in whole chapters, so 30 chapters get a label at every
    // third. Below 10 the division gives 0, and the max keeps the loop from running forever.
    for (int c = 0; c <= last_chapter; c += std::max(1, last_chapter / 10))
        m_out << "<text x=\"" << x_of(c) << "\" y=\"" << top + plot_h + 16 << "\" text-anchor=\"middle\">"
              << c << "</text>\n";
    m_out << "<text x=\"" << left + plot_w / 2 << "\" y=\"" << height - 6
          << "\" text-anchor=\"middle\">chapter (clear rate of the bot's runs)</text>\n";
    static const char* colours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e",
                                    "#9467bd", "#8c564b", "#e377c2", "#7f7f7f"};
    // One colour per profile; its epic line is dashed.
    std::map<std::string, int> profile_colour;
    // size() is read before the insertion, so new profiles are numbered 0, 1, 2 in row order;
    // emplace leaves a known profile's number alone.
    for (const auto& r : m_rows) profile_colour.emplace(r.profile, static_cast<int>(profile_colour.size()));
    int k = 0;
    for (const auto& [name, rows] : series) {
        // The ninth profile starts again at the first colour. front() exists because a series is
        // only created by adding a row to it.
        const char* colour = colours[profile_colour[rows.front()->profile] % 8];
        const bool dashed = name.ends_with("epic");
        m_out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\""
              << (dashed ? " stroke-dasharray=\"5,3\"" : "") << " points=\"";
        for (const BalanceRow* r : rows) m_out << x_of(r->chapter) << ',' << y_of(r->clear_rate()) << ' ';
        m_out << "\"/>\n";
        // The dots mark the chapters that were measured: the line also spans gaps between them,
        // and a series of one chapter has no line to see.
        for (const BalanceRow* r : rows)
            m_out << "<circle cx=\"" << x_of(r->chapter) << "\" cy=\"" << y_of(r->clear_rate())
                  << "\" r=\"2.5\" fill=\"" << colour << "\"/>\n";
        // Legend entries are 14 units apart; the third one (k = 2) sits at 20 + 28 + 6 = 54.
        const double ly = top + 14.0 * k + 6;
        m_out << "<line x1=\"" << width - right + 12 << "\" x2=\"" << width - right + 32 << "\" y1=\"" << ly
              << "\" y2=\"" << ly << "\" stroke=\"" << colour << "\" stroke-width=\"2\""
              << (dashed ? " stroke-dasharray=\"5,3\"" : "") << "/><text x=\"" << width - right + 36
              << "\" y=\"" << ly + 4 << "\">" << name << "</text>\n";
        ++k;
    }
    m_out << "</svg>\n";
}

// Tests each bound against each row it covers, so overlapping bounds can report the same row more
// than once. Messages follow the order of the bounds, then of the rows. A row that no bound covers
// is not judged, and a bound that covers no row adds no message.
std::vector<std::string> check_bounds(const std::vector<BalanceRow>& m_rows, const engine::Json& m_bounds) {
    std::vector<std::string> out;
    for (const auto& bound : m_bounds) {
        // A bound that names no profile or mode applies to "fresh" in normal mode. Its chapters
        // pair is read without a default and includes both ends.
        const std::string profile = bound.value("profile", "fresh");
        const bool epic = bound.value("epic", false);
        const int from = bound["chapters"][0].get<int>(), to = bound["chapters"][1].get<int>();
        for (const auto& r : m_rows) {
            if (r.profile != profile || r.epic != epic || r.chapter < from || r.chapter > to) continue;
            const std::string where =
                r.profile + " " + mode_name(r.epic) + " chapter " + std::to_string(r.chapter);
            // m_below selects the side: true reports values under the limit, false values over it,
            // and a value equal to the limit passes. Limits not given in the bound are skipped.
            // The comparison uses the unrounded value and only the text is rounded, as in "fresh
            // normal chapter 3: clear_rate_min 0.50, measured 0.45".
            const auto outside = [&](const char* m_name, double m_value, bool m_below) {
                if (!bound.contains(m_name)) return;
                const double limit = bound[m_name].get<double>();
                if (m_below ? m_value < limit : m_value > limit)
                    out.push_back(where + ": " + m_name + " " + fixed(limit, 2) + ", measured " +
                                  fixed(m_value, 2));
            };
            outside("clear_rate_min", r.clear_rate(), true);
            outside("clear_rate_max", r.clear_rate(), false);
            outside("minutes_min", r.median_minutes, true);
            outside("minutes_max", r.median_minutes, false);
            outside("waves_min", r.median_waves, true);
            outside("kills_per_minute_min", r.kills_per_minute, true);
        }
    }
    return out;
}

}  // namespace cli
