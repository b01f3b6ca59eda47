/*
 * Keeps the platform state in file-local variables shared by these functions. Quitting is only a
 * flag, which stays up until cleared; a link is recorded and logged before the opener, if one is
 * set, gets it.
 */
#include "engine/platform.hpp"

#include <optional>

#include "engine/log.hpp"

namespace Platform {
namespace {
std::optional<PlatformKind> current;  // the device's until set
bool quitting = false;
std::function<void(const std::string&)> opener;
std::vector<std::string> opened;
}  // namespace

PlatformKind kind() {
  // Asked on first need, then kept; an earlier setKind means the device is never asked.
  if (!current) current = deviceKind();
  return *current;
}
void setKind(PlatformKind k) { current = k; }
void quit() { quitting = true; }
bool quitRequested() { return quitting; }
void clearQuit() { quitting = false; }
void openUrl(const std::string& url) {
  opened.push_back(url);
  Log::info("PLATFORM", "open link " + url);
  if (opener) opener(url);
}
void setUrlOpener(std::function<void(const std::string&)> o) { opener = std::move(o); }
const std::vector<std::string>& openedUrls() { return opened; }
}  // namespace Platform
