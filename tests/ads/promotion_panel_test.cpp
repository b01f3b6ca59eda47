// The promotion panels end to end: a menu scene whose panels download their list and picture from a
// real HTTP server on a loopback port, and every way that can fail leaving the panel hidden.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ads/LoadCustomAd.hpp"
#include "ads/loadPicture.hpp"
#include "ads/promotion_panel.hpp"
#include "content/promotion_panels.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/web.hpp"
#include "game/display.hpp"
#include "game/service_settings.hpp"
#include "tests/ads/promotion_lists.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/http_server.hpp"

namespace {
using Route = TestHttpServer::Route;
// PanelWorld stores this link as the game's own, and the tests also put it in a list as the first
// game, which makes the list advertise the very game that is running.
constexpr const char* kOwn = "market://details?id=own";

// A menu scene with a controller (for this game's own store link) and both panels.
struct PanelWorld {
  TestHttpServer server;
  Harness h;
  LoadCustomAd* five = nullptr;
  loadPicture* two = nullptr;
  // These are copies, taken before the constructor body shortens the shared limits through
  // references, so the destructor still has the old values to put back.
  WebLimits savedList = promotion::listLimits(), savedPicture = promotion::pictureLimits();

  // The tests fill in the android addresses because Android is the platform chosen here. A test
  // for another platform has to switch the kind after this constructor and before build().
  PanelWorld() {
    Log::setQuiet(true);
    Platform::setKind(PlatformKind::Android);
    serviceSettings().storeLink.android = kOwn;
    // Time-outs short enough for a test of a server that never answers.
    for (WebLimits* l : {&promotion::listLimits(), &promotion::pictureLimits()}) {
      l->connectTimeoutMs = 1000;
      // A list and then its picture can each use up this limit and still end after about 3
      // seconds, well inside the 6 and 8 seconds that runUntil and settle allow.
      l->totalTimeoutMs = 1500;
    }
  }
  // The limits, the platform kind and the quiet log belong to the whole process, so they are put
  // back for whichever test runs next.
  ~PanelWorld() {
    promotion::listLimits() = savedList;
    promotion::pictureLimits() = savedPicture;
    Platform::setKind(PlatformKind::Other);
    Log::setQuiet(false);
  }

  std::string url(const std::string& path) { return server.url(path); }

  // The pointers five and two stay null until this has run. Set the platform kind, the routes and
  // the list addresses first, because the panels ask for their lists as soon as frames run.
  void build() {
    h.build(
        [this](Scene& s) {
          Object& cam = s.create("Main Camera");
          cam.add<Camera>();
          s.setMainCamera(cam);
          cam.add<display>();
          for (const char* name : {"promotion1", "promotion2"}) {
            Object& panel = s.create(name, &s.canvas());
            panel.add<UiRect>(Vec2{0.5f, 0.5f}, Vec2{300, 220});
            // "promotion" has nine letters, so index 9 is the digit: '1' gets the five-slot panel
            // and '2' the two-slot one.
            if (name[9] == '1')
              five = &makeFiveSlotPromotion(s, panel);
            else
              two = &makeTwoSlotPromotion(s, panel);
          }
        },
        "Menu");
  }

  // Runs frames until the condition holds or `seconds` of real time passed.
  template <class Fn>
  bool runUntil(Fn done, double seconds = 6) {
    // The deadline is in real time, because the downloads go over a real socket and take as long
    // as they take, however many frames have been run.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      h.frames(1);
      // The short sleep gives the transfer time to move on between frames instead of spinning
      // through thousands of them.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The condition is asked once more, so success in the very last frame counts even though the
    // deadline has passed by then.
    return done();
  }
  // Until neither panel has a download under way.
  void settle() {
    // Without this frame no download would have begun, active() would already be 0 and the wait
    // below would end at once.
    h.frames(1);  // the panels ask for their lists before their first frame
    // The result is dropped here: running out of the 8 seconds is not reported, so a test that
    // cares checks active() itself.
    runUntil([] { return WebClient::global().active() == 0; }, 8);
  }

  bool shown(const char* name) { return h.get(name).shown(); }
};

// Every piece of a panel, and whether it is shown.
void expectPanelShown(Object& panel, bool shown) {
  for (const char* piece : {"bg", "okvir", "imageToDisplay", "text", "text2"}) {
    Object* o = panel.findChild(piece);
    // A failed assertion returns from this helper only. The test that called it carries on with
    // its next line.
    ASSERT_NE(o, nullptr) << piece;
    // The piece's own flag is read, so a hidden parent can't make a piece look hidden when it was
    // in fact switched on.
    EXPECT_EQ(o->shownSelf(), shown) << panel.name << " " << piece;
  }
}
}  // namespace

// A weight of 100 for the first game makes the draw certain. The other four games keep their
// default addresses, which are never asked for.
TEST(PromotionPanels, ShowTheDrawnGamesPictureFramedAndATouchOpensItsStorePage) {
  PanelWorld w;
  w.server.route("/list.txt", Route::text(promotionList({{"market://details?id=one", w.url("/1.png")}},
                                                         {100, 0, 0, 0, 0})));
  w.server.route("/1.png", Route::picture(pngBytes(40, 30, 0xFF2060A0u)));
  serviceSettings().promotionList.android = w.url("/list.txt");
  w.build();
  Object& panel = w.h.get("promotion1");
  expectPanelShown(panel, false);
  w.h.tap("promotion1");  // nothing to touch yet
  // The list of opened addresses may be empty, and back() must not be called on an empty list, so
  // that case is accepted first.
  EXPECT_TRUE(Platform::openedUrls().empty() || Platform::openedUrls().back() != "market://details?id=one");

  // The image flag is the last to be waited for, and the checks of text, link and sprite below
  // only mean something once it is set.
  ASSERT_TRUE(w.runUntil([&] { return w.five->loadedImg; }));
  expectPanelShown(panel, true);
  EXPECT_TRUE(w.five->loadedText);
  EXPECT_EQ(w.five->urlPic1, "market://details?id=one");
  EXPECT_EQ(w.five->img1Num, 100);
  EXPECT_EQ(w.five->pressUrl, "market://details?id=one");
  // A 40 by 30 picture keeps its own size. Only the large picture in the last test of these panels
  // comes out scaled.
  const SpriteInfo& sprite = SpriteSheet::global().info(w.five->imageToDisplay->sprite);
  EXPECT_EQ(sprite.pixels.w, 40);
  EXPECT_EQ(sprite.pixels.h, 30);

  // The list went out with its one added header, exactly as the server expects it.
  auto heads = w.server.requestsFor("/list.txt");
  ASSERT_EQ(heads.size(), 1u);
  // The line break before the header makes the match start at the beginning of a line, and the one
  // added after the head lets the header match even when it is the last line.
  EXPECT_NE((heads[0] + "\r\n").find(std::string("\r\n") + promotion::kUserAgent + "\r\n"), std::string::npos)
      << heads[0];

  // The count is taken just before the touch, so addresses opened earlier don't matter and exactly
  // one new one is required.
  size_t opened = Platform::openedUrls().size();
  w.h.tap("imageToDisplay");
  ASSERT_EQ(Platform::openedUrls().size(), opened + 1);
  EXPECT_EQ(Platform::openedUrls().back(), "market://details?id=one");
}

TEST(PromotionPanels, TheFiveSlotPanelNeverShowsThisGame) {
  PanelWorld w;
  // Slot 1 always drawn, and it is this game: slot 2 is shown instead.
  w.server.route("/list.txt", Route::text(promotionList({{kOwn, w.url("/1.png")}, {"market://two", w.url("/2.png")}},
                                                         {100, 0, 0, 0, 0})));
  w.server.route("/2.png", Route::picture(pngBytes(8, 8, 0xFFFFFFFFu)));
  serviceSettings().promotionList.android = w.url("/list.txt");
  w.build();
  ASSERT_TRUE(w.runUntil([&] { return w.five->loadedImg; }));
  EXPECT_EQ(w.five->pressUrl, "market://two");
  // The passed-over game's picture must not even be downloaded, which looking at the final panel
  // alone would not show.
  EXPECT_TRUE(w.server.requestsFor("/1.png").empty());
}

// The two-slot panel makes no draw here: it passes over the first game because its link equals
// kOwn, and takes the second.
TEST(PromotionPanels, TheTwoSlotPanelShowsTheSecondGameWhenTheFirstIsThisOne) {
  PanelWorld w;
  // No weights at all: the two-slot panel does not need them.
  w.server.route("/list2.txt",
                 Route::text(promotionListWithoutWeights({{kOwn, w.url("/1.png")}, {"https://two.example", w.url("/2.png")}})));
  w.server.route("/2.png", Route::picture(pngBytes(16, 9, 0xFF00FF00u)));
  serviceSettings().promotionList2.android = w.url("/list2.txt");
  w.build();
  ASSERT_TRUE(w.runUntil([&] { return w.two->loadedImg; }));
  EXPECT_TRUE(w.shown("adLabel"));
  expectPanelShown(w.h.get("promotion2"), true);
  expectPanelShown(w.h.get("promotion1"), false);  // it has no list address
  EXPECT_EQ(w.server.requestsFor("/list2.txt")[0].find("User-Agent"), std::string::npos) << "no added headers";
  w.h.tap("imageToDisplay");
  EXPECT_EQ(Platform::openedUrls().back(), "https://two.example");
}

TEST(PromotionPanels, OniOSThePanelsUseTheiOSLists) {
  PanelWorld w;
  // This overrides the Android kind set by PanelWorld, and comes before build() so that the panels
  // see it from the start.
  Platform::setKind(PlatformKind::IPhone);
  serviceSettings().promotionList = {w.url("/android.txt"), w.url("/ios.txt")};
  serviceSettings().promotionList2 = {w.url("/android2.txt"), w.url("/ios2.txt")};
  w.build();
  // None of these four addresses has a route. What the server answers is of no interest, only
  // which addresses it was asked for.
  w.settle();
  EXPECT_EQ(w.server.requestsFor("/ios.txt").size(), 1u);
  EXPECT_EQ(w.server.requestsFor("/ios2.txt").size(), 1u);
  EXPECT_EQ(w.server.requestsFor("/android.txt").size() + w.server.requestsFor("/android2.txt").size(), 0u);
}

TEST(PromotionPanels, WithNoListAddressNothingIsRequested) {
  PanelWorld w;
  // This counter runs on across tests, so it is compared with its earlier value, while the server
  // is new for each test and can be compared with 0.
  long before = WebClient::global().requestsMade();
  w.build();
  w.h.frames(30);
  EXPECT_EQ(WebClient::global().requestsMade(), before);
  EXPECT_EQ(w.server.requestCount(), 0);
  expectPanelShown(w.h.get("promotion1"), false);
  expectPanelShown(w.h.get("promotion2"), false);
}

// Each failure leaves both panels hidden, ends within the time-outs, and a touch opens nothing.
struct PanelFailure {
  const char* name;
  // Each case spoils either the list or the picture and leaves the other good, so a failure points
  // at one download.
  Route list;
  Route picture;
};
// GoogleTest finds this by the argument's type and prints the case's name; otherwise it would
// print the raw bytes of the struct.
void PrintTo(const PanelFailure& c, std::ostream* os) { *os << c.name; }

struct PromotionPanelFailures : ::testing::TestWithParam<PanelFailure> {};

const std::string kTenMegabytes(10 * 1024 * 1024, 'z');
// A list for both panels whose games' pictures are "/pic.png" on the test server (the address is
// filled in by the test, which knows the port).
const char* kPicturePlaceholder = "PICTURE_ADDRESS";
// Neither link is this game's own and the first game has the whole weight, so both panels settle
// on the first game and go on to its picture.
Route goodList() {
  return Route::text(promotionList({{"market://one", kPicturePlaceholder}, {"market://two", kPicturePlaceholder}},
                                   {100, 0, 0, 0, 0}));
}
Route goodPicture() { return Route::picture(pngBytes(10, 10, 0xFF808080u)); }

TEST_P(PromotionPanelFailures, LeaveThePanelsHidden) {
  const PanelFailure& c = GetParam();
  PanelWorld w;
  // The parameter is const and shared, so the test fills in the addresses on a copy.
  Route list = c.list;
  // Each pass replaces one placeholder, two for goodList() and none for the broken lists. The loop
  // ends because the new address doesn't contain the placeholder.
  for (size_t at; (at = list.body.find(kPicturePlaceholder)) != std::string::npos;)
    list.body.replace(at, std::string(kPicturePlaceholder).size(), w.url("/pic.png"));
  w.server.route("/list.txt", list);
  Route picture = c.picture;
  // The redirect case is built with an empty location, since no port is known then. Pointing
  // /pic.png at itself turns it into an endless loop.
  if (picture.status == 302) picture.location = w.url("/pic.png");
  w.server.route("/pic.png", picture);
  serviceSettings().promotionList.android = w.url("/list.txt");
  serviceSettings().promotionList2.android = w.url("/list.txt");
  size_t opened = Platform::openedUrls().size();
  w.build();
  w.settle();
  w.h.frames(2);
  EXPECT_EQ(WebClient::global().active(), 0u) << "ended within the time-outs";
  EXPECT_FALSE(w.five->loadedImg);
  EXPECT_FALSE(w.two->loadedImg);
  expectPanelShown(w.h.get("promotion1"), false);
  expectPanelShown(w.h.get("promotion2"), false);
  // The handlers are called directly, because a touch might never reach a hidden image. They have
  // to refuse on their own when no picture was loaded.
  w.five->onPictureUrlClick();
  w.two->onPictureUrlClick();
  EXPECT_EQ(Platform::openedUrls().size(), opened);
}

// The trickled list is a valid one, so only its slowness can make it fail. The width of 2049 is
// one pixel more than the 2048 that the large-picture test expects to be shown. The last argument
// turns each name into part of the test's name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ads, PromotionPanelFailures,
    ::testing::Values(
        PanelFailure{"list_not_found", Route::text("gone", 404), goodPicture()},
        PanelFailure{"list_server_never_answers", Route::hang(), goodPicture()},
        PanelFailure{"list_trickles", Route::trickle(promotionList(), 50), goodPicture()},
        PanelFailure{"list_of_ten_megabytes", Route::text(kTenMegabytes), goodPicture()},
        PanelFailure{"list_of_garbage", Route::text("\x01\x02 nothing like a list \xff"), goodPicture()},
        PanelFailure{"picture_not_found", goodList(), Route::text("gone", 404)},
        PanelFailure{"picture_server_never_answers", goodList(), Route::hang()},
        PanelFailure{"picture_of_ten_megabytes", goodList(), Route::picture(kTenMegabytes)},
        PanelFailure{"picture_of_garbage", goodList(), Route::picture(std::string(4096, '\x42'))},
        PanelFailure{"picture_too_large", goodList(), Route::picture(pngBytes(2049, 4, 0xFF000000u))},
        PanelFailure{"picture_redirected_in_a_loop", goodList(), Route::redirect("")}),
    [](const auto& info) { return std::string(info.param.name); });

// Both lists arrive and parse, but a file address and a bare path must stop the panels before any
// picture request, which leaves the count at 2.
TEST(PromotionPanels, AListWhosePicturesAreNotWebAddressesShowsNothingAndRequestsNothingMore) {
  PanelWorld w;
  w.server.route("/list.txt", Route::text(promotionList({{"market://one", "file:///etc/passwd"}, {"market://two", "/tmp/x.png"}},
                                                         {100, 0, 0, 0, 0})));
  serviceSettings().promotionList.android = w.url("/list.txt");
  serviceSettings().promotionList2.android = w.url("/list.txt");
  w.build();
  w.settle();
  w.h.frames(2);
  EXPECT_EQ(w.server.requestCount(), 2) << "the two lists, and no picture";
  EXPECT_FALSE(w.five->loadedImg);
  EXPECT_FALSE(w.two->loadedImg);
}

// With all weights at 0 no draw can land on a slot. The text still counts as loaded, because the
// list itself is good.
TEST(PromotionPanels, ADrawBeyondTheWeightsShowsNothing) {
  PanelWorld w;
  w.server.route("/list.txt", Route::text(promotionList({}, {0, 0, 0, 0, 0})));
  serviceSettings().promotionList.android = w.url("/list.txt");
  w.build();
  w.settle();
  w.h.frames(2);
  EXPECT_TRUE(w.five->loadedText);
  EXPECT_FALSE(w.five->loadedImg);
  EXPECT_EQ(w.server.requestCount(), 1) << "no picture is asked for";
}

TEST(PromotionPanels, ALargePictureIsShownScaledDownToThePanel) {
  PanelWorld w;
  w.server.route("/list.txt", Route::text(promotionList({{"market://one", w.url("/big.png")}}, {100, 0, 0, 0, 0})));
  w.server.route("/big.png", Route::picture(pngBytes(2048, 1024, 0xFF406080u)));
  serviceSettings().promotionList.android = w.url("/list.txt");
  w.build();
  ASSERT_TRUE(w.runUntil([&] { return w.five->loadedImg; }, 10));
  const SpriteInfo& sprite = SpriteSheet::global().info(w.five->imageToDisplay->sprite);
  // Both sides are divided by four, 2048 to 512 and 1024 to 256, so the 2 to 1 shape is kept.
  EXPECT_EQ(sprite.pixels.w, 512);
  EXPECT_EQ(sprite.pixels.h, 256);
  // The picture is one flat colour, so scaling must return exactly that colour at whichever pixel
  // is read.
  EXPECT_EQ(sprite.pixels.at(100, 100), 0xFF406080u);
}
