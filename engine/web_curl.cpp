// The web client over libcurl's multi interface: every transfer moves on in `poll()`, which never blocks.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "engine/log.hpp"
#include "engine/web.hpp"

namespace {
constexpr const char* kAllowedProtocols = "http,https";

// Where the log names a download: the address without its query, which may carry anything.
std::string shown(const std::string& url) { return url.substr(0, std::min(url.find('?'), size_t(200))); }
}  // namespace

// Transfers live behind unique_ptr because curl keeps raw pointers to the Transfer and its
// errorText; the vector may grow, but those addresses must not move.
struct WebClient::Impl {
  struct Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    size_t maxBytes = 0;
    // Set by receive() so that poll() can report the size limit instead of curl's plain write
    // error.
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
  };

  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;

  Impl() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    if (!multi) Log::error("WEB", "curl has no multi handle: nothing will download");
  }
  // The order matters: easy handles leave the multi handle and are freed first, then the multi
  // handle goes, and curl's global state last.
  ~Impl() {
    for (auto& t : transfers) release(*t);
    transfers.clear();
    if (multi) curl_multi_cleanup(multi);
    curl_global_cleanup();
  }

  // Takes the handle out of the multi handle before freeing it, as curl requires, and frees the
  // header list only afterwards because curl uses the caller's list without copying it. The null
  // `easy` left behind is also the mark by which poll() erases the transfer. A second call finds
  // null pointers and does nothing.
  void release(Transfer& t) {
    if (t.easy) {
      if (multi) curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    if (t.headers) curl_slist_free_all(t.headers);
    t.headers = nullptr;
  }

  // Runs inside curl_multi_perform for each chunk that arrives. With a limit of 65536 and 60000
  // bytes held, a chunk of 5536 still fits, while one of 5537 sets tooLarge and none of it is
  // stored. The limit therefore also holds when the server never announced a length.
  static size_t receive(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string& body = t->request->body_;
    if (body.size() + n > t->maxBytes) {
      t->tooLarge = true;
      return 0;  // curl ends the transfer with a write error
    }
    body.append(data, n);
    return n;
  }
};

bool isWebAddress(const std::string& url) {
  auto starts = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

WebClient& WebClient::global() {
  static WebClient client;
  return client;
}

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {}
WebClient::~WebClient() = default;

std::shared_ptr<WebRequest> WebClient::getText(const std::string& url, const std::vector<std::string>& headers,
                                               const WebLimits& limits) {
  return start(url, headers, limits, false);
}

std::shared_ptr<WebRequest> WebClient::getPicture(const std::string& url, const WebLimits& limits) {
  return start(url, {}, limits, true);
}

std::shared_ptr<WebRequest> WebClient::start(const std::string& url, const std::vector<std::string>& headers,
                                             const WebLimits& limits, bool picture) {
  auto request = std::make_shared<WebRequest>();
  request->url_ = url;
  request->pictureWanted_ = picture;
  request->maxPictureSide_ = limits.maxPictureSide;
  // Gives back a request that is already finished, so callers handle a refused start just like a
  // download that failed later, and never get null.
  auto fail = [&](const std::string& why) {
    request->done_ = true;
    request->error_ = why;
    Log::info("WEB", "not fetched " + shown(url) + ": " + why);
    return request;
  };
  if (!isWebAddress(url)) return fail("only http and https addresses are fetched");
  if (!impl_->multi) return fail("no web client");

  auto t = std::make_unique<Impl::Transfer>();
  // This is the client's own reference; poll() takes a count of 1 to mean that nobody outside
  // holds the request.
  t->request = request;
  t->maxBytes = limits.maxBytes;
  t->easy = curl_easy_init();
  if (!t->easy) return fail("curl can't start a transfer");
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  // The line above governs the first address only; this one stops a redirect from leading to
  // another scheme.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(limits.maxRedirects));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  // Lets curl fail early when the announced length is already over the limit, before the body is
  // collected.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
  curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);  // an HTTP error status is a failed request
  // Keeps curl from using signals for its timeouts, which would act on the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::receive);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  for (const std::string& h : headers) t->headers = curl_slist_append(t->headers, h.c_str());
  if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
    // Transfer has no destructor of its own, so the curl handle and headers must be released by
    // hand before `t` goes out of scope.
    impl_->release(*t);
    return fail("curl refused the transfer");
  }
  // Counted only once curl has accepted the transfer, so refused addresses don't show up in
  // requestsMade().
  ++requestsMade_;
  impl_->transfers.push_back(std::move(t));
  return request;
}

// Works in three steps: drop abandoned requests, let curl move the rest on, then settle those that
// ended. A finished request leaves the list in the same call, so active() counts only unfinished
// ones.
void WebClient::poll() {
  if (!impl_->multi || impl_->transfers.empty()) return;
  // A request nobody waits for any more (its routine ended with its object) is dropped.
  for (auto& t : impl_->transfers)
    if (t->request.use_count() == 1) {
      impl_->release(*t);
      t->request->done_ = true;
      t->request->error_ = "cancelled";
    }
  std::erase_if(impl_->transfers, [](const auto& t) { return t->easy == nullptr; });

  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto found = std::find_if(impl_->transfers.begin(), impl_->transfers.end(),
                              [&](const auto& t) { return t->easy == msg->easy_handle; });
    if (found == impl_->transfers.end()) continue;
    Impl::Transfer& t = **found;
    WebRequest& r = *t.request;
    // Copied out now because `msg` is no longer valid once release() removes the handle; that is
    // why release() comes last.
    CURLcode code = msg->data.result;
    // Filled in for failures too, so a 404 can be read from status(); it stays 0 if no response
    // came.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status_);
    // Must come before the general error branch, since a body cut off by receive() also arrives
    // there as a failed code.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      r.error_ = "larger than " + std::to_string(t.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
      // The buffer stays empty when curl has no detail to give; the general text for the code is
      // used then.
      r.error_ = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
    } else if (r.pictureWanted_) {
      std::string why;
      if (!decodePng(r.body_, r.maxPictureSide_, r.picture_, why)) r.error_ = why;
      r.body_.clear();
      // clear() alone would keep the capacity; the PNG bytes aren't needed once the decoding was
      // tried.
      r.body_.shrink_to_fit();
    }
    if (!r.error_.empty()) {
      // Drops the part of a text that arrived before the failure, so text() never shows half a
      // body.
      r.body_.clear();
      Log::info("WEB", "download of " + shown(r.url_) + " failed: " + r.error_);
    }
    r.done_ = true;
    impl_->release(t);
  }
  std::erase_if(impl_->transfers, [](const auto& t) { return t->easy == nullptr; });
}

size_t WebClient::active() const { return impl_->transfers.size(); }

// Holders of a cancelled request see it done with an error, so waiting routines resume. Requests
// that finished earlier are no longer in the list and keep their results.
void WebClient::cancelAll() {
  for (auto& t : impl_->transfers) {
    impl_->release(*t);
    t->request->done_ = true;
    t->request->error_ = "cancelled";
  }
  impl_->transfers.clear();
}
