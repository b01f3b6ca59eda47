#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A small HTTP/1.1 server on a free loopback port for download tests: each path answers as told,
/// including the ways a server goes wrong (never answering, trickling, redirecting in a loop).
class TestHttpServer {
public:
  enum class Behaviour { Answer, NeverAnswer, Trickle };
  struct Route {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::string location;  ///< with a 3xx status: the Location header
    Behaviour behaviour = Behaviour::Answer;
    /// Trickle: one byte of the body each this many milliseconds.
    int trickleMs = 200;
    /// Leave out the Content-Length header (the client can't know the size in advance).
    bool noLength = false;

    static Route text(std::string body, int status = 200) {
      Route r;
      r.status = status;
      r.body = std::move(body);
      return r;
    }
    static Route picture(std::string bytes) {
      Route r = text(std::move(bytes));
      r.contentType = "image/png";
      return r;
    }
    static Route redirect(std::string to) {
      Route r = text("", 302);
      r.location = std::move(to);
      return r;
    }
    static Route hang() {
      Route r;
      r.behaviour = Behaviour::NeverAnswer;
      return r;
    }
    static Route trickle(std::string body, int everyMs) {
      Route r = text(std::move(body));
      r.behaviour = Behaviour::Trickle;
      r.trickleMs = everyMs;
      return r;
    }
    Route withoutLength() const {
      Route r = *this;
      r.noLength = true;
      return r;
    }
  };

  TestHttpServer();
  ~TestHttpServer();

  void route(const std::string& path, Route r);
  /// "http://127.0.0.1:PORT" + path.
  std::string url(const std::string& path) const;
  int port() const { return port_; }

  /// Every request's head (request line and headers) received for `path`, in order.
  std::vector<std::string> requestsFor(const std::string& path) const;
  int requestCount() const;

private:
  void acceptLoop();
  void serve(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::map<std::string, std::vector<std::string>> requests_;
  std::vector<std::thread> connections_;
};

struct Pixmap;
/// A PNG picture of `w` x `h` pixels in one colour (0xAARRGGBB), as bytes.
std::string pngBytes(int w, int h, unsigned color);
/// The picture as PNG bytes.
std::string pngBytesOf(const Pixmap& picture);
