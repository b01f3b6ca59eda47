#pragma once
// The text layout of the saved game: records separated by "/", fields by "|", whole numbers in
// decimal, positions and scales as short decimal numbers, and sign texts with their separators
// escaped. Pure functions: no scene, no store.
#include <string>
#include <string_view>
#include <vector>

namespace saved_text {

constexpr char kRecordSeparator = '/';
constexpr char kFieldSeparator = '|';
/// The name of an empty slot in a slot text.
constexpr std::string_view kEmptySlot = "null";

/// Appends `value` as a decimal number of at most seven significant digits with a point ("59.2",
/// "-3.2", "16", never "-0" or an exponent below 1e7). Reading it back with `parseNumber` gives a
/// float that appends as the same text again. A value that is not finite appends as "0".
void appendNumber(std::string& out, float value);
std::string number(float value);
/// Appends a whole number in decimal.
void appendWhole(std::string& out, int value);

/// Reads a decimal number (an exponent and surrounding spaces allowed); false when the field holds
/// anything else or the value is not finite.
bool parseNumber(std::string_view field, float& value);
/// Reads a whole number in decimal (surrounding spaces and a leading "+" allowed); false otherwise,
/// and when it does not fit an int.
bool parseWhole(std::string_view field, int& value);

/// The pieces of `text` between separators; an empty text has no pieces.
std::vector<std::string_view> split(std::string_view text, char separator);

/// A sign's text made safe for a record: "%", "/" and "|" become "%25", "%2F" and "%7C"; a text with
/// none of them is unchanged.
std::string escapeField(std::string_view text);
/// The reverse: those three codes (either letter case) become their characters again; any other "%"
/// stays as it is, so a text written before escaping reads back as it was written.
std::string unescapeField(std::string_view field);

}  // namespace saved_text
