// What the two web client backends share: which addresses are fetched at all.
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
