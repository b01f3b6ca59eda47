// The web client in the browser, over Emscripten's fetch: the browser moves every transfer on between
// frames and `poll()` hands the finished ones to the game, so a download finishes at the same point of a
// frame as on the desktop. The limits are curl's, as far as a page can apply them:
// - the connection: a transfer that has no answer (no status line) within the connect time-out fails;
// - the whole transfer: the request's own time-out, and the same check in `poll()`;
// - the body: a transfer whose body grows past the limit is stopped and fails, and so is a finished
//   one that is longer;
// - redirects: the browser follows them itself, only to http and https, and counts them itself (it
//   allows more than the game's limit: a page can't count them);
// - an HTTP error status is a failed request, and no cookies or credentials go with one.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "engine/log.hpp"
#include "engine/picture_fit.hpp"
#include "engine/web.hpp"

namespace {
// Emscripten's fetch of this version forgets an unfinished request when it is closed but lets the
// browser go on with it, whose answer would then land in freed memory: it is stopped first.
EM_JS(void, blockstrip_abort_fetch, (unsigned id), {
  var xhr = Fetch.xhrs[id - 1];
  if (xhr) {
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    xhr.abort();
  }
});
}  // namespace

struct WebClient::Impl {
  struct Transfer {
    std::shared_ptr<WebRequest> request;
    emscripten_fetch_t* fetch = nullptr;
    WebLimits limits;
    double startedMs = 0;
    bool answered = false;  // the status line arrived
    bool browserDone = false;  // the browser answered, failed or timed out: nothing more comes
    bool finished = false;     // the outcome is known (the browser's, or a limit that ran out)
    std::string failure;       // why it failed, once finished
    std::string body;
    long status = 0;
    // Header lines split for the browser ("Name", "value", ..., null), alive as long as the transfer.
    std::vector<std::string> headerText;
    std::vector<const char*> headerPointers;
  };

  std::vector<std::unique_ptr<Transfer>> transfers;

  ~Impl() {
    for (auto& t : transfers) stop(*t);
  }

  /// Ends the browser's part of a transfer; no callback reaches it afterwards.
  static void stop(Transfer& t) {
    if (!t.fetch) return;
    emscripten_fetch_t* f = t.fetch;
    t.fetch = nullptr;
    f->userData = nullptr;
    if (!t.browserDone) blockstrip_abort_fetch(f->id);
    emscripten_fetch_close(f);
  }

  static Transfer* of(emscripten_fetch_t* f) { return f ? static_cast<Transfer*>(f->userData) : nullptr; }

  static void finish(Transfer& t, std::string failure) {
    if (t.finished) return;
    t.finished = true;
    t.failure = std::move(failure);
  }

  static void succeeded(emscripten_fetch_t* f) {
    Transfer* t = of(f);
    if (!t) return;
    t->browserDone = true;
    t->answered = true;
    t->status = f->status;
    if (f->numBytes > t->limits.maxBytes) return finish(*t, tooLarge(*t));
    t->body.assign(f->data, size_t(f->numBytes));
    finish(*t, "");
  }

  static void failed(emscripten_fetch_t* f) {
    Transfer* t = of(f);
    if (!t) return;
    t->browserDone = true;
    t->status = f->status;
    if (f->status >= 300) return finish(*t, "HTTP status " + std::to_string(f->status));
    const double spent = emscripten_get_now() - t->startedMs;
    if (spent >= double(t->limits.totalTimeoutMs)) return finish(*t, "timed out");
    // The browser says no more of a refused connection, a blocked address or a failed redirect.
    finish(*t, "network error or address refused by the browser");
  }

  static void progressed(emscripten_fetch_t* f) {
    Transfer* t = of(f);
    if (!t || t->finished) return;
    t->answered = true;
    if (f->dataOffset + f->numBytes > t->limits.maxBytes || f->totalBytes > t->limits.maxBytes)
      finish(*t, tooLarge(*t));
  }

  static void stateChanged(emscripten_fetch_t* f) {
    Transfer* t = of(f);
    if (t && f->readyState >= 2) t->answered = true;  // the status line and headers are in
  }

  static std::string tooLarge(const Transfer& t) { return "larger than " + std::to_string(t.limits.maxBytes) + " bytes"; }
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {}
WebClient::~WebClient() = default;

std::string WebClient::send(const std::shared_ptr<WebRequest>& request, const std::vector<std::string>& headers,
                            const WebLimits& limits) {
  auto t = std::make_unique<Impl::Transfer>();
  t->request = request;
  t->limits = limits;
  t->startedMs = emscripten_get_now();
  for (const std::string& line : headers) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) continue;  // not a header line: curl would send nothing either
    const size_t value = line.find_first_not_of(' ', colon + 1);
    t->headerText.push_back(line.substr(0, colon));
    t->headerText.push_back(value == std::string::npos ? "" : line.substr(value));
  }
  for (const std::string& s : t->headerText) t->headerPointers.push_back(s.c_str());
  t->headerPointers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = unsigned(std::max(0L, limits.totalTimeoutMs));
  attr.withCredentials = false;
  attr.requestHeaders = t->headerPointers.data();
  attr.userData = t.get();
  attr.onsuccess = &Impl::succeeded;
  attr.onerror = &Impl::failed;
  attr.onprogress = &Impl::progressed;
  attr.onreadystatechange = &Impl::stateChanged;
  t->fetch = emscripten_fetch(&attr, request->url_.c_str());
  if (!t->fetch) return "the browser refused the transfer";
  impl_->transfers.push_back(std::move(t));
  return "";
}

void WebClient::poll() {
  if (impl_->transfers.empty()) return;
  const double now = emscripten_get_now();
  for (auto& tp : impl_->transfers) {
    Impl::Transfer& t = *tp;
    WebRequest& r = *t.request;
    // A request nobody waits for any more (its routine ended with its object) is dropped.
    if (t.request.use_count() == 1) {
      Impl::stop(t);
      r.done_ = true;
      r.error_ = "cancelled";
      continue;
    }
    if (!t.finished) {
      const double spent = now - t.startedMs;
      if (!t.answered && spent >= double(t.limits.connectTimeoutMs))
        Impl::finish(t, "no answer within " + std::to_string(t.limits.connectTimeoutMs) + " ms");
      else if (spent >= double(t.limits.totalTimeoutMs))
        Impl::finish(t, "timed out");
    }
    if (!t.finished) continue;
    Impl::stop(t);
    r.status_ = t.status;
    r.error_ = t.failure;
    if (r.error_.empty() && r.pictureWanted_) {
      std::string why;
      if (!decodePng(t.body, r.maxPictureSide_, r.picture_, why))
        r.error_ = why;
      else if (t.limits.fitPictureSide > 0)
        r.picture_ = fitWithin(std::move(r.picture_), t.limits.fitPictureSide);
    } else if (r.error_.empty()) {
      r.body_ = std::move(t.body);
    }
    t.body.clear();
    if (!r.error_.empty()) {
      r.body_.clear();
      Log::info("WEB", "download of " + shownAddress(r.url_) + " failed: " + r.error_);
    }
    r.done_ = true;
  }
  std::erase_if(impl_->transfers, [](const auto& t) { return t->fetch == nullptr; });
}

size_t WebClient::active() const { return impl_->transfers.size(); }

void WebClient::cancelAll() {
  for (auto& t : impl_->transfers) {
    Impl::stop(*t);
    t->request->done_ = true;
    t->request->error_ = "cancelled";
  }
  impl_->transfers.clear();
}
