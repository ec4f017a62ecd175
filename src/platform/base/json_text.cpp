#include "platform/base/json_text.hpp"

#include <exception>

namespace engine {

namespace {

struct TooDeep {
    std::size_t byte;
};

// The parser's explanation without its "[json.exception...] parse error at ..." prefix.
std::string detail(const std::string& what) {
    for (const char* key : {"syntax error", "number overflow"}) {
        if (const auto at = what.find(key); at != std::string::npos) return what.substr(at);
    }
    return what;
}

JsonText failure(std::string_view text, std::size_t offset, const std::string& message) {
    JsonText r;
    std::tie(r.line, r.column) = text_line_column(text, offset);
    r.error = "line " + std::to_string(r.line) + ", column " + std::to_string(r.column) + ": " + message;
    return r;
}

}  // namespace

std::pair<std::size_t, std::size_t> text_line_column(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

JsonText parse_json_text(std::string_view text, int max_depth) {
    // The callback sees every opening bracket with its depth; the parser itself keeps an explicit
    // stack, so only what walks the value afterwards needs the limit.
    std::size_t opened = 0;
    auto guard = [&](int depth, Json::parse_event_t event, Json&) {
        if (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) {
            ++opened;
            if (depth >= max_depth) throw TooDeep{opened};
        }
        return true;
    };
    try {
        JsonText r;
        r.value = Json::parse(text.begin(), text.end(), guard);
        return r;
    } catch (const TooDeep&) {
        // Point at the bracket that went one level too deep.
        std::size_t seen = 0, at = 0;
        bool in_string = false;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (in_string) {
                if (c == '\\')
                    ++at;
                else if (c == '"')
                    in_string = false;
            } else if (c == '"') {
                in_string = true;
            } else if ((c == '{' || c == '[') && ++seen == opened) {
                break;
            }
        }
        return failure(text, at, "nested deeper than " + std::to_string(max_depth) + " levels");
    } catch (const Json::parse_error& e) {
        auto r = failure(text, e.byte > 0 ? e.byte - 1 : 0, detail(e.what()));
        r.syntax = true;
        return r;
    } catch (const Json::exception& e) {
        // A number too large for a double: the parser names the token but not its place.
        const std::string what = e.what();
        std::size_t offset = 0;
        if (const auto q = what.find('\''); q != std::string::npos) {
            const auto end = what.find('\'', q + 1);
            if (end != std::string::npos) {
                const auto at = text.find(what.substr(q + 1, end - q - 1));
                if (at != std::string_view::npos) offset = at;
            }
        }
        return failure(text, offset, detail(what));
    } catch (const std::exception& e) {
        return failure(text, 0, e.what());
    }
}

}  // namespace engine
