#pragma once

#include <string>
#include <string_view>

namespace engine {

// Stored preferences: typed values under UTF-8 keys, kept in a SQLite file
// (prefs.sqlite3 in Application::persistentDataPath()), opened on first use.
//
// - Every set is written through in its own transaction before it returns, so
//   a process kill right after a set loses nothing.
// - A key holds one type at a time; a typed get on a key of another type
//   returns the given default. A set of another type replaces the value and
//   its type.
// - A damaged database is moved aside (prefs.sqlite3.corrupt-<unix time>,
//   with its -wal and -shm files) with an error line, and a fresh one starts;
//   the call that found the damage is tried once more on the fresh store.
// - When the database cannot be opened at all, an error line is logged, gets
//   return their defaults and sets change nothing until the store is closed.
//
// Safe to call from any thread. The runtime reset closes the store, so the
// next use opens the file of the then-current data folder.
class Prefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Every set is already durable; this only folds the write-ahead log back
    // into the main file.
    static void Save();

    // Closes the database; the next call opens it again.
    static void Close();
};

} // namespace engine
