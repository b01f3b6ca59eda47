#pragma once
// The scene dump read back in tests, with the JSON library that writes it.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

/// Objects keep their members in file order, as the dump writes them.
using Json = nlohmann::ordered_json;

/// `text` as JSON; a test failure naming `what` (with the library's message) and a null value when it
/// is not JSON.
inline Json parseJson(const std::string& text, const std::string& what = "the dump") {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    ADD_FAILURE() << what << " is not JSON: " << e.what();
    return Json();
  }
}
