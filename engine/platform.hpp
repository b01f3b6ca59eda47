#pragma once
#include <functional>
#include <string>
#include <vector>

enum class PlatformKind { Android, IPhone, Other };

/// The running platform: its kind, quitting, opening a web link.
namespace Platform {
PlatformKind kind();
/// Tests and `--platform` pretend to be a phone.
void setKind(PlatformKind k);
void quit();
bool quitRequested();
void clearQuit();
void openUrl(const std::string& url);
/// The backend installs the real opener (SDL_OpenURL); without one, links are only recorded.
void setUrlOpener(std::function<void(const std::string&)> opener);
const std::vector<std::string>& openedUrls();
}  // namespace Platform
