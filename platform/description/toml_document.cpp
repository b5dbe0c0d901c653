// TOML text to a document tree with toml++, run without its exceptions as everywhere in the
// program: a bad document is an answer here, not an error, and so is text toml++ cannot read safely.
#include "description/toml_document.h"

#include <string>
#include <utility>

namespace description {
namespace {

// toml++ 3.3's table of Unicode whitespace has holes: asking it about some non-ASCII characters
// (most Latin letters with accents, such as "ä") is undefined behaviour. The parser asks outside
// quoted texts and comments, right after a backslash in a multi-line text, and in a bare value (one
// that starts with neither a quote nor a bracket) up to the next blank, closing bracket, comma or
// "#": quotes and opening brackets inside it are no strings or arrays (so `=0"ä"` and `=0["ä"` count).
// TOML allows no non-ASCII character in those places, so such a document is refused before toml++
// sees it, as a syntax error. Returns the line of the first such character, or 0.
int LineOfUnquotedNonAscii(std::string_view text) {
    enum class State { Normal, Comment, Basic, Literal, MultiLineBasic, MultiLineLiteral } state = State::Normal;
    int line = 1;
    std::size_t i = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    auto opensOrCloses = [&](char quote) { return text.substr(i, 3) == std::string(3, quote); };
    auto skipClosingRun = [&](char quote) {
        i += 3;
        for (int extra = 0; extra < 2 && i < text.size() && text[i] == quote; ++extra) ++i;  // up to 5 quotes end it
        --i;
    };
    // Outside strings: whether a value is being read (after "=", up to the end of its line or of
    // its outermost bracket), the brackets open in it, whether a bare value is being read, the
    // character before this one and the last one that is no blank.
    bool inValue = false;
    std::string open;
    bool bare = false;
    char previous = '\n';
    char lastSignificant = '\n';
    for (; i < text.size(); ++i) {
        const char c = text[i];
        const bool ascii = static_cast<unsigned char>(c) < 0x80;
        if (c == '\n') ++line;
        switch (state) {
            case State::Normal: {
                if (!ascii) return line;
                if (bare) {
                    if (std::string_view(" \t\r\n]},#").find(c) == std::string_view::npos) break;
                    bare = false;
                }
                // Where a value starts: after "=", or first in an array or after a comma in one.
                const bool valueStarts = inValue && (lastSignificant == '=' ||
                                                     (!open.empty() && open.back() == '[' &&
                                                      (lastSignificant == '[' || lastSignificant == ',')));
                const bool quoteOpens = std::string_view(" \t\r\n=[,{").find(previous) != std::string_view::npos ||
                                        (previous == '.' && !inValue);
                previous = c;
                if (std::string_view(" \t\r\n").find(c) == std::string_view::npos) lastSignificant = c;
                if (c == '#')
                    state = State::Comment;
                else if (c == '"' && quoteOpens)
                    state = opensOrCloses('"') ? (i += 2, State::MultiLineBasic) : State::Basic;
                else if (c == '\'' && quoteOpens)
                    state = opensOrCloses('\'') ? (i += 2, State::MultiLineLiteral) : State::Literal;
                else if (c == '=' && open.empty())
                    inValue = true;
                else if ((c == '[' || c == '{') && inValue)
                    open.push_back(c);
                else if ((c == ']' || c == '}') && !open.empty())
                    open.pop_back();
                else if (c == '\n' && open.empty())
                    inValue = false;
                else if (valueStarts && c != ' ' && c != '\t' && c != '\r')
                    bare = true;
                break;
            }
            case State::Comment:
                if (c == '\n') {
                    state = State::Normal;
                    previous = c;
                    if (open.empty()) inValue = false;
                }
                break;
            case State::Basic:
                if (c == '\\')
                    ++i;
                else if (c == '"' || c == '\n')
                    state = State::Normal;
                break;
            case State::Literal:
                if (c == '\'' || c == '\n') state = State::Normal;
                break;
            case State::MultiLineBasic:
                if (c == '\\') {
                    if (i + 1 >= text.size()) break;
                    const char escaped = text[i + 1];
                    if (static_cast<unsigned char>(escaped) >= 0x80) return line;
                    if (escaped != ' ' && escaped != '\t' && escaped != '\r' && escaped != '\n') {
                        ++i;
                        break;
                    }
                    // A line-ending backslash: the parser skips the blanks after it, asking about the first non-blank.
                    while (i + 1 < text.size() &&
                           (text[i + 1] == ' ' || text[i + 1] == '\t' || text[i + 1] == '\r' || text[i + 1] == '\n'))
                        if (text[++i] == '\n') ++line;
                    if (i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80) return line;
                } else if (opensOrCloses('"')) {
                    skipClosingRun('"');
                    state = State::Normal;
                }
                break;
            case State::MultiLineLiteral:
                if (opensOrCloses('\'')) {
                    skipClosingRun('\'');
                    state = State::Normal;
                }
                break;
        }
    }
    return 0;
}

}  // namespace

std::variant<toml::table, TomlSyntaxError> ParseToml(std::string_view text, std::string_view sourceName) {
    if (const int line = LineOfUnquotedNonAscii(text))
        return TomlSyntaxError{line, "a character outside quotes or a comment that TOML does not allow"};
    toml::parse_result result = toml::parse(text, sourceName);
    if (!result)
        return TomlSyntaxError{static_cast<int>(result.error().source().begin.line),
                               std::string(result.error().description())};
    return std::move(result).table();
}

}  // namespace description
