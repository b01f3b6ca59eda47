#pragma once
// A web server on a loopback port for the download benchmarks: fixed bodies by path, over plain HTTP
// or over TLS with a self-signed certificate made at start (the client refuses it after the handshake,
// which is the part the benchmarks measure).
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace bench_support {

class LoopbackServer {
public:
  enum class Kind { Http, Https };
  explicit LoopbackServer(Kind kind);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  /// Serves `body` at `path` (set every path before the first request).
  void serve(const std::string& path, std::string body) { bodies_[path] = std::move(body); }
  /// "http://127.0.0.1:PORT" + path, or https.
  std::string url(const std::string& path) const;
  bool ok() const { return listenFd_ >= 0; }

private:
  struct Tls;
  void acceptLoop();
  void answer(int fd);

  Kind kind_;
  int listenFd_ = -1;
  int port_ = 0;
  int stopPipe_[2] = {-1, -1};
  std::unique_ptr<Tls> tls_;
  std::map<std::string, std::string> bodies_;
  std::thread acceptor_;
  std::vector<std::thread> connections_;
};

/// PNG bytes of a `side` x `side` picture that compresses about as a promotion picture does (under 2 MB
/// at 2048 x 2048): colour ramps with a coarse noise.
std::string promotionPicturePng(int side);

}  // namespace bench_support
