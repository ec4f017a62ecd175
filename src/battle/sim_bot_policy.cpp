/*
 * Loads the automatic player's policy from JSON and answers the battle's open panels with it, one
 * step per call. load fetches the text, parse puts the file name in front of errors, and from_json
 * fills a policy that already holds its defaults, so an absent key keeps its default. act then
 * drives the PlayManager, comparing level-up items with rank and looking up field events with
 * event_choice. It stores nothing in the policy; its picks are recorded in the caller's
 * SimChoices.
 */
#include "battle/sim_bot_policy.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>
#include <utility>

#include "battle/play_manager.hpp"
#include "battle/run_choice_rules.hpp"
#include "platform/base/log.hpp"

namespace chipstorm {

namespace {

[[noreturn]] void fail(const std::string& m_key, const std::string& m_what) {
    throw std::runtime_error(m_key + ": " + m_what);
}

// Reads the object's keys by name; any key it was not asked about is an error, so a
// misspelt knob does not pass silently as its default.
class PolicyReader {
public:
    // Only a reference to the JSON object is kept, so that object must outlive the reader.
    PolicyReader(const engine::Json& m_json, std::string m_path) : json_(m_json), path_(std::move(m_path)) {
        if (!json_.is_object()) fail(path_.empty() ? "(top)" : path_, "expected an object");
    }

    [[nodiscard]] std::string key(const std::string& m_name) const {
        return path_.empty() ? m_name : path_ + "." + m_name;
    }
    // Looking a name up is what makes it known, even when the key is absent. Every optional key
    // must therefore be asked for before done() runs, or a file that uses it is refused.
    const engine::Json* find(const std::string& m_name) {
        known_.push_back(m_name);
        const auto it = json_.find(m_name);
        return it == json_.end() ? nullptr : &*it;
    }
    void number(const std::string& m_name, float& m_out, float m_min, float m_max) {
        const engine::Json* v = find(m_name);
        if (!v) return;
        if (!v->is_number()) fail(key(m_name), "expected a number");
        const double d = v->get<double>();
        // Written as a negated range test so that NaN, which fails both comparisons, is refused as
        // well.
        if (!(d >= m_min && d <= m_max))
            fail(key(m_name),
                 "expected a number from " + trim(m_min) + " to " + trim(m_max) + ", got " + v->dump());
        m_out = static_cast<float>(d);
    }
    void integer(const std::string& m_name, int& m_out, int m_min, int m_max) {
        const engine::Json* v = find(m_name);
        if (!v) return;
        m_out = to_int(*v, key(m_name), m_min, m_max);
    }
    void integers(const std::string& m_name, std::vector<int>& m_out, int m_min, int m_max) {
        const engine::Json* v = find(m_name);
        if (!v) return;
        if (!v->is_array()) fail(key(m_name), "expected a list of whole numbers");
        // A list in the file replaces the default list instead of extending it, and an empty list
        // leaves no entries.
        m_out.clear();
        for (std::size_t i = 0; i < v->size(); ++i)
            m_out.push_back(to_int((*v)[i], key(m_name) + "[" + std::to_string(i) + "]", m_min, m_max));
    }
    void strings(const std::string& m_name, std::vector<std::string>& m_out) {
        const engine::Json* v = find(m_name);
        if (!v) return;
        if (!v->is_array()) fail(key(m_name), "expected a list of texts");
        m_out.clear();
        for (std::size_t i = 0; i < v->size(); ++i) {
            if (!(*v)[i].is_string()) fail(key(m_name) + "[" + std::to_string(i) + "]", "expected a text");
            m_out.push_back((*v)[i].get<std::string>());
        }
    }
    void done() const {
        for (const auto& [name, value] : json_.items())
            if (std::find(known_.begin(), known_.end(), name) == known_.end()) fail(key(name), "unknown key");
    }

    static int to_int(const engine::Json& m_v, const std::string& m_key, int m_min, int m_max) {
        // A value such as 3.0 is refused because JSON stores it as a floating-point number. The
        // range is checked on the long long, before narrowing to int could change the value.
        if (!m_v.is_number_integer()) fail(m_key, "expected a whole number");
        const auto n = m_v.get<long long>();
        if (n < m_min || n > m_max)
            fail(m_key, "expected a whole number from " + std::to_string(m_min) + " to " +
                            std::to_string(m_max) + ", got " + std::to_string(n));
        return static_cast<int>(n);
    }

private:
    // Formats a limit through the JSON writer, as the refused value is, so the message avoids the
    // padded zeros of std::to_string.
    static std::string trim(float m_v) {
        engine::Json j = m_v;
        return j.dump();
    }

    const engine::Json& json_;
    std::string path_;
    // "about" is accepted at each level without being read, which leaves room for a note in the
    // file.
    std::vector<std::string> known_ = {"about"};
};

constexpr int kMaxId = 1000;
constexpr float kFar = 100.0f;

BotSteerPolicy read_steer(const engine::Json& m_json) {
    BotSteerPolicy s;
    PolicyReader r(m_json, "steer");
    r.number("flee_radius", s.flee_radius, 0, kFar);
    r.number("approach_distance", s.approach_distance, 0, kFar);
    r.number("edge_pull", s.edge_pull, 0, 1);
    r.number("look_radius", s.look_radius, 0, kFar);
    if (const engine::Json* worth = r.find("worth")) {
        if (!worth->is_object()) fail(r.key("worth"), "expected an object of tag: worth");
        // As with the lists, a given worth object drops all default tags. Tags are taken as
        // written, and each value needs only to be a number of at least 0.
        s.worth.clear();
        for (const auto& [tag, value] : worth->items()) {
            if (!value.is_number() || value.get<double>() < 0)
                fail(r.key("worth") + "." + tag, "expected a number of at least 0");
            s.worth.emplace_back(tag, value.get<float>());
        }
    }
    r.strings("when_hurt", s.when_hurt);
    r.number("hurt_below", s.hurt_below, 0, 1);
    r.number("distance_cost", s.distance_cost, 0, kFar);
    r.number("danger_radius", s.danger_radius, 0, kFar);
    r.number("danger_cost", s.danger_cost, 0, kFar);
    r.number("min_score", s.min_score, 0, kFar);
    r.number("seek_weight", s.seek_weight, 0, kFar);
    r.integer("considered", s.considered, 0, 64);
    r.done();
    return s;
}

}  // namespace

SimBotPolicy SimBotPolicy::from_json(const engine::Json& m_json) {
    SimBotPolicy p;
    PolicyReader r(m_json, "");
    r.integers("levelup_priority", p.levelup_priority, 0, kMaxId);
    r.integer("reroll_min_rubies", p.reroll_min_rubies, 0, 1000000);
    r.integer("reroll_if_best_rank_above", p.reroll_if_best_rank_above, -1, kMaxId);
    r.integers("artifact_leave", p.artifact_leave, 0, kMaxId);
    if (const engine::Json* events = r.find("event_choices")) {
        if (!events->is_object()) fail("event_choices", "expected an object of event number: choice");
        for (const auto& [event, choice] : events->items()) {
            const std::string key = "event_choices." + event;
            int number = 0;
            // JSON keys are texts, so the event number is parsed here. The whole key must be
            // consumed: "12" gives 12, while "12a", an empty key and "-1" are errors.
            const auto [end, err] = std::from_chars(event.data(), event.data() + event.size(), number);
            if (err != std::errc{} || end != event.data() + event.size() || number < 0)
                fail(key, "expected an event number as the key");
            p.event_choices.emplace_back(number, PolicyReader::to_int(choice, key, 0, 9));
        }
    }
    // The nested object gets its own reader, which checks its own keys for unknown names; the
    // outer done() only sees "steer" itself.
    if (const engine::Json* steer = r.find("steer")) p.steer = read_steer(*steer);
    r.done();
    return p;
}

SimBotPolicy SimBotPolicy::parse(std::string_view m_text, const std::string& m_file) {
    try {
        return from_json(engine::Json::parse(m_text));
    } catch (const std::exception& e) {
        // Syntax errors from the JSON parser and key errors from from_json both pass through here,
        // so callers get one exception type that names the file.
        throw std::runtime_error(m_file + ": " + e.what());
    }
}

SimBotPolicy SimBotPolicy::load(const engine::Resources& m_resources) {
    const std::string file = "sim/bot_policy.json";
    const auto text = m_resources.load_text(file);
    // A missing file is a normal case and is not logged. A faulty one is logged below and yields
    // the full defaults, never a half-read policy, because the exception discards the partly
    // filled object.
    if (!text) return {};
    try {
        return parse(*text, file);
    } catch (const std::exception& e) {
        engine::log_error(e.what());
        return {};
    }
}

// Position in the priority list, lower being better. Unlisted chipsets share the rank just past
// the end: with {4, 7}, chipset 7 ranks 1 and chipset 9 ranks 2. A list no longer than
// reroll_if_best_rank_above can thus never trigger a reroll.
int SimBotPolicy::rank(int m_chipset) const {
    const auto it = std::find(levelup_priority.begin(), levelup_priority.end(), m_chipset);
    return it == levelup_priority.end() ? static_cast<int>(levelup_priority.size())
                                        : static_cast<int>(it - levelup_priority.begin());
}

int SimBotPolicy::event_choice(int m_event) const {
    for (const auto& [event, choice] : event_choices)
        if (event == m_event) return choice;
    return 0;
}

// Panels are checked in a fixed order and the first open one gets the answer, so the caller has to
// call again for whatever is open afterwards.
bool SimBotPolicy::act(PlayManager& m_pm, SimChoices& m_choices) const {
    if (m_pm.pause_shown()) {
        m_pm.hidePausePanel();
        return true;
    }
    if (m_pm.levelup_shown()) {
        // Starts from item 0 without a check, so the panel must offer at least one item. The
        // strict comparison lets the earlier slot win a tie, which keeps unlisted chipsets in slot
        // order.
        int best = 0;
        for (int i = 1; i < m_pm.levelup_shown_count(); ++i)
            if (rank(m_pm.levelup_select_index[i]) < rank(m_pm.levelup_select_index[best])) best = i;
        const int price = reroll_price(m_pm.reroll_cnt);
        // All three conditions must hold. With 100 rubies and a second reroll at 40, exactly 60
        // remain, which still meets the default reroll_min_rubies.
        const bool want_reroll = rank(m_pm.levelup_select_index[best]) > reroll_if_best_rank_above &&
                                 reroll_offered(m_pm.levelup_shown_count(), m_pm.reroll_cnt) &&
                                 m_pm.player_data().ruby - price >= reroll_min_rubies;
        if (want_reroll) {
            // Nothing has been changed yet, so the next call reaches the same decision and can pay
            // once the button is there.
            if (!m_pm.reroll_button_shown()) return false;  // it comes up after two seconds
            m_pm.reroll_event();
            m_choices.rerolls += 1;
            return true;
        }
        // Recorded before the selection is made, so the log holds the id that was on offer
        // whatever the call does to the list.
        m_choices.levelups.push_back(m_pm.levelup_select_index[best]);
        m_pm.levelup_select_event(best);
        return true;
    }
    if (m_pm.artifact_offer_shown()) {
        const bool leave = std::find(artifact_leave.begin(), artifact_leave.end(), m_pm.current_artifact) !=
                           artifact_leave.end();
        leave ? m_pm.hide_new_artifact_panel() : m_pm.artifact_get_event();
        return true;
    }
    if (m_pm.event_shown()) {
        // An event takes two calls: the first selects while the number is still negative, and a
        // later one finds a selection made and closes the panel.
        if (m_pm.current_select_event_num < 0) {
            const int choice = event_choice(m_pm.current_event_num);
            m_choices.events.emplace_back(m_pm.current_event_num, choice);
            m_pm.event_select_event(choice);
            // A choice the event lacks: the first one.
            if (m_pm.current_select_event_num < 0) m_pm.event_select_event(0);
        } else {
            m_pm.hide_event_panel();
        }
        return true;
    }
    return false;
}

}  // namespace chipstorm
