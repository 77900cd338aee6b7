/*
 * Checks an address or folder, records it as asked for, and then hands it to xdg-open in a child
 * process. Open and OpenFolder share that path: a refused request is logged and leaves the
 * counters alone, and a headless run stops after recording and logging. Children are not waited
 * for at once; their pids are kept and collected when the next opener starts.
 */
#include "engine/services/WebPage.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/DataPaths.h"

extern char** environ;

namespace engine::services::WebPage {
namespace {
namespace fs = std::filesystem;

int opened = 0;
std::string last;
int foldersOpenedCount = 0;
fs::path lastFolderOpened;
std::vector<pid_t> openers;  // started and not yet reaped

void ReapFinishedOpeners() {
  // With WNOHANG, waitpid returns 0 while the child is still running, which keeps its pid listed.
  // The child's own pid (just reaped) or -1 (an error) removes it.
  std::erase_if(openers, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool HasControlCharacters(const std::string& s) {
  // Unsigned, so that UTF-8 bytes above 0x7f do not turn negative and pass for control characters.
  for (unsigned char c : s)
    if (c < ' ' || c == 0x7f) return true;
  return false;
}

// Starts the desktop opener on one argument; what it opens is its business, not ours.
bool StartOpener(const std::string& argument, const std::string& what) {
  // An exited child stays a zombie until it is waited for; collecting here keeps them from piling
  // up without blocking the game.
  ReapFinishedOpeners();
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(argument.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself. Zero means the opener was started, not that it
  // managed to open anything.
  if (int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ); err != 0) {
    Log::Error(what + ": could not start xdg-open for " + argument);
    return false;
  }
  openers.push_back(pid);
  Log::Info(what + ": opening " + argument);
  return true;
}

// Both made absolute and free of ".." and links, so a prefix test means "inside".
bool Inside(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  // Compares whole path components, so "/a/data2" is not inside "/a/data" although the text starts
  // the same. A path that runs out first is a parent of the folder and fails; equal paths pass.
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
    if (p == path.end() || *p != *f) return false;
  return true;
}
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
  return StartOpener(url, "web page");
}

bool IsOpenableFolder(const fs::path& folder) {
  std::error_code ec;
  if (folder.empty() || HasControlCharacters(folder.string())) return false;
  // The folder itself must not be a link: a link inside the player's folder may point anywhere.
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return false;
  fs::path real = fs::canonical(folder, ec);
  if (ec) return false;
  // The data folder is resolved too, since it may itself be reached through a link; comparing a
  // resolved path with an unresolved one would refuse valid folders.
  fs::path home = fs::canonical(DataPaths::persistentDataPath(), ec);
  if (ec) return false;
  return Inside(real, home);
}

bool OpenFolder(const fs::path& folder) {
  if (!IsOpenableFolder(folder)) {
    const std::string shown =
        HasControlCharacters(folder.string()) ? "a path with control characters" : folder.string();
    Log::Error("folder: refusing to open '" + shown + "' (not a folder inside the player's data folder)");
    return false;
  }
  std::error_code ec;
  fs::path real = fs::canonical(folder, ec);
  ++foldersOpenedCount;
  lastFolderOpened = real;
  if (Application::isHeadless()) {
    Log::Info("folder: " + real.string());
    return true;
  }
  // A path starting with "-" would read as an option; an absolute one never does.
  return StartOpener(real.string(), "folder");
}

int pagesOpened() { return opened; }
const std::string& lastPage() { return last; }
int foldersOpened() { return foldersOpenedCount; }
const fs::path& lastFolder() { return lastFolderOpened; }
void ResetForTests() {
  // The openers list is left alone: a pid dropped from it would never be reaped.
  opened = 0;
  last.clear();
  foldersOpenedCount = 0;
  lastFolderOpened.clear();
}

}  // namespace engine::services::WebPage
