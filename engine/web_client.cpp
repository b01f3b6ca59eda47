// What the two web client backends (web_curl.cpp, web_fetch.cpp) share: the process's client, its two
// kinds of request, and which addresses are fetched at all.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/log.hpp"
#include "engine/web.hpp"

bool isWebAddress(const std::string& url) {
  auto starts = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

// Without a '?', find gives npos, so the minimum is 200 and a longer address is still cut there.
std::string shownAddress(const std::string& url) { return url.substr(0, std::min(url.find('?'), size_t(200))); }

WebClient& WebClient::global() {
  // Built on the first call, so a process that never asks for the client never creates it.
  static WebClient client;
  return client;
}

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
  // send is reached only for an accepted address; an empty string from it means the transfer is on
  // its way.
  std::string refused = isWebAddress(url) ? send(request, headers, limits) : "only http and https addresses are fetched";
  if (refused.empty()) {
    ++requestsMade_;
  } else {
    // A refusal still returns a request, already done and carrying its reason, so a caller handles
    // it like a failed download. It is not counted in requestsMade_.
    request->done_ = true;
    request->error_ = refused;
    Log::info("WEB", "not fetched " + shownAddress(url) + ": " + refused);
  }
  return request;
}
