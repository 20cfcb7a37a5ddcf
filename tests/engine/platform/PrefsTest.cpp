#include "engine/platform/Prefs.h"

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::Console;
using engine::LogLevel;
using engine::Prefs;

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh data folder and a captured console for every test.
class PrefsTest : public ::testing::Test {
protected:

    std::string DatabasePath() const { return _dir + "/prefs.sqlite3"; }

    std::vector<std::string> SetAsideFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_dir)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("prefs.sqlite3.corrupt-", 0) == 0) names.push_back(name);
        }
        return names;
    }

    engine::testing::World world;
    const std::string _dir = world.dataPath();
    engine::CaptureSink* const _capture = &world.logs();
};

TEST_F(PrefsTest, MissingKeysGiveTheDefaults) {
    EXPECT_EQ(Prefs::GetInt("none"), 0);
    EXPECT_EQ(Prefs::GetInt("none", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("none"), 0.0f);
    EXPECT_EQ(Prefs::GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("none"), "");
    EXPECT_EQ(Prefs::GetString("none", "fallback"), "fallback");
    EXPECT_FALSE(Prefs::HasKey("none"));
    EXPECT_EQ(_capture->Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, TypedGetOfAnotherTypeGivesTheDefault) {
    Prefs::SetInt("int", 7);
    Prefs::SetFloat("float", 2.5f);
    Prefs::SetString("string", "12");

    EXPECT_EQ(Prefs::GetInt("int", -1), 7);
    EXPECT_EQ(Prefs::GetFloat("float", -1.0f), 2.5f);
    EXPECT_EQ(Prefs::GetString("string", "d"), "12");

    EXPECT_EQ(Prefs::GetInt("float", -1), -1);
    EXPECT_EQ(Prefs::GetInt("string", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("int", "d"), "d");
    EXPECT_EQ(Prefs::GetString("float", "d"), "d");
    for (const char* key : {"int", "float", "string"}) EXPECT_TRUE(Prefs::HasKey(key)) << key;
}

TEST_F(PrefsTest, OverwriteReplacesValueAndType) {
    Prefs::SetInt("key", 5);
    Prefs::SetString("key", "five");
    EXPECT_EQ(Prefs::GetInt("key", -1), -1);
    EXPECT_EQ(Prefs::GetString("key"), "five");

    Prefs::SetFloat("key", 0.5f);
    EXPECT_EQ(Prefs::GetString("key", "gone"), "gone");
    EXPECT_EQ(Prefs::GetFloat("key"), 0.5f);

    Prefs::SetInt("key", 9);
    Prefs::SetInt("key", 10);
    EXPECT_EQ(Prefs::GetInt("key"), 10);
}

TEST_F(PrefsTest, ValuesComeBackBitForBitAfterReopening) {
    const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN};
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f,
                                       123456.789f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    for (std::size_t i = 0; i < ints.size(); ++i) Prefs::SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) Prefs::SetFloat("f" + std::to_string(i), floats[i]);
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Prefs::Save();
    Prefs::Close();

    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(Prefs::GetInt("i" + std::to_string(i), 42), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float read = Prefs::GetFloat("f" + std::to_string(i), 42.0f);
        EXPECT_EQ(read, floats[i]) << i;
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
    }
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 42.0f)));
    EXPECT_EQ(_capture->Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 2.0f);
    Prefs::SetString("c", "3");

    Prefs::DeleteKey("a");
    Prefs::DeleteKey("never set");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", -1), -1);
    EXPECT_TRUE(Prefs::HasKey("b"));

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));

    Prefs::SetInt("a", 4);
    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("a"), 4);
    EXPECT_FALSE(Prefs::HasKey("c"));
}

TEST_F(PrefsTest, KeysAndValuesAreStoredLiterally) {
    const std::vector<std::string> texts = {
        "it's",
        "\"quoted\"",
        "a'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "%_*?",
        "\xD0\xBA\xD0\xBE\xD1\x82 \xF0\x9F\x90\xB1",  // Cyrillic and an emoji
        "",
        "line\nbreak\ttab",
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Prefs::SetString(texts[i], texts[(i + 1) % texts.size()]);
        Prefs::SetString("value" + std::to_string(i), texts[i]);
    }
    Prefs::Close();

    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(Prefs::GetString(texts[i], "missing"), texts[(i + 1) % texts.size()]) << texts[i];
        EXPECT_EQ(Prefs::GetString("value" + std::to_string(i), "missing"), texts[i]);
    }
    // Similar keys are different keys: nothing is matched by pattern.
    EXPECT_FALSE(Prefs::HasKey("its"));
    EXPECT_FALSE(Prefs::HasKey("%"));
    EXPECT_FALSE(Prefs::HasKey("x"));
    EXPECT_EQ(_capture->Count(LogLevel::Error), 0);
}

// A set that has returned is on disk even when the process dies at once, with
// no close and no checkpoint; also when the child inherited an open store.
class PrefsKillTest : public PrefsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PrefsKillTest, SetSurvivesKillOfTheWritingProcess) {
    const bool parentHasStoreOpen = GetParam();
    if (parentHasStoreOpen) {
        Prefs::SetInt("parent", 1);
    } else {
        Prefs::Close();
    }

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs::SetInt("coins", 1234);
        Prefs::SetString("name", "Tom");
        ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    EXPECT_EQ(Prefs::GetInt("coins"), 1234);
    EXPECT_EQ(Prefs::GetString("name"), "Tom");
    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("coins"), 1234);
    if (parentHasStoreOpen) {
        EXPECT_EQ(Prefs::GetInt("parent"), 1);
    }
    EXPECT_EQ(_capture->Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Store, PrefsKillTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("ParentHadItOpen") : std::string("ParentHadItClosed");
});

// Two processes of the app writing one preferences file at once, each
// setting its own key and a shared one and folding the log back every round.
// Returns the faults of the child (its exit status) and of the parent: every
// error line, and with countStaleReads every set that did not read back.
static std::pair<int, int> WriteFromTwoProcesses(engine::CaptureSink& capture, int rounds, bool countStaleReads) {
    auto writeRounds = [&](const std::string& key) {
        int faults = 0;
        for (int i = 1; i <= rounds; ++i) {
            Prefs::SetInt(key, i);
            Prefs::SetInt("shared", i);
            Prefs::Save();
            if (countStaleReads && Prefs::GetInt(key) != i) ++faults;
        }
        return faults + capture.Count(LogLevel::Error);
    };
    Prefs::SetInt("shared", 0);
    // The second process must start like a second launch of the app, with no
    // connection of ours in its memory: SQLite keeps per-file lock records in
    // the process, and a child that inherited the parent's would take them
    // for its own.
    Prefs::Close();
    const pid_t child = ::fork();
    if (child < 0) return {-1, -1};
    if (child == 0) ::_exit(std::min(writeRounds("child"), 100));
    const int parentFaults = writeRounds("parent");
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return {-1, parentFaults};
    return {WEXITSTATUS(status), parentFaults};
}

// Neither process reports a failure, Save included (both fold the same log,
// and one waits while the other holds the checkpoint lock), and every set of
// both is stored.
TEST_F(PrefsTest, TwoProcessesOnOneFileReportNoFailureAndKeepEverySet) {
    constexpr int kRounds = 400;
    const auto [childFaults, parentFaults] = WriteFromTwoProcesses(*_capture, kRounds, false);
    EXPECT_EQ(childFaults, 0);
    EXPECT_EQ(parentFaults, 0);
    for (const auto& line : _capture->Messages(LogLevel::Error)) ADD_FAILURE() << line;
    EXPECT_EQ(Prefs::GetInt("child"), kRounds);
    EXPECT_EQ(Prefs::GetInt("parent"), kRounds);
}

// A read right after a set and a Save gives back that set, while the other
// process writes and folds the same log: a fold that raced the other
// process starting the log over once served the value from before the set.
TEST_F(PrefsTest, TwoProcessesOnOneFileReadBackTheirOwnLastSet) {
    const auto [childFaults, parentFaults] = WriteFromTwoProcesses(*_capture, 400, true);
    EXPECT_EQ(childFaults, 0);
    EXPECT_EQ(parentFaults, 0);
}

// Sets alone, with no Save, fold the log back now and then: it stays at a
// few megabytes instead of a page per set.
TEST_F(PrefsTest, SetsWithoutSaveKeepTheLogBounded) {
    constexpr int kSets = 3000;
    for (int i = 1; i <= kSets; ++i) Prefs::SetInt("coins", i);
    const auto logBytes = fs::file_size(DatabasePath() + "-wal");
    EXPECT_LT(logBytes, kSets / 2 * 4096u);
    EXPECT_EQ(Prefs::GetInt("coins"), kSets);
    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("coins"), kSets);
    EXPECT_EQ(_capture->Count(LogLevel::Error), 0);
}

// A damaged file (its header or its pages overwritten) is set aside together
// with its log files, and a fresh store serves the call that found it.
struct Damage {
    const char* name;
    bool keepHeaderPage;
};

class PrefsDamageTest : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsDamageTest, DamagedDatabaseIsSetAsideAndAFreshOneStarts) {
    for (int i = 0; i < 400; ++i) Prefs::SetString("filler" + std::to_string(i), std::string(200, 'x'));
    Prefs::SetInt("old", 1);
    Prefs::Close();

    std::string bytes = ReadFile(DatabasePath());
    ASSERT_GT(bytes.size(), 8192u);
    const std::size_t from = GetParam().keepHeaderPage ? 4096 : 0;
    for (std::size_t i = from; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + 7) & 0xff);
    WriteFile(DatabasePath(), bytes);
    WriteFile(DatabasePath() + "-wal", "not a log");
    WriteFile(DatabasePath() + "-shm", "not an index");

    Prefs::SetInt("new", 2);

    EXPECT_TRUE(_capture->Contains(LogLevel::Error, "is damaged"));
    const auto setAside = SetAsideFiles();
    ASSERT_EQ(setAside.size(), 3u);
    std::string mainFile;
    for (const auto& name : setAside) {
        if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) mainFile = name;
    }
    ASSERT_FALSE(mainFile.empty());
    EXPECT_EQ(ReadFile(_dir + "/" + mainFile), bytes);
    EXPECT_EQ(ReadFile(_dir + "/" + mainFile + "-wal"), "not a log");
    EXPECT_TRUE(fs::exists(_dir + "/" + mainFile + "-shm"));

    EXPECT_EQ(Prefs::GetInt("new"), 2);
    EXPECT_FALSE(Prefs::HasKey("old"));
    Prefs::Close();
    _capture->Clear();
    EXPECT_EQ(Prefs::GetInt("new"), 2);
    EXPECT_EQ(_capture->Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Store, PrefsDamageTest,
                         ::testing::Values(Damage{"HeaderOverwritten", false}, Damage{"PagesOverwritten", true}),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, DamageFoundByAStatementIsSetAsideAndTheCallRetried) {
    for (int i = 0; i < 400; ++i) Prefs::SetString("filler" + std::to_string(i), std::string(200, 'x'));
    Prefs::Save();

    // Damage the table pages under the open store, then let another
    // connection commit, so that the store's page cache is dropped.
    std::string bytes = ReadFile(DatabasePath());
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + 7) & 0xff);
    WriteFile(DatabasePath(), bytes);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "CREATE TABLE other (x)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    Prefs::SetInt("after", 5);

    EXPECT_TRUE(_capture->Contains(LogLevel::Error, "is damaged"));
    EXPECT_FALSE(SetAsideFiles().empty());
    EXPECT_EQ(Prefs::GetInt("after"), 5);
    EXPECT_FALSE(Prefs::HasKey("filler0"));
}

TEST_F(PrefsTest, UnopenableFolderGivesDefaultsAndReportsEveryLostWrite) {
    WriteFile(_dir + "/plain-file", "x");
    Application::SetPersistentDataPath(_dir + "/plain-file/data");

    Prefs::SetInt("coins", 5);
    EXPECT_EQ(Prefs::GetInt("coins", -1), -1);
    EXPECT_FALSE(Prefs::HasKey("coins"));
    Prefs::SetInt("gems", 1);
    Prefs::DeleteAll();
    Prefs::Save();
    EXPECT_EQ(_capture->CountContaining("Could not open the preferences database"), 1);
    EXPECT_EQ(_capture->CountContaining("Could not store a value in the preferences database"), 2);
    EXPECT_EQ(_capture->CountContaining("Could not delete all keys in the preferences database"), 1);

    // A later call tries again, here in the then-current folder.
    Application::SetPersistentDataPath(_dir);
    Prefs::SetInt("coins", 5);
    EXPECT_EQ(Prefs::GetInt("coins", -1), 5);
}

// Limits the size of every file this process writes, for the life of the
// object. The tests run as root, which ignores permission bits, so a data
// folder that cannot be written is shown this way: with a limit of 0 every
// write to a file fails (EFBIG) as on a full disk, while reading works.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_saved);
        _savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = _saved;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_saved);
        std::signal(SIGXFSZ, _savedHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _saved{};
    void (*_savedHandler)(int) = nullptr;
};

TEST_F(PrefsTest, AnUnwritableFolderKeepsStoredValuesReadableAndReportsEachFailedSet) {
    Prefs::SetInt("coins", 5);
    Prefs::SetString("name", "Tom");
    Prefs::Close();  // folds the log into the main file and removes it

    {
        const FileSizeLimit full(0);
        EXPECT_EQ(Prefs::GetInt("coins"), 5);
        EXPECT_EQ(Prefs::GetString("name"), "Tom");
        Prefs::SetInt("coins", 6);
        Prefs::SetInt("gems", 1);
        Prefs::DeleteKey("name");
        EXPECT_EQ(Prefs::GetInt("coins"), 5);
        EXPECT_FALSE(Prefs::HasKey("gems"));
        EXPECT_TRUE(Prefs::HasKey("name"));
        EXPECT_EQ(_capture->CountContaining("cannot be written"), 1);
        EXPECT_EQ(_capture->CountContaining("Could not store a value in the preferences database"), 2);
        EXPECT_EQ(_capture->CountContaining("Could not delete a key in the preferences database"), 1);
    }
    EXPECT_TRUE(SetAsideFiles().empty()) << "a condition outside the file leaves it in place";

    // Writable again: the next set reopens the store read-write.
    _capture->Clear();
    Prefs::SetInt("coins", 7);
    EXPECT_EQ(Prefs::GetInt("coins"), 7);
    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("coins"), 7);
    EXPECT_EQ(Prefs::GetString("name"), "Tom");
    EXPECT_EQ(_capture->Count(LogLevel::Error), 0);
}

// Files the library would refuse to read or write, or whose prefs object
// has another shape: each is set aside like a damaged one, and a fresh store
// serves the same session.
TEST_F(PrefsTest, AFileTheStoreCannotUseIsSetAsideAndAFreshOneServes) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    };
    const auto patchByte = [](std::size_t offset, char value) {
        return [=](const std::string& path) {
            std::string bytes = ReadFile(path);
            bytes[offset] = value;
            WriteFile(path, bytes);
        };
    };
    const auto rebuild = [](const char* sql) {
        return [=](const std::string& path) {
            fs::remove(path);
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        };
    };
    const Case cases[] = {
        {"SchemaFormatNine", patchByte(44, 9)},
        {"WriteVersionThree", patchByte(18, 3)},
        {"NoTypeColumn", rebuild("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)")},
        {"PrefsIsAView", rebuild("CREATE TABLE data (key, type, value); CREATE VIEW prefs AS SELECT * FROM data")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& name : SetAsideFiles()) fs::remove(_dir + "/" + name);
        Prefs::SetInt("old", 1);
        Prefs::Close();
        c.spoil(DatabasePath());
        _capture->Clear();

        Prefs::SetInt("new", 2);
        EXPECT_EQ(Prefs::GetInt("new"), 2);
        EXPECT_EQ(_capture->CountContaining("it is moved aside and a fresh one is started"), 1);
        EXPECT_EQ(_capture->CountContaining("Could not"), 0);
        EXPECT_FALSE(SetAsideFiles().empty());
        Prefs::Close();
        EXPECT_EQ(Prefs::GetInt("new"), 2) << "the fresh store keeps what was set";
        Prefs::DeleteAll();
        Prefs::Close();
    }
}

TEST_F(PrefsTest, RuntimeResetReopensInTheNewDataFolder) {
    Prefs::SetInt("level", 3);

    const std::string other = world.tempPath();
    engine::RuntimeReset::ResetAll();
    Application::SetPersistentDataPath(other);
    EXPECT_FALSE(Prefs::HasKey("level"));
    Prefs::SetInt("level", 8);
    EXPECT_TRUE(fs::exists(other + "/prefs.sqlite3"));

    engine::RuntimeReset::ResetAll();
    Application::SetPersistentDataPath(_dir);
    EXPECT_EQ(Prefs::GetInt("level"), 3);

    engine::RuntimeReset::ResetAll();
    fs::remove_all(other);
}

} // namespace
