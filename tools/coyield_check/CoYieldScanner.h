#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Finds the co_yield / co_await expressions that g++ 12 can miscompile (it destroys some of
// their temporaries twice): an expression holding a lambda, a brace-initialised aggregate or a
// conditional operator. Such a value has to be built in a named local first.
//
// The scanner works on text, not on a parse tree: comments and the contents of string and
// character literals are blanked out, then each co_yield / co_await is followed to the end of
// its expression. It errs on the side of reporting.
namespace coyield_check {

struct Finding {
    int line = 0;             // 1-based line of the co_yield / co_await keyword
    std::string keyword;      // "co_yield" or "co_await"
    std::string reason;       // "a lambda", "a braced initialiser" or "a conditional operator"
    std::string expression;   // the expression text, whitespace collapsed
};

namespace detail {

inline bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

inline bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Blanks a quoted literal starting at `open` (the opening quote) up to and including its
// closing quote, keeping the quotes and any newline. Returns the index after the literal.
inline std::size_t BlankQuoted(std::string& text, std::size_t open) {
    const char quote = text[open];
    std::size_t i = open + 1;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            if (text[i + 1] != '\n') {
                text[i + 1] = ' ';
            }
            text[i] = ' ';
            i += 2;
            continue;
        }
        if (c == quote) {
            return i + 1;
        }
        if (c == '\n') {
            return i;  // unterminated: stop at the line's end
        }
        text[i] = ' ';
        ++i;
    }
    return i;
}

// Blanks a raw string literal whose opening quote is at `open`: R"delim( ... )delim".
inline std::size_t BlankRaw(std::string& text, std::size_t open) {
    const std::size_t paren = text.find('(', open + 1);
    if (paren == std::string::npos || paren - open - 1 > 16) {
        return BlankQuoted(text, open);
    }
    std::string closing(1, ')');
    closing.append(text, open + 1, paren - open - 1);
    closing.push_back('"');
    const std::size_t close = text.find(closing, paren + 1);
    const std::size_t end = close == std::string::npos ? text.size() : close + closing.size();
    for (std::size_t i = open + 1; i < end; ++i) {
        if (text[i] != '\n' && !(close != std::string::npos && i == end - 1)) {
            text[i] = ' ';
        }
    }
    return end;
}

} // namespace detail

// Replaces comments with spaces and the contents of string and character literals with
// spaces (the quotes stay), keeping every newline so line numbers are unchanged.
inline std::string StripCommentsAndLiterals(std::string_view source) {
    std::string text(source);
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '/' && next == '/') {
            while (i < text.size() && text[i] != '\n') {
                // A backslash at the line's end continues the comment onto the next line.
                if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {
                    text[i] = ' ';
                    i += 2;
                    continue;
                }
                text[i] = ' ';
                ++i;
            }
            continue;
        }
        if (c == '/' && next == '*') {
            text[i] = ' ';
            text[i + 1] = ' ';
            i += 2;
            while (i < text.size() && !(text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/')) {
                if (text[i] != '\n') {
                    text[i] = ' ';
                }
                ++i;
            }
            if (i < text.size()) {
                text[i] = ' ';
                text[i + 1] = ' ';
                i += 2;
            }
            continue;
        }
        if (detail::IsDigit(c) || (c == '.' && detail::IsDigit(next))) {
            // A number, digit separators (1'000) and exponents (1e+5) included.
            ++i;
            while (i < text.size()) {
                const char d = text[i];
                if (detail::IsIdentifierChar(d) || d == '.') {
                    ++i;
                } else if (d == '\'' && i + 1 < text.size() && detail::IsIdentifierChar(text[i + 1])) {
                    i += 2;
                } else if ((d == '+' || d == '-') &&
                           (text[i - 1] == 'e' || text[i - 1] == 'E' || text[i - 1] == 'p' || text[i - 1] == 'P')) {
                    ++i;
                } else {
                    break;
                }
            }
            continue;
        }
        if (detail::IsIdentifierChar(c)) {
            // An identifier; a literal prefix (u8, u, U, L, R and their raw forms) followed by a
            // quote starts a literal.
            const std::size_t start = i;
            while (i < text.size() && detail::IsIdentifierChar(text[i])) {
                ++i;
            }
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                const std::string_view word(text.data() + start, i - start);
                const bool raw = text[i] == '"' && (word == "R" || word == "u8R" || word == "uR" ||
                                                    word == "UR" || word == "LR");
                const bool prefix = word == "u8" || word == "u" || word == "U" || word == "L";
                if (raw) {
                    i = detail::BlankRaw(text, i);
                } else if (prefix) {
                    i = detail::BlankQuoted(text, i);
                }
            }
            continue;
        }
        if (c == '"' || c == '\'') {
            i = detail::BlankQuoted(text, i);
            continue;
        }
        ++i;
    }
    return text;
}

// Reports each co_yield / co_await whose expression holds a lambda, a braced initialiser or a
// conditional operator. The expression runs from the keyword to the `;` that ends it, or to a
// closing bracket that belongs to an enclosing construct (`while (co_await x) { ... }`).
inline std::vector<Finding> ScanSource(std::string_view source) {
    const std::string text = StripCommentsAndLiterals(source);
    std::vector<Finding> findings;

    std::vector<std::size_t> lineStarts{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            lineStarts.push_back(i + 1);
        }
    }
    const auto lineOf = [&lineStarts](std::size_t offset) {
        std::size_t low = 0;
        std::size_t high = lineStarts.size();
        while (high - low > 1) {
            const std::size_t middle = (low + high) / 2;
            if (lineStarts[middle] <= offset) {
                low = middle;
            } else {
                high = middle;
            }
        }
        return static_cast<int>(low) + 1;
    };

    for (const std::string_view keyword : {std::string_view("co_yield"), std::string_view("co_await")}) {
        std::size_t at = text.find(keyword);
        while (at != std::string::npos) {
            const std::size_t end = at + keyword.size();
            const bool wordStart = at == 0 || !detail::IsIdentifierChar(text[at - 1]);
            const bool wordEnd = end >= text.size() || !detail::IsIdentifierChar(text[end]);
            if (!wordStart || !wordEnd) {
                at = text.find(keyword, end);
                continue;
            }

            std::string reason;
            int depth = 0;
            std::size_t i = end;
            for (; i < text.size(); ++i) {
                const char c = text[i];
                if (c == '(' || c == '[' || c == '{') {
                    if (reason.empty()) {
                        if (c == '{') {
                            reason = "a braced initialiser";
                        } else if (c == '[') {
                            // A lambda introducer: "[]", or "[...]" followed by "(", "{" or "<".
                            const std::size_t close = text.find(']', i + 1);
                            if (close != std::string::npos) {
                                std::size_t after = close + 1;
                                while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after])) != 0) {
                                    ++after;
                                }
                                const char follow = after < text.size() ? text[after] : '\0';
                                std::size_t inside = i + 1;
                                while (inside < close && std::isspace(static_cast<unsigned char>(text[inside])) != 0) {
                                    ++inside;
                                }
                                if (inside == close || follow == '(' || follow == '{' || follow == '<') {
                                    reason = "a lambda";
                                }
                            }
                        }
                    }
                    ++depth;
                } else if (c == ')' || c == ']' || c == '}') {
                    if (depth == 0) {
                        break;
                    }
                    --depth;
                } else if (c == ';' && depth == 0) {
                    break;
                } else if (c == '?' && reason.empty()) {
                    reason = "a conditional operator";
                }
            }

            if (!reason.empty()) {
                Finding finding;
                finding.line = lineOf(at);
                finding.keyword = std::string(keyword);
                finding.reason = reason;
                bool space = false;
                for (std::size_t k = at; k < i; ++k) {
                    if (std::isspace(static_cast<unsigned char>(text[k])) != 0) {
                        space = true;
                        continue;
                    }
                    if (space && !finding.expression.empty()) {
                        finding.expression += ' ';
                    }
                    space = false;
                    finding.expression += text[k];
                }
                findings.push_back(finding);
            }
            at = text.find(keyword, end);
        }
    }

    // Report in source order.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return findings;
}

} // namespace coyield_check
