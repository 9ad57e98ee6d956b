#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/json/json.h"
#include "platform/json/record.h"

// A table copy that holds nothing: its file is missing, or its text is empty
// or "null".
class TableConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Which copy of a table a reader reads: the downloaded one in the persistent
// data folder, or the one built into the program.
enum class TableSource { Remote, Local };

// Where the two copies of a table live and how their texts are read. Both
// copies are enciphered JSON; deciphering and parse errors reach the caller.
class TableBase {
 public:
  // The built-in resource path: "game_config/" + the file name without extension.
  static std::string GetConfigLocalFilePath(std::string_view fileName);
  // The persistent data folder + "/game_config/" + the file name.
  static std::filesystem::path GetConfigRemoteFilePath(std::string_view fileName);
  // The deciphered text of a copy; "" when the copy does not exist.
  static std::string GetConfigLocalText(std::string_view fileName);
  static std::string GetConfigRemoteText(std::string_view fileName);

  // The parsed JSON of one copy. A missing or empty copy, or one whose whole
  // text is "null", raises TableConfigError ("file REMOTE config cannot be
  // NULL" or "file LOCAL config cannot be NULL").
  static json::Value ReadConfig(std::string_view fileName, TableSource source);

  // A table whose file is one JSON object: the whole file is the record.
  template <class T>
  static std::shared_ptr<T> ReadObjectTable(std::string_view fileName, TableSource source) {
    const json::Value j = ReadConfig(fileName, source);
    auto table = std::make_shared<T>();
    json::ReadInto(j, *table);
    return table;
  }

  // A table whose file is a JSON array: a new table with the array as its rows.
  template <class T, class Rows>
  static std::shared_ptr<T> ReadArrayTable(std::string_view fileName, TableSource source, Rows T::*rows) {
    const json::Value j = ReadConfig(fileName, source);
    if (!j.is_array()) throw json::JsonError("the table is not a JSON array");
    auto table = std::make_shared<T>();
    Rows parsed{};
    json::ReadInto(j, parsed);
    (*table).*rows = std::move(parsed);
    return table;
  }
};

// The two static readers every table class has. A table whose file is an
// array names its row list as `ROWS`; one with an extra step on load
// defines `static void AfterLoad(T&)`, run by both readers.
template <class T>
class TableReaders {
 public:
  static std::shared_ptr<T> LoadConfig() { return Load(TableSource::Remote); }
  static std::shared_ptr<T> LoadLocalConfig() { return Load(TableSource::Local); }

 private:
  static std::shared_ptr<T> Load(TableSource source) {
    std::shared_ptr<T> table;
    if constexpr (requires { T::ROWS; }) {
      table = TableBase::ReadArrayTable<T>(T::TABLE_NAME, source, T::ROWS);
    } else {
      table = TableBase::ReadObjectTable<T>(T::TABLE_NAME, source);
    }
    if constexpr (requires { T::AfterLoad(*table); }) T::AfterLoad(*table);
    return table;
  }
};
