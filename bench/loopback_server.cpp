/*
 * Serves fixed bodies over loopback HTTP or HTTPS, and makes the PNG bytes of a synthetic picture.
 * The constructor binds a port and starts an accepting thread, which hands each connection to a
 * thread of its own; that thread reads one request head, looks its path up, replies and closes. A
 * pipe carries the stop signal, so destruction can wake the acceptor out of its wait. The body map
 * is read from those threads without a lock, so it has to be filled before requests arrive.
 */
#include "bench/loopback_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/backend.hpp"
#include "engine/pixmap.hpp"

namespace bench_support {

// A server context with a fresh P-256 key and a certificate for 127.0.0.1 signed by itself.
struct LoopbackServer::Tls {
  SSL_CTX* context = nullptr;
  Tls() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name and the key signs its own certificate, so no outside
    // authority vouches for it. It is valid for 3600 seconds from now.
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
    context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context, certificate);
    SSL_CTX_use_PrivateKey(context, key);
    // The context holds its own references to both, so these frees drop only the local ones.
    X509_free(certificate);
    EVP_PKEY_free(key);
  }
  ~Tls() { SSL_CTX_free(context); }
};

LoopbackServer::LoopbackServer(Kind kind) : kind_(kind) {
  if (kind == Kind::Https) tls_ = std::make_unique<Tls>();
  if (pipe(stopPipe_) != 0) return;
  listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port was left at 0, so the system picks a free one at bind; getsockname then reads back
  // which, for url() to use.
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listenFd_, 16) != 0 ||
      getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(listenFd_);
    listenFd_ = -1;
    return;
  }
  port_ = ntohs(address.sin_port);
  // Started last, since the thread reads the listening socket, the pipe and the TLS context.
  acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
  if (stopPipe_[1] >= 0 && write(stopPipe_[1], "x", 1) < 0) {
  }
  // The acceptor is joined first: it alone adds to connections_, so the list can't grow while it
  // is walked. The descriptors and the TLS context outlive every thread using them.
  if (acceptor_.joinable()) acceptor_.join();
  for (std::thread& t : connections_) t.join();
  if (listenFd_ >= 0) close(listenFd_);
  for (int fd : stopPipe_)
    if (fd >= 0) close(fd);
}

std::string LoopbackServer::url(const std::string& path) const {
  return std::string(kind_ == Kind::Https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::acceptLoop() {
  for (;;) {
    pollfd watched[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (poll(watched, 2, -1) < 0) continue;
    // Checked before accepting, so a stop wins over a client waiting at the same moment.
    if (watched[1].revents) return;
    int fd = accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    // A client that goes quiet never holds a connection's thread for long.
    timeval limit{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    connections_.emplace_back([this, fd] { answer(fd); });
  }
}

void LoopbackServer::answer(int fd) {
  SSL* ssl = nullptr;
  if (tls_) {
    ssl = SSL_new(tls_->context);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) != 1) {  // the client refused the certificate
      SSL_free(ssl);
      ERR_clear_error();
      close(fd);
      return;
    }
  }
  auto receive = [&](char* buffer, int size) { return ssl ? SSL_read(ssl, buffer, size) : int(recv(fd, buffer, size_t(size), 0)); };
  auto sendAll = [&](const std::string& data) {
    // A send may take only part of a chunk, so the offset advances by what was really sent.
    for (size_t at = 0; at < data.size();) {
      int chunk = int(std::min<size_t>(data.size() - at, 1 << 16));
      int sent = ssl ? SSL_write(ssl, data.data() + at, chunk) : int(send(fd, data.data() + at, size_t(chunk), MSG_NOSIGNAL));
      if (sent <= 0) return;
      at += size_t(sent);
    }
  };
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    int n = receive(buffer, sizeof buffer);
    if (n <= 0) break;
    head.append(buffer, size_t(n));
  }
  // For "GET /a HTTP/1.1" the first space is at 3, so the path starts at 4 and runs to the space
  // at 6: "/a". With no space, npos + 1 wraps to 0 and the path stays empty.
  size_t pathAt = head.find(' ') + 1;
  std::string path = pathAt > 0 ? head.substr(pathAt, head.find(' ', pathAt) - pathAt) : "";
  auto found = bodies_.find(path);
  std::string body = found == bodies_.end() ? "" : found->second;
  std::string status = found == bodies_.end() ? "404 Not Found" : "200 OK";
  sendAll("HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n");
  sendAll(body);
  if (ssl) {
    SSL_shutdown(ssl);
    SSL_free(ssl);
  }
  close(fd);
}

std::string promotionPicturePng(int side) {
  Pixmap p(side, side);
  // A fixed seed gives the same picture on every run.
  uint32_t seed = 12345;
  std::vector<uint32_t> noise(4096);
  for (uint32_t& n : noise) n = (seed = seed * 1103515245u + 12345u) >> 27;  // 0..31
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Each 4 x 4 block shares one noise value: x = 8, y = 4 gives 2 + 1 * 7, entry 9.
      uint32_t n = noise[size_t((x / 4 + (y / 4) * 7) % 4096)];
      p.set(x, y, rgba(uint8_t(x * 255 / side + n), uint8_t(y * 255 / side + n), uint8_t(128 + n * 3)));
    }
  namespace fs = std::filesystem;
  // The process id and side in the name keep concurrent runs from overwriting each other's file.
  fs::path file = fs::temp_directory_path() / ("blockstrip-bench-" + std::to_string(getpid()) + "-" + std::to_string(side) + ".png");
  savePng(p, file.string());
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(file);
  return bytes;
}

}  // namespace bench_support
