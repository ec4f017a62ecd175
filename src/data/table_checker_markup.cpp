// Inside each language cell: the placeholders its caller fills, the same
// placeholders in every language, and rich-text tags that nest.

#include <algorithm>

#include "data/identifiers.hpp"
#include "data/table_check_context.hpp"
#include "data/text_rules.hpp"

namespace chipstorm::table_check {
namespace {

namespace R = text_rules;
namespace M = text_markup;

struct Fill {
    M::PlaceholderSet required = 0, allowed = 0;
    // Nothing stray, nothing required missing, nothing beyond allowed. With placeholder 0 required
    // and 0 and 1 allowed, a text with 0 passes, one with just 1 fails the second test and one
    // with 0 and 2 fails the third.
    bool met_by(const M::Placeholders& m_found) const {
        return m_found.stray.empty() && (required & ~m_found.set) == 0 && (m_found.set & ~allowed) == 0;
    }
};

// The first match decides, so an entry covered by the fills table never reaches the rules below
// it. Both ends of a range belong to it.
Fill fill_of(const Context& m_ctx, int m_list, int m_entry) {
    for (const auto& f : R::fills) {
        if (f.list == m_list && m_entry >= f.first && m_entry <= f.last) return {f.required, f.allowed};
    }
    if (m_list == R::item_option_content) {
        const auto is = [m_entry](const auto& m_ids) {
            return std::find(std::begin(m_ids), std::end(m_ids), m_entry) != std::end(m_ids);
        };
        // Options without an amount may show placeholder 0 but need not; the other known options
        // must. An id outside the set falls through to the end.
        if (is(ITEM_OPTION_ID::all)) {
            return {is(R::options_without_amount) ? 0 : R::ph({0}), R::ph({0})};
        }
    }
    if (m_list == R::ui_script && m_ctx.game) {
        for (const auto& a : m_ctx.game->achieve_datas) {
            // The achievement title gets the target of the current step.
            if (a.achieve_name_num == m_entry) return {R::ph({0}), R::ph({0})};
        }
    }
    // Both sets are empty here, so any placeholder in an entry without a rule is reported.
    return {};
}

std::string place(int m_list, std::size_t m_entry) {
    return std::string(UILanguageData::list_names[m_list]) + " " + std::to_string(m_entry);
}

void check_cell(Context& m_ctx, const std::string& m_folder, int m_list, std::size_t m_entry,
                const std::string& m_text) {
    const int entry = static_cast<int>(m_entry);
    const auto problem = [&](const std::string& m_message) {
        m_ctx.text_problem(m_folder, m_list, entry, place(m_list, m_entry) + " " + m_message);
    };
    const M::Placeholders found = M::read_placeholders(m_text);
    if (!found.stray.empty()) problem("has \"" + found.stray + "\", which no caller replaces");
    const Fill fill = fill_of(m_ctx, m_list, entry);
    // The sets are bit masks: with placeholders 0 and 1 required and just 1 found, placeholder 0
    // is left over and reported. The test below is the mirror image.
    if (const auto missing = fill.required & ~found.set) {
        problem("lacks " + M::describe(missing) + " (the caller fills " + M::describe(fill.allowed) + ")");
    }
    if (const auto extra = found.set & ~fill.allowed) {
        problem("has " + M::describe(extra) + ", which the caller never fills (it fills " +
                M::describe(fill.allowed) + ")");
    }
    if (const auto fault = M::tag_fault(m_text)) problem("rich text: " + *fault);
}

// A language that drops a placeholder the others keep shows different numbers.
// Cells that break their caller's rule are already reported on their own.
void check_same_placeholders(Context& m_ctx, const std::string& m_base_folder, const UILanguageData& m_base,
                             const std::string& m_folder, const UILanguageData& m_texts) {
    for (int n = 0; n < UILanguageData::list_count; ++n) {
        const auto &base = m_base.list(n), &texts = m_texts.list(n);
        // Stops at the shorter list; check_languages_agree reports the differing lengths.
        for (std::size_t e = 0; e < std::min(base.size(), texts.size()); ++e) {
            const Fill fill = fill_of(m_ctx, n, static_cast<int>(e));
            const auto want = M::read_placeholders(base[e]), have = M::read_placeholders(texts[e]);
            // When required equals allowed, two cells that both pass cannot differ, so this
            // catches optional placeholders: if 0 is allowed but not required, one language may
            // show it and another not.
            if (fill.met_by(want) && fill.met_by(have) && want.set != have.set) {
                m_ctx.text_problem(m_folder, n, static_cast<int>(e),
                                   place(n, e) + " has " + M::describe(have.set) + ", " + m_base_folder +
                                       " has " + M::describe(want.set));
            }
        }
    }
}

}  // namespace

void check_markup(Context& m_ctx) {
    for (const auto& [folder, texts] : m_ctx.languages) {
        for (int n = 0; n < UILanguageData::list_count; ++n) {
            const auto& list = texts.list(n);
            for (std::size_t e = 0; e < list.size(); ++e) check_cell(m_ctx, folder, n, e, list[e]);
        }
    }
    // The first language folder is the yardstick. Without it the cells have still been checked one
    // by one, and just the comparison is left out.
    const auto base = m_ctx.languages.find(language_folders[0]);
    if (base == m_ctx.languages.end()) return;
    for (const auto& [folder, texts] : m_ctx.languages) {
        if (folder != base->first) check_same_placeholders(m_ctx, base->first, base->second, folder, texts);
    }
}

}  // namespace chipstorm::table_check
