#pragma once
#include <functional>
#include <string>
#include <vector>

/// Android and IPhone are the phones' own apps, with their advertising services and app stores. Touch is a
/// touch screen without them (a phone's or a tablet's browser): played and laid out as on a phone, with
/// no adverts and no store. Other is a desktop: a keyboard and a mouse.
enum class PlatformKind { Android, IPhone, Other, Touch };

/// The running platform: its kind, quitting, opening a web link.
namespace Platform {
/// The device's kind until tests or `--platform` say otherwise.
PlatformKind kind();
/// What the device is taken for, from the platform seam: a desktop is Other, and so is a browser led by a
/// mouse; a browser led by a finger is Touch.
PlatformKind deviceKind();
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
