// What the two web client backends (web_curl.cpp, web_fetch.cpp) share: the process's client, its two
// kinds of request, and which addresses are fetched at all.
#include <cctype>
#include <string_view>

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

WebClient& WebClient::global() {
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
