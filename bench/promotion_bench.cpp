// The menu's frames while the promotion panels download their list and picture from a loopback
// server, drawn each frame as a window draws them, against the same menu with a small picture; and
// the frames of an https download against the same download over plain http.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/LoadCustomAd.hpp"
#include "ads/loadPicture.hpp"
#include "bench/bench_support.hpp"
#include "bench/loopback_server.hpp"
#include "content/scenes.hpp"
#include "engine/backend.hpp"
#include "engine/game_loop.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/web.hpp"
#include "game/service_settings.hpp"

namespace {
using bench_support::LoopbackServer;
using Clock = std::chrono::steady_clock;

constexpr int kScreenW = 1280, kScreenH = 720;
constexpr int kSmallSide = 64;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Both panels' list: slot 1 always drawn, its picture at `picture`.
std::string listFor(const std::string& picture) {
  std::string text;
  const char* links[] = {"https://example.org/one", "https://example.org/two", "market://3", "market://4", "market://5"};
  for (int i = 0; i < 5; ++i) {
    std::string link = i == 0 ? "" : std::to_string(2 * i + 1), pic = std::to_string(2 * i + 2);
    text += "POCETAK" + link + "!!!" + links[i] + "KRAJ" + link + "!!!";
    text += "POCETAK" + pic + "!!!" + picture + "KRAJ" + pic + "!!!";
    text += "START" + std::to_string(i + 1) + "!!!" + (i == 0 ? "100" : "0") + "END" + std::to_string(i + 1) + "!!!";
  }
  return text;
}

struct MenuServer {
  LoopbackServer server{LoopbackServer::Kind::Http};
  explicit MenuServer(int side) {
    server.serve("/big.png", bench_support::promotionPicturePng(side));
    server.serve("/small.png", bench_support::promotionPicturePng(kSmallSide));
    server.serve("/big.txt", listFor(server.url("/big.png")));
    server.serve("/small.txt", listFor(server.url("/small.png")));
  }
};

bool panelsShown(Scene& s, int panels) {
  Object* five = s.findAny("customAdPanel");
  Object* two = s.findAny("pictureAdPanel");
  bool fiveShown = five && five->get<LoadCustomAd>() && five->get<LoadCustomAd>()->loadedImg;
  bool twoShown = two && two->get<loadPicture>() && two->get<loadPicture>()->loadedImg;
  return fiveShown && (panels == 1 || twoShown);
}

// The menu opened afresh with `panels` panels fetching `list`, run frame by frame (each drawn) until
// every panel shows its picture and a few frames more; the longest frame in milliseconds.
double longestMenuFrame(Backend& backend, const std::string& list, int panels) {
  serviceSettings().promotionList = {list, list};
  serviceSettings().promotionList2 = panels == 2 ? PerSystem{list, list} : PerSystem{};
  GameLoop& loop = GameLoop::get();
  loop.reset();
  Time::detail::reset();
  registerGameScenes();
  // The scene's own opening is not one of the frames measured.
  loop.loadNow("Menu");
  backend.render(*loop.scene());
  double longest = 0;
  int after = 0;
  auto deadline = Clock::now() + std::chrono::seconds(20);
  while (after < 5 && Clock::now() < deadline) {
    auto frameStart = Clock::now();
    loop.frame(1.0f / 60);
    backend.render(*loop.scene());
    longest = std::max(longest, msSince(frameStart));
    if (panelsShown(*loop.scene(), panels)) ++after;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!panelsShown(*loop.scene(), panels)) return -1;
  WebClient::global().cancelAll();
  return longest;
}

/// Arguments: the picture's side, the number of panels. Counters in milliseconds: the longest menu
/// frame while the big picture arrives, and while a 64 x 64 one does.
void BM_MenuFramesWhileAPromotionPictureArrives(benchmark::State& state) {
  const int side = int(state.range(0)), panels = int(state.range(1));
  auto backend = bench_support::headlessBackend(state, kScreenW, kScreenH);
  if (!backend) return;
  MenuServer menu(side);
  if (!menu.server.ok()) return state.SkipWithError("no loopback server");
  Log::setQuiet(true);
  std::vector<double> big, small;
  for (auto _ : state) {
    big.push_back(longestMenuFrame(*backend, menu.server.url("/big.txt"), panels));
    small.push_back(longestMenuFrame(*backend, menu.server.url("/small.txt"), panels));
    if (big.back() < 0 || small.back() < 0) {
      state.SkipWithError("a panel did not show its picture");
      break;
    }
  }
  GameLoop::get().reset();
  serviceSettings().promotionList = serviceSettings().promotionList2 = {};
  Log::setQuiet(false);
  state.counters["max_ms"] = bench_support::percentile(big, 1);
  state.counters["median_max_ms"] = bench_support::median(big);
  state.counters["small_max_ms"] = bench_support::percentile(small, 1);
  state.counters["ratio"] = bench_support::median(big) / bench_support::median(small);
}
BENCHMARK(BM_MenuFramesWhileAPromotionPictureArrives)
    ->ArgsProduct({{2048, 1536}, {1, 2}})
    ->ArgNames({"side", "panels"})
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

struct RequestFrames {
  double first = 0, second = 0, longest = 0;
};

// A new client (as the game's first download makes one) fetches `url` `count` times at once, polled
// as the game loop polls it: each poll's milliseconds.
RequestFrames requestFrames(const std::string& url, int count) {
  RequestFrames f;
  std::vector<double> polls;
  auto start = Clock::now();
  auto client = std::make_unique<WebClient>();
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (int i = 0; i < count; ++i) requests.push_back(client->getText(url));
  client->poll();
  polls.push_back(msSince(start));
  auto allDone = [&] {
    for (auto& r : requests)
      if (!r->done()) return false;
    return true;
  };
  auto deadline = Clock::now() + std::chrono::seconds(10);
  while (!allDone() && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    auto pollStart = Clock::now();
    client->poll();
    polls.push_back(msSince(pollStart));
  }
  f.first = polls[0];
  f.second = polls.size() > 1 ? polls[1] : 0;
  for (double p : polls) f.longest = std::max(f.longest, p);
  return f;
}

/// Argument: requests started together (one panel, or both). Counters in milliseconds: the second
/// frame of an https download and its longest, against the longest of the same over plain http.
void BM_HttpsDownloadFrames(benchmark::State& state) {
  const int count = int(state.range(0));
  LoopbackServer https(LoopbackServer::Kind::Https), http(LoopbackServer::Kind::Http);
  if (!https.ok() || !http.ok()) return state.SkipWithError("no loopback server");
  https.serve("/list.txt", listFor("https://127.0.0.1/pic.png"));
  http.serve("/list.txt", listFor("http://127.0.0.1/pic.png"));
  Log::setQuiet(true);
  std::vector<double> second, longest, plain;
  for (auto _ : state) {
    RequestFrames s = requestFrames(https.url("/list.txt"), count);
    second.push_back(s.second);
    longest.push_back(std::max(s.first, s.longest));
    plain.push_back(requestFrames(http.url("/list.txt"), count).longest);
  }
  Log::setQuiet(false);
  state.counters["https_second_ms"] = bench_support::median(second);
  state.counters["https_max_ms"] = bench_support::percentile(longest, 1);
  state.counters["http_max_ms"] = bench_support::percentile(plain, 1);
  state.counters["ratio"] = bench_support::median(longest) / bench_support::median(plain);
}
BENCHMARK(BM_HttpsDownloadFrames)->Arg(1)->Arg(2)->ArgName("requests")->Iterations(10)->Unit(benchmark::kMillisecond);
}  // namespace
