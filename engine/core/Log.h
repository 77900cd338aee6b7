// The engine's log: info, warning and error lines to stderr and to any attached sinks.
// Tests attach a sink to assert on what was logged.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Lines below this level are not printed to stderr (sinks still get every line).
void SetPrintLevel(LogLevel level);

using Sink = std::function<void(LogLevel, std::string_view)>;
// Returns an id for RemoveSink. Sinks are called in the order they were added.
int AddSink(Sink sink);
void RemoveSink(int id);
}  // namespace Log

// Collects log lines while alive; handy in tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  // Count of lines of the level (any level when null) that contain the text.
  int Count(std::string_view contains, const LogLevel* level = nullptr) const;
  int Errors() const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  int id_;
};

}  // namespace engine
