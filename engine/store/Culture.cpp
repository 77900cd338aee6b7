/*
 * Writes and reads date-and-time text by walking one pattern string per culture. Format and
 * ParseAs split the pattern with the same TokenAt, so a field or separator has one meaning in both
 * directions. The selected culture is a pointer shared by Format and the one-argument TryParse;
 * the other TryParse looks its culture up by name and leaves the selection unchanged.
 */
#include "engine/store/Culture.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::Culture {
namespace {
struct Info {
  std::string_view name;
  std::string_view pattern;
};
constexpr Info kCultures[] = {
    {"invariant", "MM/dd/yyyy HH:mm:ss"},
    {"en-US", "M/d/yyyy h:mm:ss tt"},
    {"de-DE", "dd.MM.yyyy HH:mm:ss"},
};
// Points into the constant table and is never null, so the functions below use it unchecked.
const Info* current = &kCultures[0];

// Pattern fields, longest first so "MM" wins over "M".
constexpr std::string_view kTokens[] = {"yyyy", "MM", "M", "dd", "d", "HH", "h", "mm", "ss", "tt"};

std::string_view TokenAt(std::string_view pattern, size_t i) {
  // Returns the first field that matches at i, or an empty view when the character there is a
  // literal such as "/" or ":".
  for (auto token : kTokens)
    if (pattern.substr(i, token.size()) == token) return token;
  return {};
}

std::string Padded(int value, size_t width) {
  std::string s = std::to_string(value);
  // The width is a minimum: a longer number is kept whole, not cut.
  return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}

// Reads minDigits..maxDigits digits at text[pos]; false when there are fewer than minDigits.
bool ReadNumber(std::string_view text, size_t& pos, size_t minDigits, size_t maxDigits, int& out) {
  // Takes digits greedily up to maxDigits and leaves pos after them. The callers ask for at most
  // four digits, so out cannot overflow.
  size_t start = pos;
  out = 0;
  while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
    out = out * 10 + (text[pos++] - '0');
  return pos - start >= minDigits;
}
}  // namespace

bool SetCurrent(std::string_view name) {
  if (name.empty()) name = "invariant";
  for (const auto& culture : kCultures)
    if (culture.name == name) {
      current = &culture;
      return true;
    }
  Log::Warning("Unknown culture '" + std::string(name) + "': using the invariant culture");
  current = &kCultures[0];
  return false;
}

std::string_view Current() { return current->name; }

std::string Format(const DateTime& t) {
  std::string out;
  std::string_view pattern = current->pattern;
  // Under en-US, 15:04:05 on 7 March 2024 becomes "3/7/2024 3:04:05 PM".
  for (size_t i = 0; i < pattern.size();) {
    std::string_view token = TokenAt(pattern, i);
    if (token.empty()) {
      out += pattern[i++];
      continue;
    }
    i += token.size();
    if (token == "yyyy") out += Padded(t.year, 4);
    else if (token == "MM") out += Padded(t.month, 2);
    else if (token == "M") out += std::to_string(t.month);
    else if (token == "dd") out += Padded(t.day, 2);
    else if (token == "d") out += std::to_string(t.day);
    else if (token == "HH") out += Padded(t.hour, 2);
    else if (token == "h") out += std::to_string(t.hour % 12 == 0 ? 12 : t.hour % 12);
    else if (token == "mm") out += Padded(t.minute, 2);
    else if (token == "ss") out += Padded(t.second, 2);
    else if (token == "tt") out += t.hour < 12 ? "AM" : "PM";
  }
  return out;
}

// Walks pattern and text together, each with its own position, because a field like "M" may take
// one or two digits. Any mismatch ends the parse with nullopt.
static std::optional<DateTime> ParseAs(std::string_view pattern, std::string_view text) {
  DateTime t;
  int hour12 = -1;  // set by "h", resolved with "tt"
  int pm = -1;
  size_t pos = 0;
  for (size_t i = 0; i < pattern.size();) {
    std::string_view token = TokenAt(pattern, i);
    if (token.empty()) {
      if (pos >= text.size() || text[pos] != pattern[i]) return std::nullopt;
      ++pos;
      ++i;
      continue;
    }
    i += token.size();
    bool ok = true;
    if (token == "yyyy") ok = ReadNumber(text, pos, 4, 4, t.year);
    else if (token == "MM") ok = ReadNumber(text, pos, 2, 2, t.month);
    else if (token == "M") ok = ReadNumber(text, pos, 1, 2, t.month);
    else if (token == "dd") ok = ReadNumber(text, pos, 2, 2, t.day);
    else if (token == "d") ok = ReadNumber(text, pos, 1, 2, t.day);
    else if (token == "HH") ok = ReadNumber(text, pos, 2, 2, t.hour);
    else if (token == "h") ok = ReadNumber(text, pos, 1, 2, hour12) && hour12 >= 1 && hour12 <= 12;
    else if (token == "mm") ok = ReadNumber(text, pos, 2, 2, t.minute);
    else if (token == "ss") ok = ReadNumber(text, pos, 2, 2, t.second);
    else if (token == "tt") {
      // pos never exceeds the text's length here, so substr cannot throw; text that ends early
      // gives a short marker, which fails the test.
      std::string_view marker = text.substr(pos, 2);
      ok = marker == "AM" || marker == "PM";
      pm = marker == "PM";
      pos += 2;
    }
    if (!ok) return std::nullopt;
  }
  // The pattern is used up; leftover text means it was not this format.
  if (pos != text.size()) return std::nullopt;
  // Resolved last because "tt" comes after "h" in the pattern. The remainder turns 12 into 0
  // first: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
  if (hour12 >= 0) t.hour = hour12 % 12 + (pm == 1 ? 12 : 0);
  // Digit counts alone let through dates such as 30 February, which are refused here.
  if (!t.IsValid()) return std::nullopt;
  return t;
}

std::optional<DateTime> TryParse(std::string_view text) { return ParseAs(current->pattern, text); }

std::optional<DateTime> TryParse(std::string_view text, std::string_view culture) {
  for (const auto& c : kCultures)
    if (c.name == culture) return ParseAs(c.pattern, text);
  return std::nullopt;
}

std::vector<std::string_view> Names() {
  std::vector<std::string_view> names;
  for (const auto& c : kCultures) names.push_back(c.name);
  return names;
}

}  // namespace engine::Culture
