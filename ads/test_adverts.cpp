/*
 * Plays both advertising services with one placeholder screen. A load call marks an advert ready
 * unless loading is forced to fail; a show call uses up that readiness and goes through present,
 * which records the advert, holds game time and builds the overlay; close undoes this and reports
 * a rewarded advert's outcome. Both services share showing_, so one advert at a time covers the
 * screen, whichever service asked. The overlay is drawn from showing_, caption_ and shownAt_,
 * which is why it can be rebuilt in a new scene. The banner is kept apart from that state.
 */
#include "ads/test_adverts.hpp"

#include <cmath>

#include "engine/fields.hpp"
#include "engine/game_loop.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"
#include "game/service_settings.hpp"

namespace {
constexpr const char* kTag = "ADS";
constexpr Color kScreen{0.05f, 0.06f, 0.12f, 0.97f};
constexpr Color kStripe{0.98f, 0.80f, 0.15f, 1};
constexpr Color kInk{0.97f, 0.97f, 0.94f, 1};
constexpr Color kButton{0.78f, 0.18f, 0.16f, 1};

Object& element(Scene& s, Object& parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size,
                Vec2 pivot = {0.5f, 0.5f}) {
  Object& o = s.create(name, &parent);
  o.add<UiRect>(anchor, size, pivot);
  o.setLocalPosition({offset.x, offset.y, 0});
  return o;
}

Text& caption(Object& o, const std::string& text, float size, Color color, bool bold = true) {
  Text& t = o.add<Text>(text, size, color);
  t.bold = bold;
  return t;
}

/// The placeholder's own frame handler: the rewarded advert's countdown.
class TestAdvertScreen : public Component {
public:
  Ref<Text> countdown;
  double rewardAt = 0;  ///< real time; 0 for a full-screen advert

  const char* className() const override { return "TestAdvertScreen"; }
  void fields(Fields& f) const override {
    f.add("countdown", countdown);
    f.add("rewardAt", rewardAt);
  }
  void update() override {
    Text* t = countdown.get();
    // A full-screen advert has rewardAt 0, so its countdown text stays empty as built.
    if (!t || rewardAt <= 0) return;
    double left = rewardAt - Time::realtime();
    // Rounding up keeps the number from reaching 0 early: 4.2 seconds left reads as 5, and 0.1 as
    // 1.
    t->text = left > 0 ? "Reward in " + std::to_string(int(std::ceil(left))) + " s - closing now earns nothing"
                       : "Reward earned: close the advert to collect it";
  }
};
}  // namespace

TestAdverts::TestAdverts(Failure failure, float rewardAfterSeconds) : failure_(failure), rewardAfter_(rewardAfterSeconds) {
  // The adverts on screen outlive a scene change, as a phone's do: the new scene gets them again.
  sceneListener_ = GameLoop::get().addSceneListener([this](Scene& scene) {
    // Both references point into the scene before this one, so they are dropped before anything is
    // built in the new one.
    overlay_ = nullptr;
    banner_ = nullptr;
    bannerShown_ = false;  // the new scene's wrapper asks for its own banner
    // The rebuilt overlay reads the old shownAt_, so the countdown goes on instead of starting
    // again: shown at 100 with a 5 second reward, it reads 2 s after a scene change at 103.
    if (showing_ != Showing::Nothing) buildOverlay(scene);
  });
}

TestAdverts::~TestAdverts() {
  // The listener captures this, so it must be gone before the object is.
  GameLoop::get().removeSceneListener(sceneListener_);
  removeOverlay();
  // Game time is released only if an advert is up, because that is when present has held it and
  // close has not yet let it go.
  if (showing_ != Showing::Nothing) Time::setHeld(false);
  if (Object* b = banner_.get()) b->scene().remove(*b);
}

// ---- the first service ---------------------------------------------------------------------------

void TestAdverts::loadInterstitial(const std::string& placement) {
  interstitialReady_ = failure_ != Failure::Load;
  if (!interstitialReady_) Log::info(kTag, "test full-screen advert for \"" + placement + "\" failed to load (forced)");
}

// A loaded advert counts as not ready while another is on screen, and becomes ready again when
// that one closes.
bool TestAdverts::interstitialLoaded() const { return interstitialReady_ && showing_ == Showing::Nothing; }

void TestAdverts::showInterstitial() {
  if (!interstitialReady_ || showing_ != Showing::Nothing) return refuseShow("full-screen advert");
  // A forced show failure leaves interstitialReady_ set: the advert still reports as loaded, and
  // each attempt to show it is refused.
  if (failure_ == Failure::Show) return refuseShow("full-screen advert");
  interstitialReady_ = false;  // used up until the next load
  present(Showing::FullScreen, "Full-screen advert of the first service");
}

void TestAdverts::loadBanner(const std::string&) {
  bannerLoaded_ = failure_ != Failure::Load;
  // A new load takes the strip off the screen until showBanner is called again. The object is only
  // hidden, so it can be reused.
  bannerShown_ = false;
  if (Object* b = banner_.get()) b->hide();
}

void TestAdverts::showBanner() {
  if (!bannerLoaded_ || !hasCurrentScene()) return;
  bannerShown_ = true;
  // The strip is built at the first show in a scene; later shows only make it visible again.
  if (!banner_) buildBanner(currentScene());
  if (Object* b = banner_.get()) b->show();
}

void TestAdverts::hideBanner() {
  bannerShown_ = false;
  if (Object* b = banner_.get()) b->hide();
}

void TestAdverts::loadRewarded(const std::string& placement, RewardedEvents events) {
  // The handlers are stored before the outcome is known, so a failure reaches the new caller and
  // not the one before. One of them may run before this call returns.
  rewarded_ = std::move(events);
  if (failure_ == Failure::Load) {
    rewardedReady_ = false;
    if (rewarded_.failedToLoad) rewarded_.failedToLoad("no test advert for \"" + placement + "\" (told to fail loading)");
    return;
  }
  rewardedReady_ = true;
  if (rewarded_.loaded) rewarded_.loaded();
}

bool TestAdverts::rewardedLoaded() const { return rewardedReady_ && showing_ == Showing::Nothing; }

void TestAdverts::showRewarded() {
  // Showing without a loaded advert, or over another one, is reported through failedToShow just
  // like a forced failure.
  if (failure_ == Failure::Show || !rewardedReady_ || showing_ != Showing::Nothing) {
    refuseShow("rewarded advert");
    if (rewarded_.failedToShow) rewarded_.failedToShow("the test advert can't be shown (told to fail showing)");
    return;
  }
  rewardedReady_ = false;
  present(Showing::Rewarded, "Rewarded advert: watch it for " + std::to_string(int(rewardAfter_)) + " s to earn the reward");
  // The opening event comes after present, so a handler that asks showing() already gets Rewarded
  // and game time is already held.
  if (rewarded_.opening) rewarded_.opening();
}

// ---- the second service ---------------------------------------------------------------------------

void TestAdverts::setInitializedHandler(std::function<void()> handler) { initialized_ = std::move(handler); }

void TestAdverts::initialize() {
  // The handler runs inside this call, so it has to be set beforehand; one set later is not told
  // of an earlier initialize.
  if (initialized_) initialized_();
}

void TestAdverts::loadInterstitialAd(const std::string& placement) {
  if (failure_ == Failure::Load)
    Log::info(kTag, "test full-screen advert for \"" + placement + "\" failed to load (forced)");
  else
    appLovinReady_.insert(placement);
}

bool TestAdverts::isInterstitialReady(const std::string& placement) const {
  return appLovinReady_.count(placement) != 0 && showing_ == Showing::Nothing;
}

void TestAdverts::showInterstitialAd(const std::string& placement) {
  if (!isInterstitialReady(placement) || failure_ == Failure::Show) return refuseShow("full-screen advert");
  // Only this placement is used up; others that were loaded stay ready.
  appLovinReady_.erase(placement);
  present(Showing::FullScreen, "Full-screen advert of the second service");
}

// ---- on screen ------------------------------------------------------------------------------------

void TestAdverts::close() {
  if (showing_ == Showing::Nothing) return;
  Showing was = showing_;
  // Measured on the real clock, since game time is held while the advert is up. With a reward
  // after 5 seconds and shownAt_ at 100, closing at 104.9 earns nothing and closing at 105 pays.
  bool earned = Time::realtime() - shownAt_ >= double(rewardAfter_);
  // The state is cleared and game time released before the events go out, so a handler finds no
  // advert on screen and may load or show the next one.
  showing_ = Showing::Nothing;
  removeOverlay();
  Time::setHeld(false);
  Log::info(kTag, "test advert closed");
  if (was != Showing::Rewarded) return;
  // The reward is reported before the closing, so a closed handler can already know whether it was
  // earned.
  if (earned && rewarded_.earnedReward) rewarded_.earnedReward();
  if (rewarded_.closed) rewarded_.closed();
}

void TestAdverts::present(Showing what, const std::string& text) {
  // These three fields are set before buildOverlay, which reads them. With no current scene they
  // simply wait, and the scene listener builds the overlay when a scene arrives.
  showing_ = what;
  caption_ = text;
  shownAt_ = Time::realtime();
  // As on a phone, the game stands still under an advert that covers the screen, until it is closed.
  Time::setHeld(true);
  Log::info(kTag, "test advert shown: " + text);
  if (hasCurrentScene()) buildOverlay(currentScene());
}

void TestAdverts::refuseShow(const std::string& what) { Log::info(kTag, "no test " + what + " to show"); }

void TestAdverts::removeOverlay() {
  if (Object* o = overlay_.get()) o->scene().remove(*o);
  overlay_ = nullptr;
}

void TestAdverts::buildOverlay(Scene& s) {
  removeOverlay();
  // Over everything else on the canvas, and catching every touch.
  Object& screen = element(s, s.canvas(), "testAdvert", {0.5f, 0.5f}, {0, 0}, {4000, 4000});
  screen.add<Image>(Sprite{}, kScreen, true);
  Object& stripe = element(s, screen, "testAdvertStripe", {0.5f, 0.5f}, {0, -170}, {4000, 130});
  stripe.add<Image>(Sprite{}, kStripe, false);
  caption(element(s, stripe, "testAdvertTitle", {0.5f, 0.5f}, {0, 0}, {1200, 120}), "TEST ADVERT", 88,
          Color{0.08f, 0.08f, 0.1f, 1});
  caption(element(s, screen, "testAdvertKind", {0.5f, 0.5f}, {0, -30}, {1100, 60}), caption_, 34, kInk);
  caption(element(s, screen, "testAdvertNote", {0.5f, 0.5f}, {0, 30}, {1100, 50}),
          "A stand-in shown on the desktop: no advert was requested from any service", 24,
          Color{0.75f, 0.77f, 0.85f, 1}, false);
  Text& countdown = caption(element(s, screen, "testAdvertCountdown", {0.5f, 0.5f}, {0, 100}, {1100, 50}), "", 30, kStripe);
  Object& close = element(s, screen, "closeAdvert", {0.5f, 0.5f}, {560, -300}, {150, 70});
  close.add<Image>(Sprite{}, kButton, true);
  auto& closeButton = close.add<Button>();
  closeButton.onClick = [this] { this->close(); };
  closeButton.hotkeys = {Key::Escape, Key::PadB};  // a phone's back closes it too
  caption(element(s, close, "closeAdvertCaption", {0.5f, 0.5f}, {0, 0}, {150, 70}), "CLOSE", 30, kInk);
  auto& timer = screen.add<TestAdvertScreen>();
  timer.countdown = &countdown;
  // The moment is fixed from shownAt_ rather than from now, so the countdown agrees with the test
  // in close however often the overlay is rebuilt.
  timer.rewardAt = showing_ == Showing::Rewarded ? shownAt_ + double(rewardAfter_) : 0;
  overlay_ = &screen;
}

void TestAdverts::buildBanner(Scene& s) {
  // The standard banner's proportions, at the top of the screen.
  Object& strip = element(s, s.canvas(), "testBanner", {0.5f, 0}, {0, 0}, {640, 100}, {0.5f, 0});
  strip.add<Image>(Sprite{}, kScreen, true);
  // Anchor and pivot both have y 1, opposite the strip's own 0 at the top of the screen, so the 6
  // pixel line runs along the strip's lower edge.
  Object& edge = element(s, strip, "testBannerEdge", {0.5f, 1}, {0, 0}, {640, 6}, {0.5f, 1});
  edge.add<Image>(Sprite{}, kStripe, false);
  caption(element(s, strip, "testBannerText", {0.5f, 0.5f}, {0, 0}, {620, 90}), "TEST BANNER", 40, kStripe);
  banner_ = &strip;
}

// ---- installing ------------------------------------------------------------------------------------

std::shared_ptr<TestAdverts> useTestAdverts(TestAdverts::Failure failure) {
  // One object serves as both clients, which is what lets an advert of one service block the
  // other's.
  auto adverts = std::make_shared<TestAdverts>(failure);
  setAdvertClient(adverts);
  setAppLovinClient(adverts);
  ServiceSettings& s = serviceSettings();
  auto fill = [](PerSystem& p, const std::string& id) {
    // Identifiers that are already configured are kept; only empty ones get the test name.
    if (p.android.empty()) p.android = id;
    if (p.iPhone.empty()) p.iPhone = id;
  };
  fill(s.interstitialPlacement, "test-full-screen");
  fill(s.bannerPlacement, "test-banner");
  fill(s.rewardedPlacement, "test-rewarded");
  fill(s.appLovinInterstitialPlacement, "test-second-service-full-screen");
  if (s.appLovinKey.empty()) s.appLovinKey = "test-key";
  return adverts;
}
