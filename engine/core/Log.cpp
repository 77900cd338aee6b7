/*
 * Sends each message to stderr, if its level reaches the print level, and then to every registered
 * sink whatever its level. Sinks are held in one process-wide list and known by increasing ids.
 * LogCapture is such a sink for the length of its own lifetime, storing lines to be counted later.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {
struct SinkEntry {
  int id;
  Log::Sink sink;
};
// A function-local static is built on first use, so sinks can be added during static
// initialisation of other code.
std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}
LogLevel printLevel = LogLevel::Info;
int nextSinkId = 1;
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view message) {
  if (level >= printLevel)
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  // Copy: a sink may remove itself while called.
  auto sinks = Sinks();
  // A sink removed by an earlier one during this loop still gets the current message, because the
  // copy holds it.
  for (auto& s : sinks) s.sink(level, message);
}
void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }
void SetPrintLevel(LogLevel level) { printLevel = level; }
int AddSink(Sink sink) {
  int id = nextSinkId++;
  Sinks().push_back({id, std::move(sink)});
  return id;
}
void RemoveSink(int id) {
  auto& sinks = Sinks();
  for (auto it = sinks.begin(); it != sinks.end(); ++it)
    if (it->id == id) {
      sinks.erase(it);
      return;
    }
}
}  // namespace Log

LogCapture::LogCapture() {
  // The sink keeps this pointer, so the capture must stay at one address until its destructor
  // removes the sink.
  id_ = Log::AddSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }
// A null level counts lines of every level.
int LogCapture::Count(std::string_view contains, const LogLevel* level) const {
  int n = 0;
  for (auto& l : lines_)
    if ((!level || l.level == *level) && l.text.find(contains) != std::string::npos) ++n;
  return n;
}
int LogCapture::Errors() const {
  LogLevel e = LogLevel::Error;
  return Count("", &e);
}

}  // namespace engine
