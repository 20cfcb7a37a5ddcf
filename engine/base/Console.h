#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string context;  // text form of the context object, empty when none
};

class ConsoleSink {
public:
    virtual ~ConsoleSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The engine's console. Safe to call from any thread; sinks are called under
// the console's lock, one entry at a time, in the order entries arrive.
class Console {
public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogException(const std::exception& error, const Object* context = nullptr);
    static void LogException(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    static void AddSink(std::shared_ptr<ConsoleSink> sink);
    static void RemoveSink(const std::shared_ptr<ConsoleSink>& sink);
    static void RemoveAllSinks();
    // Restores the default sink set: one terminal sink on standard error.
    static void UseDefaultSinks();

    // Turns a context object into the text stored in LogEntry::context. The
    // object model installs it; without one, entries carry no context text.
    // Returns the formatter it replaces.
    using ContextFormatter = std::string (*)(const Object*);
    static ContextFormatter SetContextFormatter(ContextFormatter formatter);
};

// Writes to a terminal stream; colour tags (<color=...>, </color>) become
// terminal colours when the stream is a terminal and are stripped otherwise.
class TerminalSink : public ConsoleSink {
public:
    explicit TerminalSink(bool toStderr = true);
    void Write(const LogEntry& entry) override;

    // The line written for an entry (without the newline): a level prefix
    // ("W ", "E ", "X ") for non-info levels, the message with its colour tags
    // turned into 24-bit terminal colours (colour = true) or stripped, and the
    // context in parentheses when there is one.
    static std::string FormatLine(const LogEntry& entry, bool colour);

private:
    bool _toStderr;
    bool _colour;
};

// Keeps every entry in memory, for tests.
class CaptureSink : public ConsoleSink {
public:
    void Write(const LogEntry& entry) override;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(std::string_view text) const;                 // any level, substring
    bool Contains(LogLevel level, std::string_view text) const; // given level, substring
    int Count(LogLevel level) const;
    int CountContaining(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

} // namespace engine
