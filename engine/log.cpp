/*
 * Formats tagged lines, remembers the latest and sends each to standard error unless quiet, and to
 * a file if one is open. One mutex guards all this state, so lines from several threads do not
 * mix.
 */
#include "engine/log.hpp"

#include <cstdio>
#include <mutex>

namespace Log {
namespace {
std::mutex mutex;
FILE* file = nullptr;
bool quiet = false;
std::string last;

const char* levelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
  }
  return "?";
}
}  // namespace

void setFile(const std::string& path) {
  std::lock_guard lock(mutex);
  if (file) std::fclose(file);
  // When opening fails the pointer is null, and write simply skips the file.
  file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void setQuiet(bool q) {
  std::lock_guard lock(mutex);
  quiet = q;
}

void write(Level level, std::string_view tag, std::string_view message) {
  std::lock_guard lock(mutex);
  last = std::string(tag) + ": " + std::string(message);
  if (!quiet) std::fprintf(stderr, "[%s] %s\n", levelName(level), last.c_str());
  if (file) {
    std::fprintf(file, "[%s] %s\n", levelName(level), last.c_str());
    // Flushed line by line, so what was logged survives a crash of the process.
    std::fflush(file);
  }
}

std::string lastLine() {
  std::lock_guard lock(mutex);
  return last;
}
}  // namespace Log
