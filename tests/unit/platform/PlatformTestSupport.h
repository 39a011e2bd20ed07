// Helpers for the platform tests: a private temporary folder per test and a
// reporter that collects error texts.
#pragma once

#include "engine/platform/ErrorReporter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace platform_test {

// Owns one folder from construction to destruction. Copying is deleted because two owners would
// both remove the same folder.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumt-platform-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
    // string holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    m_path = pattern;
  }
  ~TempDir() {
    // With an error code, remove_all does not throw on a file system error; an exception leaving
    // the destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

struct ErrorLog {
  std::vector<std::string> messages;

  // The returned function keeps a pointer to this log, so the log must outlive it and stay where
  // it is. Messages are copied, since a view may not outlast the call.
  engine::ErrorReporter Reporter() {
    return [this](std::string_view message) { messages.emplace_back(message); };
  }
  bool Mentions(std::string_view text) const {
    for (const std::string& message : messages) {
      if (message.find(text) != std::string::npos) {
        return true;
      }
    }
    return false;
  }
};

// A file that cannot be opened gives an empty text and no error.
inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  // The unnamed stream replaces any old content and closes at the end of the statement, so the
  // text can be read back once the function returns.
  std::ofstream(path, std::ios::binary) << text;
}

inline unsigned PermissionBits(const std::filesystem::path& path) {
  // Zeroed first, so that a failed stat yields 0 instead of random bits. The mask below drops the
  // file type.
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777U;
}

// Names of the entries of a folder, to see that no temporary file is left.
inline std::vector<std::string> EntryNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no fixed order, so sorting lets tests compare against a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform_test
