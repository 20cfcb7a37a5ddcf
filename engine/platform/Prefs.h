#pragma once

#include <string>
#include <string_view>

namespace engine {

// Stored preferences: typed values under UTF-8 keys, kept in a SQLite file
// (prefs.sqlite3 in Application::persistentDataPath()), opened on first use.
//
// - Every set is written through in its own transaction before it returns, so
//   a process kill right after a set loses nothing.
// - Several processes of the app may share the file: a call waits (up to five
//   seconds) while another holds a lock it needs. The log is folded back into
//   the main file by Save and by a write that finds it long, always under the
//   write lock, so that no process's write starts the log over mid-fold.
// - A key holds one type at a time; a typed get on a key of another type
//   returns the given default. A set of another type replaces the value and
//   its type.
// - A file the store cannot use (damaged, a format version this library
//   refuses, a prefs object of another shape) is moved aside
//   (prefs.sqlite3.corrupt-<unix time>, with its -wal and -shm files) with an
//   error line, and a fresh one starts; the call that found it is tried once
//   more on the fresh store.
// - When the file cannot be written for a reason outside it (full disk, no
//   permission, read-only folder), it stays in place and is opened read-only:
//   stored values stay readable, each failed set, delete or clear logs an
//   error line, and every later write tries the read-write open again.
// - When the database cannot be opened at all, one error line is logged, gets
//   return their defaults and each lost write logs a line; every later call
//   tries to open it again.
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
