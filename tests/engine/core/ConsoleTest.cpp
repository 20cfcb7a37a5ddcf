/*
 * Follows log lines from the Console calls to the sinks, and checks separately how the terminal
 * sink formats them. Sinks and the context formatter belong to the whole process, so tests that
 * change them start by removing the sinks and end by putting the defaults back. Capture sinks
 * record what was delivered, while small special sinks log again, throw or watch for overlapping
 * calls. The format tests call TerminalSink directly and leave the console out.
 */
#include "engine/base/Console.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using engine::CaptureSink;
using engine::Console;
using engine::LogEntry;
using engine::LogLevel;
using engine::TerminalSink;

// Every test gets a console with only its own capture sink.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Console::RemoveAllSinks();
        Console::AddSink(_capture);
        // Tests swap the formatter; the object model's one comes back after.
        _formatter = Console::SetContextFormatter(nullptr);
        // Setting a formatter returns the previous one, which is how the fixture gets hold of it.
        // This line puts it back at once, so a test begins with the usual formatter in place.
        Console::SetContextFormatter(_formatter);
    }
    void TearDown() override {
        Console::SetContextFormatter(_formatter);
        Console::UseDefaultSinks();
    }

    // Shared with the console, so the entries stay readable after the sink has been removed.
    std::shared_ptr<CaptureSink> _capture = std::make_shared<CaptureSink>();
    Console::ContextFormatter _formatter = nullptr;
};

TEST_F(ConsoleTest, EachLevelArrivesWithItsMessage) {
    Console::Log("info line");
    Console::LogWarning("warning line");
    Console::LogError("error line");
    Console::LogException(std::runtime_error("thrown text"));
    Console::LogException("exception line");

    const auto entries = _capture->Entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].level, LogLevel::Info);
    EXPECT_EQ(entries[1].level, LogLevel::Warning);
    EXPECT_EQ(entries[2].level, LogLevel::Error);
    EXPECT_EQ(entries[3].level, LogLevel::Exception);
    EXPECT_EQ(entries[3].message, "thrown text");
    EXPECT_EQ(entries[4].message, "exception line");
    // Both forms of LogException count, the one taking an exception object and the one taking
    // text.
    EXPECT_EQ(_capture->Count(LogLevel::Exception), 2);
    EXPECT_TRUE(_capture->Contains(LogLevel::Error, "error"));
    EXPECT_FALSE(_capture->Contains(LogLevel::Info, "error"));
    // The info, warning, error and last exception messages contain "line"; "thrown text" does not,
    // which makes 4 of 5.
    EXPECT_EQ(_capture->CountContaining("line"), 4);
    EXPECT_EQ(_capture->Messages(LogLevel::Warning), std::vector<std::string>{"warning line"});

    _capture->Clear();
    EXPECT_TRUE(_capture->Entries().empty());
}

TEST_F(ConsoleTest, ContextTextComesFromTheInstalledFormatter) {
    int target = 0;
    // The pointer just has to be non-null. The lambda installed below ignores its argument, so no
    // real engine object is needed.
    const auto* context = reinterpret_cast<const engine::Object*>(&target);

    Console::SetContextFormatter(nullptr);
    Console::Log("before any formatter", context);
    Console::SetContextFormatter([](const engine::Object*) { return std::string("Player (Cat)"); });
    Console::Log("with context", context);
    Console::Log("without context");

    const auto entries = _capture->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].context, "");
    EXPECT_EQ(entries[1].context, "Player (Cat)");
    // The formatter is still installed here and would have given "Player (Cat)", so the empty text
    // shows that a line without an object does not use it.
    EXPECT_EQ(entries[2].context, "");
}

// A sink that logs while it handles a line must neither deadlock nor let its
// line overtake the one being delivered.
class EchoSink : public engine::ConsoleSink {
public:
    void Write(const LogEntry& entry) override {
        // Reacts to "outer" alone. The "inner" line comes back to this sink too, and answering it
        // as well would go on forever.
        if (entry.message == "outer") Console::Log("inner");
    }
};

TEST_F(ConsoleTest, LineLoggedFromInsideASinkFollowsTheCurrentLine) {
    Console::RemoveAllSinks();
    auto second = std::make_shared<CaptureSink>();
    // Added ahead of the capture sinks, so "inner" is logged before they have been handed "outer".
    // If the nested line were delivered on the spot, they would record it first.
    Console::AddSink(std::make_shared<EchoSink>());
    Console::AddSink(_capture);
    Console::AddSink(second);

    Console::Log("outer");

    for (const auto& sink : {_capture, second}) {
        const auto entries = sink->Entries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].message, "outer");
        EXPECT_EQ(entries[1].message, "inner");
    }
}

class ThrowingSink : public engine::ConsoleSink {
public:
    void Write(const LogEntry&) override { throw std::runtime_error("sink broke"); }
};

TEST_F(ConsoleTest, FailingSinkDoesNotStopTheOthers) {
    Console::RemoveAllSinks();
    // Added before the capture sink, so the exception is thrown while the other sink still waits
    // for the line.
    Console::AddSink(std::make_shared<ThrowingSink>());
    Console::AddSink(_capture);

    Console::LogError("still delivered");

    EXPECT_TRUE(_capture->Contains("still delivered"));
}

TEST_F(ConsoleTest, RemovedSinkGetsNoMoreLines) {
    Console::Log("one");
    Console::RemoveSink(_capture);
    Console::Log("two");
    // Adding the sink again lets the test cover both ways of removal: "two" comes after RemoveSink
    // and "three" after RemoveAllSinks, which leaves "one" as the single entry.
    Console::AddSink(_capture);
    Console::RemoveAllSinks();
    Console::Log("three");

    EXPECT_EQ(_capture->Entries().size(), 1u);
}

// One input line with both expected outputs: plain is the text with colour off, coloured the text
// with colour on. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct FormatCase {
    const char* name;
    LogLevel level;
    const char* message;
    const char* context;
    const char* plain;
    const char* coloured;
};

class TerminalFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TerminalFormatTest, TagsBecomeColoursOrAreStripped) {
    const FormatCase& c = GetParam();
    LogEntry entry;
    entry.level = c.level;
    entry.message = c.message;
    entry.context = c.context;
    EXPECT_EQ(TerminalSink::FormatLine(entry, false), c.plain);
    EXPECT_EQ(TerminalSink::FormatLine(entry, true), c.coloured);
}

// In the coloured results "\x1b[38;2;r;g;bm" sets a 24-bit text colour and "\x1b[39m" returns to
// the default. #FF8000FF becomes 255;128;0 with its alpha dropped, and #0f0 doubles each digit to
// 0;255;0. Closing a nested tag writes the outer colour again: after blue b comes red c, and the
// reset follows at the last closing tag. #12345 has five digits, which is no colour, so the tag
// stays as text in both modes. Level prefixes use the basic codes 33 and 31 and reset before the
// message starts.
INSTANTIATE_TEST_SUITE_P(
    Lines, TerminalFormatTest,
    ::testing::Values(
        FormatCase{"PlainInfo", LogLevel::Info, "hello", "", "hello", "hello"},
        FormatCase{"HexWithAlpha", LogLevel::Info, "<color=#FF8000FF>hot</color> cold", "", "hot cold",
                   "\x1b[38;2;255;128;0mhot\x1b[39m cold"},
        FormatCase{"ShortHex", LogLevel::Info, "<color=#0f0>go</color>", "", "go", "\x1b[38;2;0;255;0mgo\x1b[39m"},
        FormatCase{"NamedAnyCase", LogLevel::Info, "<color=Yellow>[Ads]</color> loaded", "", "[Ads] loaded",
                   "\x1b[38;2;255;255;0m[Ads]\x1b[39m loaded"},
        FormatCase{"QuotedValue", LogLevel::Info, "<color=\"red\">r</color>", "", "r",
                   "\x1b[38;2;255;0;0mr\x1b[39m"},
        FormatCase{"NestedRestoresOuter", LogLevel::Info, "<color=red>a<color=blue>b</color>c</color>", "", "abc",
                   "\x1b[38;2;255;0;0ma\x1b[38;2;0;0;255mb\x1b[38;2;255;0;0mc\x1b[39m"},
        FormatCase{"UnclosedIsResetAtEnd", LogLevel::Info, "<color=red>open", "", "open",
                   "\x1b[38;2;255;0;0mopen\x1b[39m"},
        FormatCase{"NotAColourStaysText", LogLevel::Info, "<color=nocolour>x</color> a < b", "",
                   "<color=nocolour>x</color> a < b", "<color=nocolour>x</color> a < b"},
        FormatCase{"BadHexStaysText", LogLevel::Info, "<color=#12345>x", "", "<color=#12345>x", "<color=#12345>x"},
        FormatCase{"WarningPrefix", LogLevel::Warning, "careful", "", "W careful", "\x1b[33mW \x1b[39mcareful"},
        FormatCase{"ErrorPrefixAndContext", LogLevel::Error, "failed", "Button", "E failed (Button)",
                   "\x1b[31mE \x1b[39mfailed (Button)"},
        FormatCase{"ExceptionPrefix", LogLevel::Exception, "boom", "", "X boom", "\x1b[31mX \x1b[39mboom"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(TerminalSinkTest, StripsTagsWhenStandardErrorIsNotATerminal) {
    // mkstemp writes the chosen name over the X's, so this has to be a writable array. The same
    // path is used later to read and delete the file.
    char path[] = "/tmp/console_stderr_XXXXXX";
    const int file = ::mkstemp(path);
    ASSERT_GE(file, 0);
    // Keeps a second descriptor for the real standard error, so it can be restored once the sink
    // has written to the file.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
    {
        // Built after the redirection, so standard error is a plain file both when the sink is
        // constructed and when it writes.
        TerminalSink sink;
        LogEntry entry;
        entry.level = LogLevel::Warning;
        entry.message = "<color=#FF0000>red</color> text";
        sink.Write(entry);
    }
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(file);

    std::ifstream in(path);
    std::stringstream written;
    written << in.rdbuf();
    std::remove(path);
    EXPECT_EQ(written.str(), "W red text\n");
}

// Lines from many threads: every line arrives once, each thread's lines in
// the order it wrote them, and no sink is ever entered by two threads at once.
class ExclusiveSink : public engine::ConsoleSink {
public:
    void Write(const LogEntry& entry) override {
        // exchange returns the old value: true means another thread has entered and not yet left,
        // which counts as an overlap. The flag and counter are atomic so that they stay valid even
        // if calls do overlap.
        if (_inside.exchange(true)) _overlaps.fetch_add(1);
        _entries.push_back(entry);  // unguarded on purpose: the console serialises calls
        _inside.store(false);
    }
    std::atomic<bool> _inside{false};
    std::atomic<int> _overlaps{0};
    std::vector<LogEntry> _entries;
};

TEST(ConsoleConcurrency, LinesFromEightThreadsArriveWholeAndInOrder) {
    constexpr int kThreads = 8;
    constexpr int kLinesPerThread = 400;
    Console::RemoveAllSinks();
    auto capture = std::make_shared<CaptureSink>();
    auto exclusive = std::make_shared<ExclusiveSink>();
    Console::AddSink(capture);
    Console::AddSink(exclusive);

    std::atomic<bool> stop{false};
    // Sinks come and go while lines are written.
    std::thread churn([&] {
        auto extra = std::make_shared<CaptureSink>();
        // Changes the sink list for as long as the writers run. The lines this extra sink catches
        // are not checked; what matters is that the two fixed sinks lose nothing meanwhile.
        while (!stop.load()) {
            Console::AddSink(extra);
            Console::RemoveSink(extra);
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < kLinesPerThread; ++i) {
                const std::string line = std::to_string(t) + ":" + std::to_string(i);
                // The level follows from the index, so the check below can work it out from the
                // text: "2:7" gives 7 % 3 = 1, a warning.
                switch (i % 3) {
                case 0: Console::Log(line); break;
                case 1: Console::LogWarning(line); break;
                default: Console::LogError(line); break;
                }
            }
        });
    }
    // The writers finish before the churn is told to stop, so the sink list can change right up to
    // the last line. Once all threads are joined, the unguarded vector can be read here.
    for (auto& writer : writers) writer.join();
    stop.store(true);
    churn.join();
    // Done before the ASSERT checks, which leave the test early when they fail.
    Console::UseDefaultSinks();

    EXPECT_EQ(exclusive->_overlaps.load(), 0);
    const auto entries = capture->Entries();
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kThreads * kLinesPerThread));
    // The loop below indexes both lists with the same n, so their sizes must match first.
    ASSERT_EQ(exclusive->_entries.size(), entries.size());
    // Holds the index expected next from each thread. With 8 * 400 = 3200 entries and no gap in
    // any thread's sequence, each line has arrived exactly once.
    std::vector<int> next(kThreads, 0);
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const std::string& message = entries[n].message;
        EXPECT_EQ(message, exclusive->_entries[n].message) << "sinks saw different orders";
        const auto colon = message.find(':');
        ASSERT_NE(colon, std::string::npos) << message;
        const int thread = std::stoi(message.substr(0, colon));
        const int index = std::stoi(message.substr(colon + 1));
        ASSERT_GE(thread, 0);
        ASSERT_LT(thread, kThreads);
        EXPECT_EQ(index, next[thread]) << "thread " << thread << " out of order";
        // Continues from the index actually seen, so one missing line is reported once and not
        // again for each line after it.
        next[thread] = index + 1;
        const LogLevel expected = index % 3 == 0 ? LogLevel::Info : index % 3 == 1 ? LogLevel::Warning : LogLevel::Error;
        EXPECT_EQ(entries[n].level, expected);
    }
}

} // namespace
