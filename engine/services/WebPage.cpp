#include "engine/services/WebPage.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine::services::WebPage {
namespace {
int opened = 0;
std::string last;
std::vector<pid_t> openers;  // started and not yet reaped

void ReapFinishedOpeners() {
  std::erase_if(openers, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

bool IsOpenable(const std::string& url) {
  std::string rest;
  if (StartsWith(url, "https://"))
    rest = url.substr(8);
  else if (StartsWith(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest[0] == '/') return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

bool Open(const std::string& url) {
  if (!IsOpenable(url)) {
    Log::Error("web page: refusing to open '" + url + "' (not an http or https address)");
    return false;
  }
  ++opened;
  last = url;
  if (Application::isHeadless()) {
    Log::Info("web page: " + url);
    return true;
  }
  ReapFinishedOpeners();
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ); err != 0) {
    Log::Error("web page: could not start xdg-open for " + url);
    return false;
  }
  openers.push_back(pid);
  Log::Info("web page: opening " + url);
  return true;
}

int pagesOpened() { return opened; }
const std::string& lastPage() { return last; }
void ResetForTests() {
  opened = 0;
  last.clear();
}

}  // namespace engine::services::WebPage
