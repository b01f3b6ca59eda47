#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/pixmap.hpp"
#include "engine/routine.hpp"

/// How far one download may go before it ends as a failure.
struct WebLimits {
  long connectTimeoutMs = 5000;
  /// The whole transfer, redirects included: a slow or hanging server ends here.
  long totalTimeoutMs = 15000;
  /// Bytes of the body; a longer one is cut off and fails.
  size_t maxBytes = 64 * 1024;
  int maxRedirects = 4;
  /// Pictures: the largest width and height accepted, checked before decoding.
  int maxPictureSide = 2048;
  /// Pictures: above 0, a larger picture is scaled down to fit this many pixels a side as it is
  /// decoded (`fitWithin`), before it reaches the game; 0 keeps its own size.
  int fitPictureSide = 0;
};

/// One GET under way or finished. Shared by the client and whoever waits for it; dropping the last
/// outside reference cancels the transfer at the next poll.
class WebRequest {
public:
  bool done() const { return done_; }
  /// Empty on success; otherwise why it failed (network, HTTP status, size, decoding).
  const std::string& error() const { return error_; }
  bool ok() const { return done_ && error_.empty(); }
  /// The body of a finished text request.
  const std::string& text() const { return body_; }
  /// The decoded picture of a finished picture request.
  const Pixmap& picture() const { return picture_; }
  long status() const { return status_; }
  const std::string& url() const { return url_; }

  /// `co_await request` in a timed routine resumes on the first frame after it finished.
  auto operator co_await() const {
    return waitUntil([this] { return done_; });
  }

private:
  friend class WebClient;
  std::string url_;
  bool pictureWanted_ = false;
  bool done_ = false;
  std::string error_;
  std::string body_;
  Pixmap picture_;
  long status_ = 0;
  int maxPictureSide_ = 0;
};

/// HTTP GETs for the game. The game loop polls the client once a frame, and a finished request is
/// handed over there; nothing on the game's thread ever waits on the network, sets up a connection or
/// decodes a picture (the desktop's client does all of it on a thread of its own). Only http and https
/// are fetched, redirects included. Pictures are PNG only.
class WebClient {
public:
  static WebClient& global();
  WebClient();
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  /// Starts fetching a text. `headers` are whole lines ("User-Agent: ..."), added to the request.
  std::shared_ptr<WebRequest> getText(const std::string& url, const std::vector<std::string>& headers = {},
                                      const WebLimits& limits = {});
  /// Starts fetching a PNG picture and decodes it when it has arrived.
  std::shared_ptr<WebRequest> getPicture(const std::string& url, const WebLimits& limits = {});

  /// Finishes the requests whose transfers ended, and drops those nobody waits for (the game loop,
  /// each frame). Never blocks.
  void poll();
  /// Transfers under way.
  size_t active() const;
  /// Requests made since the process began (checks that the desktop asks for nothing).
  long requestsMade() const { return requestsMade_; }
  /// Ends every transfer as failed (a scene that goes away, the end of a test).
  void cancelAll();

private:
  struct Impl;
  std::shared_ptr<WebRequest> start(const std::string& url, const std::vector<std::string>& headers,
                                    const WebLimits& limits, bool picture);
  /// The backend's part of `start`: sends the request, whose address is a web address. Returns why the
  /// transfer could not start, or "" once it is on its way.
  std::string send(const std::shared_ptr<WebRequest>& request, const std::vector<std::string>& headers,
                   const WebLimits& limits);
  std::unique_ptr<Impl> impl_;
  long requestsMade_ = 0;
};

/// Whether `url` is an http or https address (any letter case in the scheme), the only kinds fetched.
bool isWebAddress(const std::string& url);
/// Where the log names a download: the address without its query, which may carry anything.
std::string shownAddress(const std::string& url);

/// Decodes PNG bytes whose width and height are both at most `maxSide`. The size is read from the
/// header before any decoding, so a huge picture costs nothing. False with the reason in `error`.
/// May run on any thread; one that is not the game's calls `endDecodingThread` before it ends.
bool decodePng(const std::string& bytes, int maxSide, Pixmap& out, std::string& error);
/// Frees what the decoder keeps for the calling thread (its error texts).
void endDecodingThread();
