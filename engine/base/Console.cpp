/*
 * Carries log messages from any thread to a shared list of sinks. The Log functions all end in
 * Console::Write, which builds an entry, takes the one console lock and passes the entry to each
 * sink, queueing whatever a sink logs in the meantime. TerminalSink turns an entry into a line of
 * text, rendering or stripping its colour tags, while CaptureSink stores entries under a mutex of
 * its own. The sink list, the queue and the writing flag are shared state and are touched only
 * under the console lock once the state exists.
 */
#include "engine/base/Console.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <unistd.h>

namespace engine {

namespace {

struct ConsoleState {
    // Recursive so that a sink may add or remove sinks while it is being
    // called; entries logged from inside a sink are queued (see Deliver).
    std::recursive_mutex mutex;
    // Shared ownership lets CallSinks finish a pass over a sink that has just been removed from
    // this list.
    std::vector<std::shared_ptr<ConsoleSink>> sinks;
    // Filled only while writing is true, and drained by the outermost Write before it returns.
    std::deque<LogEntry> pending;
    // Tells a nested Write from an outer one: the recursive mutex lets the same thread in again,
    // so the lock alone cannot.
    bool writing = false;
};

ConsoleState& State() {
    // Never destroyed: lines may still be logged from static destructors.
    static ConsoleState* state = [] {
        auto* created = new ConsoleState();
        created->sinks.push_back(std::make_shared<TerminalSink>());
        return created;
    }();
    return *state;
}

// Kept outside ConsoleState and atomic, so Write can read it without taking the console lock.
std::atomic<Console::ContextFormatter> g_contextFormatter{nullptr};

// Must be called with the console lock held. A sink removed during the pass still gets this entry,
// and one added during it gets only later entries.
void CallSinks(ConsoleState& state, const LogEntry& entry) {
    // A copy, so that a sink that changes the sink list does not disturb this pass.
    const auto sinks = state.sinks;
    for (const auto& sink : sinks) {
        try {
            sink->Write(entry);
        } catch (...) {
            // A failing sink must not cost the other sinks their line, and it
            // cannot be reported through itself.
            std::fputs("console sink failed while writing a line\n", stderr);
        }
    }
}

// Terminal colours ------------------------------------------------------------

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

struct NamedColour {
    std::string_view name;
    Rgb rgb;
};

// Searched from front to back without regard to case, so the order carries no meaning. The names
// are stored in lower case, and the array size has to match the number of rows.
constexpr std::array<NamedColour, 23> kNamedColours{{
    {"aqua", {0x00, 0xff, 0xff}},      {"black", {0x00, 0x00, 0x00}},   {"blue", {0x00, 0x00, 0xff}},
    {"brown", {0xa5, 0x2a, 0x2a}},     {"cyan", {0x00, 0xff, 0xff}},    {"darkblue", {0x00, 0x00, 0xa0}},
    {"fuchsia", {0xff, 0x00, 0xff}},   {"gray", {0x80, 0x80, 0x80}},    {"green", {0x00, 0x80, 0x00}},
    {"grey", {0x80, 0x80, 0x80}},      {"lightblue", {0xad, 0xd8, 0xe6}}, {"lime", {0x00, 0xff, 0x00}},
    {"magenta", {0xff, 0x00, 0xff}},   {"maroon", {0x80, 0x00, 0x00}},  {"navy", {0x00, 0x00, 0x80}},
    {"olive", {0x80, 0x80, 0x00}},     {"orange", {0xff, 0xa5, 0x00}},  {"purple", {0x80, 0x00, 0x80}},
    {"red", {0xff, 0x00, 0x00}},       {"silver", {0xc0, 0xc0, 0xc0}},  {"teal", {0x00, 0x80, 0x80}},
    {"white", {0xff, 0xff, 0xff}},     {"yellow", {0xff, 0xff, 0x00}},
}};

// Returns 0 to 15, or -1 for a character that is not a hex digit; ParseColour uses the -1 to
// reject the text before it does any arithmetic.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Changes only A to Z and ignores the locale, so tags and colour names match the same way on every
// machine.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// Accepts #RGB, #RGBA, #RRGGBB, #RRGGBBAA and the colour names; alpha has no
// terminal meaning and is dropped.
std::optional<Rgb> ParseColour(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view digits = text.substr(1);
        // Every digit is checked first, so the two helpers below never see a -1.
        for (char c : digits) {
            if (HexDigit(c) < 0) return std::nullopt;
        }
        // Two digits make one byte: a5 gives 10 * 16 + 5 = 165.
        auto pair = [&](std::size_t i) { return static_cast<std::uint8_t>(HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1])); };
        // Multiplying by 17 repeats the digit, so f gives 255 and a gives 170, the same as ff and
        // aa.
        auto single = [&](std::size_t i) { return static_cast<std::uint8_t>(HexDigit(digits[i]) * 17); };
        switch (digits.size()) {
        // The fourth digit of the short form is alpha and is never read; the eight-digit form
        // likewise ignores its last pair.
        case 3:
        case 4: return Rgb{single(0), single(1), single(2)};
        case 6:
        case 8: return Rgb{pair(0), pair(2), pair(4)};
        default: return std::nullopt;
        }
    }
    for (const auto& named : kNamedColours) {
        if (EqualsIgnoreCase(named.name, text)) return named.rgb;
    }
    return std::nullopt;
}

// Emits the 24-bit foreground sequence, with each channel as a decimal number: orange becomes
// 38;2;255;165;0.
void AppendForeground(std::string& out, Rgb rgb) {
    out += "\x1b[38;2;";
    out += std::to_string(rgb.r);
    out += ';';
    out += std::to_string(rgb.g);
    out += ';';
    out += std::to_string(rgb.b);
    out += 'm';
}

// Resets the foreground colour only, leaving background and text style as they were.
constexpr std::string_view kDefaultForeground = "\x1b[39m";

// Rewrites the colour tags of a message. A tag whose value is not a colour,
// and a closing tag with no open colour, are ordinary text and stay as written.
std::string RenderColourTags(std::string_view message, bool colour) {
    constexpr std::string_view kOpen = "<color=";
    constexpr std::string_view kClose = "</color>";
    std::string out;
    out.reserve(message.size());
    // A stack of the colours now in force, so that closing an inner tag can return to the outer
    // one. It is kept even when colour is off, because it also decides whether a closing tag is
    // markup or plain text.
    std::vector<Rgb> open;
    std::size_t i = 0;
    while (i < message.size()) {
        if (message[i] == '<') {
            const std::string_view rest = message.substr(i);
            if (rest.size() >= kOpen.size() && EqualsIgnoreCase(rest.substr(0, kOpen.size()), kOpen)) {
                // In <color=red>Hi the '>' is at 10 and the prefix is 7 long, so the value is the
                // 3 characters from 7, and i moves on by 11 to the H.
                const std::size_t end = rest.find('>');
                if (end != std::string_view::npos) {
                    std::string_view value = rest.substr(kOpen.size(), end - kOpen.size());
                    // One pair of matching quotes is removed, so "red" in quotes works like red.
                    // The size check stops a lone quote from counting as both ends.
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
                        value = value.substr(1, value.size() - 2);
                    }
                    if (const auto rgb = ParseColour(value)) {
                        open.push_back(*rgb);
                        if (colour) AppendForeground(out, *rgb);
                        i += end + 1;
                        continue;
                    }
                }
            } else if (!open.empty() && rest.size() >= kClose.size() &&
                       EqualsIgnoreCase(rest.substr(0, kClose.size()), kClose)) {
                open.pop_back();
                if (colour) {
                    // Terminals keep no stack of colours, so the enclosing colour has to be sent
                    // again: closing blue inside red emits red, and closing red emits the default.
                    if (open.empty()) {
                        out += kDefaultForeground;
                    } else {
                        AppendForeground(out, open.back());
                    }
                }
                i += kClose.size();
                continue;
            }
        }
        // Ordinary characters arrive here, and so does the '<' of a rejected tag. Only that one
        // character is copied, so the rest of the tag is scanned again as text.
        out += message[i];
        ++i;
    }
    // An unclosed colour must not bleed into the next line.
    if (colour && !open.empty()) out += kDefaultForeground;
    return out;
}

std::string_view LevelPrefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "W ";
    case LogLevel::Error: return "E ";
    case LogLevel::Exception: return "X ";
    }
    return "";
}

} // namespace

// Console ---------------------------------------------------------------------

void Console::Log(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }

void Console::LogWarning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }

void Console::LogError(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Console::LogException(const std::exception& error, const Object* context) {
    // Only the text of what() is stored; the exception's type does not reach the entry.
    Write(LogLevel::Exception, error.what(), context);
}

void Console::LogException(std::string_view message, const Object* context) {
    Write(LogLevel::Exception, message, context);
}

void Console::Write(LogLevel level, std::string_view message, const Object* context) {
    LogEntry entry;
    entry.level = level;
    // The entry owns a copy, because it may wait in the queue after the caller's text is gone.
    entry.message = std::string(message);
    if (context != nullptr) {
        // Loaded once into a local, so a concurrent SetContextFormatter cannot change it between
        // the test and the call. The formatter runs before the console lock is taken, so it does
        // not hold up other threads' logging.
        if (const auto formatter = g_contextFormatter.load(std::memory_order_acquire)) {
            entry.context = formatter(context);
        }
    }

    ConsoleState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.writing) {
        // Logged by a sink while it handles another entry (same thread, as the
        // lock is held): delivered after the current entry, keeping the order.
        state.pending.push_back(std::move(entry));
        return;
    }
    state.writing = true;
    // Clears the flag on every way out, including an exception. It is declared after the lock and
    // so destroyed before it, which means the flag changes while the lock is still held; a flag
    // left true would queue all later entries without delivering them.
    struct Done {
        ConsoleState& state;
        ~Done() { state.writing = false; }
    } done{state};
    CallSinks(state, entry);
    // Sinks may log again while the queue drains, so the loop tests for emptiness each time
    // instead of counting. If a sink logs B and C while handling A, all sinks see A, then B, then
    // C.
    while (!state.pending.empty()) {
        LogEntry next = std::move(state.pending.front());
        state.pending.pop_front();
        CallSinks(state, next);
    }
}

void Console::AddSink(std::shared_ptr<ConsoleSink> sink) {
    // Null is refused here because CallSinks calls through each pointer without a test.
    if (!sink) return;
    ConsoleState& state = State();
    std::lock_guard lock(state.mutex);
    // Duplicates are not filtered: a sink added twice receives each entry twice.
    state.sinks.push_back(std::move(sink));
}

void Console::RemoveSink(const std::shared_ptr<ConsoleSink>& sink) {
    ConsoleState& state = State();
    std::lock_guard lock(state.mutex);
    // Removes every occurrence of the sink, and does nothing when it is not in the list.
    std::erase(state.sinks, sink);
}

void Console::RemoveAllSinks() {
    ConsoleState& state = State();
    std::lock_guard lock(state.mutex);
    // With no sinks left, entries are dropped, not stored for a sink added later.
    state.sinks.clear();
}

void Console::UseDefaultSinks() {
    ConsoleState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.clear();
    state.sinks.push_back(std::make_shared<TerminalSink>());
}

Console::ContextFormatter Console::SetContextFormatter(ContextFormatter formatter) {
    // The exchange returns the former formatter in the same step, so a caller can put it back
    // afterwards. Passing null turns context text off.
    return g_contextFormatter.exchange(formatter, std::memory_order_acq_rel);
}

// TerminalSink ----------------------------------------------------------------

TerminalSink::TerminalSink(bool toStderr) : _toStderr(toStderr) {
    // Colours only on a real terminal, and never when the user asked for none.
    const char* noColour = std::getenv("NO_COLOR");
    // An empty NO_COLOR counts as not set; any other value, even 0, turns colours off.
    const bool optedOut = noColour != nullptr && noColour[0] != '\0';
    // Decided once at construction, so redirecting the stream or changing the variable later has
    // no effect on this sink.
    _colour = !optedOut && ::isatty(toStderr ? STDERR_FILENO : STDOUT_FILENO) == 1;
}

std::string TerminalSink::FormatLine(const LogEntry& entry, bool colour) {
    std::string line;
    const std::string_view prefix = LevelPrefix(entry.level);
    if (!prefix.empty()) {
        if (colour) {
            // Warnings get a yellow prefix, errors and exceptions a red one; the colour is reset
            // before the message starts.
            line += entry.level == LogLevel::Warning ? "\x1b[33m" : "\x1b[31m";
            line += prefix;
            line += kDefaultForeground;
        } else {
            line += prefix;
        }
    }
    // Only the message goes through the tag rendering. Tags in the context text below are written
    // as they are.
    line += RenderColourTags(entry.message, colour);
    if (!entry.context.empty()) {
        line += " (";
        line += entry.context;
        line += ')';
    }
    return line;
}

void TerminalSink::Write(const LogEntry& entry) {
    std::string line = FormatLine(entry, _colour);
    line += '\n';
    std::FILE* stream = _toStderr ? stderr : stdout;
    // One write per line so that lines of other writers do not interleave inside it.
    std::fwrite(line.data(), 1, line.size(), stream);
    // Flushed for each line, so the output is not left in the stream's buffer if the program stops
    // abruptly.
    std::fflush(stream);
}

// CaptureSink -----------------------------------------------------------------

void CaptureSink::Write(const LogEntry& entry) {
    // The sink needs its own lock because the reading methods below do not take the console's, and
    // another thread may be logging while they run.
    std::lock_guard lock(_mutex);
    _entries.push_back(entry);
}

std::vector<LogEntry> CaptureSink::Entries() const {
    std::lock_guard lock(_mutex);
    // Returns a copy, so the caller can walk over it while new entries arrive.
    return _entries;
}

std::vector<std::string> CaptureSink::Messages(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> messages;
    for (const auto& entry : _entries) {
        if (entry.level == level) messages.push_back(entry.message);
    }
    return messages;
}

bool CaptureSink::Contains(std::string_view text) const {
    std::lock_guard lock(_mutex);
    // The search is case-sensitive and sees the raw message, colour tags included, but neither the
    // level prefix nor the context. An empty text matches any entry, yet gives false when nothing
    // has been captured.
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const LogEntry& entry) { return entry.message.find(text) != std::string::npos; });
}

bool CaptureSink::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.message.find(text) != std::string::npos;
    });
}

int CaptureSink::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& entry) { return entry.level == level; }));
}

int CaptureSink::CountContaining(std::string_view text) const {
    std::lock_guard lock(_mutex);
    // Counts entries, not occurrences: a message holding the text twice adds one.
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& entry) {
        return entry.message.find(text) != std::string::npos;
    }));
}

void CaptureSink::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

} // namespace engine
