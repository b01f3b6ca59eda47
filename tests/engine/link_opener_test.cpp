// The desktop backend hands a link to the system's opener: a stand-in for xdg-open on PATH writes down
// the link it was given, as a browser would be asked to open it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/backend.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"

namespace {
namespace fs = std::filesystem;

struct FakeSystemOpener {
  fs::path dir;
  std::string savedPath = getenv("PATH") ? getenv("PATH") : "";

  FakeSystemOpener() {
    std::string pattern = (fs::temp_directory_path() / "blockstrip-opener-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << (dir / "opened.tmp").string() << "\"\nmv \""
           << (dir / "opened.tmp").string() << "\" \"" << (dir / "opened").string() << "\"\n";
    script.close();
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
  }
  ~FakeSystemOpener() {
    setenv("PATH", savedPath.c_str(), 1);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // The link the opener was started with, once it has written it down (it runs as its own process).
  std::string opened(double seconds = 10) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!fs::exists(dir / "opened") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(dir / "opened");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};
}  // namespace

TEST(DesktopLinkOpener, TheBackendHandsALinkToTheSystem) {
  FakeSystemOpener system;
  ASSERT_FALSE(system.dir.empty());
  Log::setQuiet(true);
  {
    auto backend = Backend::create({true, 64, 36, "test"});
    ASSERT_NE(backend, nullptr);
    Platform::openUrl("https://example.org/game?id=1&from=blockstrip");
    EXPECT_EQ(system.opened(), "https://example.org/game?id=1&from=blockstrip");
  }
  Log::setQuiet(false);
  EXPECT_EQ(Platform::openedUrls().back(), "https://example.org/game?id=1&from=blockstrip") << "and it is logged";
}
