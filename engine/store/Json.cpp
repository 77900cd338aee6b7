#include "engine/store/Json.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/DataPaths.h"

namespace engine {
namespace {

// nlohmann's messages open with "[json.exception.parse_error.101] "; the rest is the useful part.
std::string_view Reason(std::string_view what) {
  if (!what.empty() && what.front() == '[')
    if (auto end = what.find("] "); end != std::string_view::npos) return what.substr(end + 2);
  return what;
}

// Offset of the first bracket that opens a level deeper than maxDepth, counting only brackets
// outside strings; npos when the text stays within the limit.
size_t FindTooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;  // unbalanced closers are left for the parser to report
    }
  }
  return std::string_view::npos;
}

// "line L, column C" of a byte offset, both counted from 1.
std::string Where(std::string_view text, size_t at) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann names the offending number ("number overflow parsing '1e400'") but not where it is.
std::string NumberPlace(std::string_view text, std::string_view reason) {
  size_t open = reason.find('\'');
  size_t close = open == std::string_view::npos ? open : reason.find('\'', open + 1);
  if (close == std::string_view::npos || close == open + 1) return "";
  size_t at = text.find(reason.substr(open + 1, close - open - 1));
  return at == std::string_view::npos ? "" : " at " + Where(text, at);
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, int maxDepth, std::string_view source) {
  if (size_t at = FindTooDeep(text, maxDepth); at != std::string_view::npos) {
    Log::Error(std::string(source) + ": nested deeper than " + std::to_string(maxDepth) + " levels at " +
               Where(text, at));
    return std::nullopt;
  }
  // Every failure of the parser is an exception: syntax (parse_error) but also a number too
  // large for a double (out_of_range, "1e400"). None may reach the caller.
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    Log::Error(std::string(source) + ": malformed JSON: " + std::string(Reason(e.what())));
  } catch (const nlohmann::json::out_of_range& e) {
    std::string_view reason = Reason(e.what());
    Log::Error(std::string(source) + ": number out of range" + NumberPlace(text, reason) + ": " + std::string(reason));
  } catch (const std::exception& e) {
    Log::Error(std::string(source) + ": unreadable JSON: " + std::string(Reason(e.what())));
  }
  return std::nullopt;
}

std::optional<nlohmann::json> LoadJsonResource(std::string_view name) {
  auto text = DataPaths::ReadTextResource(name);
  if (!text) return std::nullopt;
  return ParseJson(*text, 64, name);
}

namespace detail {
void LogRecordError(std::string_view what, const char* reason) {
  Log::Error(std::string(what) + ": bad record: " + std::string(Reason(reason)));
}
}  // namespace detail

}  // namespace engine
