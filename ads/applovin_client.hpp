#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// The second advertising service as the game sees it: initialisation with the service key and a user
/// identifier, and full-screen adverts by placement. A phone build puts the service's own library behind
/// it; on the desktop nothing is ever requested.
class AppLovinClient {
public:
  virtual ~AppLovinClient() = default;

  /// Called once initialisation has finished (on the main thread).
  virtual void setInitializedHandler(std::function<void()> handler) = 0;
  virtual void setSdkKey(const std::string& key) = 0;
  virtual void setUserId(const std::string& id) = 0;
  virtual void initialize() = 0;

  /// Requests a full-screen advert for a placement; it may be asked for before initialisation ends.
  virtual void loadInterstitialAd(const std::string& placement) = 0;
  /// True only while a full-screen advert of the placement can be shown.
  virtual bool isInterstitialReady(const std::string& placement) const = 0;
  virtual void showInterstitialAd(const std::string& placement) = 0;
};

/// The desktop: nothing is ever loaded or shown.
class DesktopAppLovinClient : public AppLovinClient {
public:
  void setInitializedHandler(std::function<void()>) override {}
  void setSdkKey(const std::string&) override {}
  void setUserId(const std::string&) override {}
  void initialize() override {}
  void loadInterstitialAd(const std::string&) override {}
  bool isInterstitialReady(const std::string&) const override { return false; }
  void showInterstitialAd(const std::string&) override {}
};

/// A scriptable client for tests: ready when told to, and records every call by name
/// ("setSdkKey:<key>", "setUserId:<id>", "initialize", "loadInterstitialAd:<placement>", ...).
class FakeAppLovinClient : public AppLovinClient {
public:
  bool ready = true;
  std::vector<std::string> calls;
  std::function<void()> initialized;

  void setInitializedHandler(std::function<void()> handler) override {
    calls.push_back("setInitializedHandler");
    initialized = std::move(handler);
  }
  void setSdkKey(const std::string& key) override { calls.push_back("setSdkKey:" + key); }
  void setUserId(const std::string& id) override { calls.push_back("setUserId:" + id); }
  void initialize() override { calls.push_back("initialize"); }
  void loadInterstitialAd(const std::string& placement) override { calls.push_back("loadInterstitialAd:" + placement); }
  bool isInterstitialReady(const std::string&) const override { return ready; }
  void showInterstitialAd(const std::string& placement) override {
    calls.push_back("showInterstitialAd:" + placement);
    ready = false;
  }
  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

/// The process's client: a `DesktopAppLovinClient` until a platform build, the desktop test adverts
/// or a test installs another (nullptr puts the desktop one back).
AppLovinClient& appLovinClient();
void setAppLovinClient(std::shared_ptr<AppLovinClient> client);
