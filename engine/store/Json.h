// JSON read from disk: a parser with a nesting-depth limit checked before nlohmann sees the text
// (it overflows the stack on very deep documents), clear logged errors, and typed records.
#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace engine {

// Parses text; on malformed or too deeply nested input, or a number out of a double's range,
// logs where and why (naming source) and returns nullopt. Never throws.
std::optional<nlohmann::json> ParseJson(std::string_view text, int maxDepth = 64,
                                        std::string_view source = "JSON text");

// Parses the text resource name (see DataPaths::ReadTextResource); nullopt when missing or bad.
std::optional<nlohmann::json> LoadJsonResource(std::string_view name);

namespace detail {
void LogRecordError(std::string_view what, const char* reason);
}

// Converts json to T with T's from_json; a missing field, a wrong type or any other failure
// of the conversion is logged naming what and gives nullopt.
template <class T>
std::optional<T> ReadRecord(const nlohmann::json& json, std::string_view what) {
  try {
    return json.get<T>();
  } catch (const std::exception& e) {
    detail::LogRecordError(what, e.what());
    return std::nullopt;
  }
}

}  // namespace engine
