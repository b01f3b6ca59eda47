/*
 * Answers HTTP requests from threads of its own while the test runs, and makes PNG bytes to serve.
 * One thread accepts connections and hands each to a new thread, which reads the request head,
 * records it under its path, looks up the route, replies and closes. The mutex guards the routes
 * and the recorded requests, which the test and these threads share. Socket waits are short polls,
 * so each thread soon sees the stopping flag and the destructor can join it.
 */
#include "tests/support/http_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/backend.hpp"
#include "engine/pixmap.hpp"

namespace {
constexpr int kPollMs = 20;

// Sends all of `data` unless the server stops or the client goes away.
bool sendAll(int fd, const char* data, size_t n, const std::atomic<bool>& stopping) {
  // One send may take only part of the data, so the loop moves on by what was sent; a poll that
  // times out just leads to another look at the stopping flag.
  while (n > 0 && !stopping) {
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, kPollMs) <= 0) continue;
    // MSG_NOSIGNAL makes a send to a client that has gone return an error; otherwise SIGPIPE would
    // by default end the whole test process.
    ssize_t sent = send(fd, data, n, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    n -= size_t(sent);
  }
  return n == 0;
}

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}
}  // namespace

TestHttpServer::TestHttpServer() {
  listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below, so servers in
  // parallel tests don't collide.
  addr.sin_port = 0;
  bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  listen(listenFd_, 16);
  socklen_t len = sizeof addr;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
  stopping_ = true;
  // The acceptor goes first: once it has ended, nothing adds to the connection list while it is
  // walked. The mutex is not held here, since a connection thread may still need it to finish.
  acceptor_.join();
  for (auto& t : connections_) t.join();
  close(listenFd_);
}

void TestHttpServer::route(const std::string& path, Route r) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(r);
}

std::string TestHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> TestHttpServer::requestsFor(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto found = requests_.find(path);
  return found == requests_.end() ? std::vector<std::string>{} : found->second;
}

int TestHttpServer::requestCount() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& [path, heads] : requests_) n += int(heads.size());
  return n;
}

void TestHttpServer::acceptLoop() {
  while (!stopping_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (poll(&p, 1, kPollMs) <= 0) continue;
    int fd = accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, fd] { serve(fd); });
  }
}

void TestHttpServer::serve(int fd) {
  std::string head;
  char buffer[4096];
  // The head may come in pieces. Searching all of it each time also finds a blank line split
  // between two reads.
  while (!stopping_ && head.find("\r\n\r\n") == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kPollMs) <= 0) continue;
    ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    head.append(buffer, size_t(got));
  }
  std::string path;
  {
    std::istringstream line(head);
    std::string method;
    // "GET /a.png HTTP/1.1" gives "/a.png". A connection that ends before sending anything leaves
    // the path empty, and is still recorded and counted.
    line >> method >> path;
  }
  Route r;
  bool known = false;
  {
    std::lock_guard lock(mutex_);
    // Recorded before the reply goes out, so a test that has its answer finds the request here,
    // even for a path without a route.
    requests_[path].push_back(head.substr(0, head.find("\r\n\r\n")));
    if (auto found = routes_.find(path); found != routes_.end()) {
      // Copied so that the reply is sent without the lock; a slow route would otherwise hold up
      // other requests.
      r = found->second;
      known = true;
    }
  }
  if (!known) r = Route::text("no such file", 404);

  // Keeps the connection open without a byte of reply until the server is destroyed.
  if (r.behaviour == Behaviour::NeverAnswer) {
    while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  } else {
    std::string reply = "HTTP/1.1 " + std::to_string(r.status) + " " + reason(r.status) + "\r\n";
    reply += "Content-Type: " + r.contentType + "\r\n";
    if (!r.location.empty()) reply += "Location: " + r.location + "\r\n";
    // Without this header the client knows the body's end only by the connection closing.
    if (!r.noLength) reply += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    reply += "Connection: close\r\n\r\n";
    if (sendAll(fd, reply.data(), reply.size(), stopping_)) {
      if (r.behaviour == Behaviour::Trickle) {
        // The pause follows each byte, so 10 bytes at 200 ms take about 2 seconds.
        for (size_t i = 0; i < r.body.size() && !stopping_; ++i) {
          if (!sendAll(fd, &r.body[i], 1, stopping_)) break;
          std::this_thread::sleep_for(std::chrono::milliseconds(r.trickleMs));
        }
      } else {
        sendAll(fd, r.body.data(), r.body.size(), stopping_);
      }
    }
  }
  shutdown(fd, SHUT_RDWR);
  close(fd);
}

std::string pngBytesOf(const Pixmap& picture) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running side by side from writing the same file.
  fs::path file = fs::temp_directory_path() / ("blockstrip-test-" + std::to_string(getpid()) + "-" +
                                               std::to_string(picture.w) + "x" + std::to_string(picture.h) + ".png");
  savePng(picture, file.string());
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(file);
  return bytes;
}

std::string pngBytes(int w, int h, unsigned color) { return pngBytesOf(Pixmap(w, h, color)); }
