#pragma once
#include <string>
#include <string_view>

/// Tagged log lines to standard error and, once a file is set, to the log file in the data folder.
/// Every I/O failure at the engine's edge is reported here with a tag ("STORE", "AUDIO", ...).
namespace Log {
enum class Level { Info, Warn, Error };

/// Appends to `path` from now on (the previous file is closed). An empty path stops file logging.
void setFile(const std::string& path);
/// Silences standard error (tests that provoke errors on purpose); the file still receives lines.
void setQuiet(bool quiet);
void write(Level level, std::string_view tag, std::string_view message);
inline void info(std::string_view tag, std::string_view message) { write(Level::Info, tag, message); }
inline void warn(std::string_view tag, std::string_view message) { write(Level::Warn, tag, message); }
inline void error(std::string_view tag, std::string_view message) { write(Level::Error, tag, message); }
/// The last line written, for tests that check a failure was reported.
std::string lastLine();
}  // namespace Log
