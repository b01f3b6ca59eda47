// The web client over libcurl. One worker thread of the client's own runs every transfer with curl's
// multi interface and decodes the pictures, so that neither setting up a connection (resolving, the
// TLS handshake with its loading of the certificate authorities) nor decoding ever happens inside a
// frame; `poll()` on the game's thread only hands over what the worker finished. The game's objects
// (the requests, the log) are touched on the game's thread only; the two sides meet in `Exchange`.
#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/log.hpp"
#include "engine/picture_fit.hpp"
#include "engine/web.hpp"

namespace {
constexpr const char* kAllowedProtocols = "http,https";
// How long the worker waits at most when nothing happens and nothing wakes it (curl's own time-outs
// end a wait sooner).
constexpr int kIdleWaitMs = 1000;

// One GET as the worker gets it: a copy, never shared with the game.
struct Order {
  uint64_t id = 0;
  std::string url;
  std::vector<std::string> headers;
  WebLimits limits;
  bool picture = false;
};

// What the worker hands back for an order.
struct Outcome {
  uint64_t id = 0;
  long status = 0;
  std::string error;  // empty on success
  std::string body;   // a text request's body
  Pixmap picture;     // a picture request's picture
};

// Everything the two threads share, under `mutex`.
struct Exchange {
  std::mutex mutex;
  std::vector<Order> orders;
  std::vector<uint64_t> cancelled;
  std::vector<Outcome> outcomes;
  bool stopping = false;
  bool closed = false;     // no worker could start, or curl could not: nothing more is fetched
  CURLM* multi = nullptr;  // the worker's, published for wake-ups once it runs

  // Call with `mutex` held: a worker waiting in curl_multi_poll returns at once.
  void wake() {
    if (multi) curl_multi_wakeup(multi);
  }
};

// The worker's side of one transfer.
struct Transfer {
  Order order;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }

  static size_t receive(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->order.limits.maxBytes) {
      t->tooLarge = true;
      return 0;  // curl ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
  }
};

// Runs on the worker thread: every transfer lives here alone.
class Worker {
public:
  explicit Worker(Exchange& exchange) : exchange_(exchange) {}

  void run() {
    multi_ = curl_multi_init();
    {
      std::lock_guard lock(exchange_.mutex);
      exchange_.multi = multi_;
    }
    while (multi_ && takeOrders()) {
      int running = 0;
      curl_multi_perform(multi_, &running);
      finishEnded();
      curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
    }
    {
      std::lock_guard lock(exchange_.mutex);
      exchange_.multi = nullptr;
      if (!multi_) exchange_.closed = true;
      for (Order& o : exchange_.orders) exchange_.outcomes.push_back({o.id, 0, "no web client", {}, {}});
      exchange_.orders.clear();
    }
    for (auto& t : transfers_) curl_multi_remove_handle(multi_, t->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
    endDecodingThread();
  }

private:
  // New orders start and cancelled ones end; false once the client is going away.
  bool takeOrders() {
    std::vector<Order> orders;
    std::vector<uint64_t> cancelled;
    {
      std::lock_guard lock(exchange_.mutex);
      if (exchange_.stopping) return false;
      orders.swap(exchange_.orders);
      cancelled.swap(exchange_.cancelled);
    }
    for (uint64_t id : cancelled)
      std::erase_if(transfers_, [&](const std::unique_ptr<Transfer>& t) {
        if (t->order.id != id) return false;
        curl_multi_remove_handle(multi_, t->easy);
        return true;
      });
    for (Order& order : orders) start(std::move(order));
    return true;
  }

  void start(Order order) {
    auto t = std::make_unique<Transfer>();
    t->order = std::move(order);
    t->easy = curl_easy_init();
    if (!t->easy) return hand({t->order.id, 0, "curl can't start a transfer", {}, {}});
    const WebLimits& limits = t->order.limits;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->order.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(limits.maxRedirects));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);  // an HTTP error status is a failed request
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::receive);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    for (const std::string& h : t->order.headers) t->headers = curl_slist_append(t->headers, h.c_str());
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) return hand({t->order.id, 0, "curl refused the transfer", {}, {}});
    transfers_.push_back(std::move(t));
  }

  void finishEnded() {
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto found = std::find_if(transfers_.begin(), transfers_.end(),
                                [&](const auto& t) { return t->easy == msg->easy_handle; });
      if (found == transfers_.end()) continue;
      std::unique_ptr<Transfer> t = std::move(*found);
      transfers_.erase(found);
      CURLcode code = msg->data.result;  // read before the handle goes: `msg` belongs to it
      curl_multi_remove_handle(multi_, t->easy);
      hand(outcomeOf(*t, code));
    }
  }

  // The picture is decoded (and fitted) here, on the worker.
  static Outcome outcomeOf(Transfer& t, CURLcode code) {
    Outcome o;
    o.id = t.order.id;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &o.status);
    const WebLimits& limits = t.order.limits;
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      o.error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
      o.error = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
    } else if (t.order.picture) {
      if (decodePng(t.body, limits.maxPictureSide, o.picture, o.error) && limits.fitPictureSide > 0)
        o.picture = fitWithin(std::move(o.picture), limits.fitPictureSide);
    } else {
      o.body = std::move(t.body);
    }
    return o;
  }

  void hand(Outcome outcome) {
    std::lock_guard lock(exchange_.mutex);
    exchange_.outcomes.push_back(std::move(outcome));
  }

  Exchange& exchange_;
  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};
}  // namespace

struct WebClient::Impl {
  Exchange exchange;
  std::thread worker;  // started with the first transfer
  // The game's side: requests under way, by order id.
  std::vector<std::pair<uint64_t, std::shared_ptr<WebRequest>>> waiting;
  uint64_t nextId = 1;

  bool curlStarted = false;

  // curl (and the TLS library under it) is set up and cleaned up on the game's thread, around the
  // worker's life: set up on the worker, the TLS library's clean-up at exit would run before the
  // worker ends and leave its per-thread state behind. It is set up with the first transfer: a game
  // that downloads nothing never holds the TLS library's tables.
  ~Impl() {
    {
      std::lock_guard lock(exchange.mutex);
      exchange.stopping = true;
      exchange.wake();
    }
    if (worker.joinable()) worker.join();
    if (curlStarted) curl_global_cleanup();
  }

  void send(Order order) {
    if (!curlStarted && !exchange.closed) curlStarted = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    startWorker();
    std::lock_guard lock(exchange.mutex);
    if (exchange.closed) {
      exchange.outcomes.push_back({order.id, 0, "no web client", {}, {}});
      return;
    }
    exchange.orders.push_back(std::move(order));
    exchange.wake();
  }

  void startWorker() {
    if (worker.joinable() || exchange.closed) return;  // no worker runs to race with in the second test
    try {
      worker = std::thread([this] { Worker(exchange).run(); });
    } catch (const std::system_error&) {  // no thread to be had: nothing is fetched
      std::lock_guard lock(exchange.mutex);
      exchange.closed = true;
    }
  }

  void cancel(const std::vector<uint64_t>& ids) {
    if (ids.empty()) return;
    std::lock_guard lock(exchange.mutex);
    exchange.cancelled.insert(exchange.cancelled.end(), ids.begin(), ids.end());
    exchange.wake();
  }
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {}
WebClient::~WebClient() = default;

std::string WebClient::send(const std::shared_ptr<WebRequest>& request, const std::vector<std::string>& headers,
                            const WebLimits& limits) {
  uint64_t id = impl_->nextId++;
  impl_->send({id, request->url_, headers, limits, request->pictureWanted_});
  impl_->waiting.emplace_back(id, request);
  return "";
}

void WebClient::poll() {
  if (impl_->waiting.empty()) return;
  // A request nobody waits for any more (its routine ended with its object) is dropped.
  std::vector<uint64_t> dropped;
  std::erase_if(impl_->waiting, [&](auto& w) {
    if (w.second.use_count() > 1) return false;
    w.second->done_ = true;
    w.second->error_ = "cancelled";
    dropped.push_back(w.first);
    return true;
  });
  impl_->cancel(dropped);

  std::vector<Outcome> outcomes;
  {
    std::lock_guard lock(impl_->exchange.mutex);
    outcomes.swap(impl_->exchange.outcomes);
  }
  for (Outcome& o : outcomes) {
    auto found = std::find_if(impl_->waiting.begin(), impl_->waiting.end(), [&](auto& w) { return w.first == o.id; });
    if (found == impl_->waiting.end()) continue;  // cancelled meanwhile
    WebRequest& r = *found->second;
    r.status_ = o.status;
    r.error_ = std::move(o.error);
    if (r.error_.empty()) {
      r.body_ = std::move(o.body);
      r.picture_ = std::move(o.picture);
    } else {
      Log::info("WEB", "download of " + shownAddress(r.url_) + " failed: " + r.error_);
    }
    r.done_ = true;
    impl_->waiting.erase(found);
  }
}

size_t WebClient::active() const { return impl_->waiting.size(); }

void WebClient::cancelAll() {
  std::vector<uint64_t> ids;
  for (auto& [id, request] : impl_->waiting) {
    request->done_ = true;
    request->error_ = "cancelled";
    ids.push_back(id);
  }
  impl_->waiting.clear();
  impl_->cancel(ids);
}
