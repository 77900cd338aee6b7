// The game's own program in a child process (fork and exec of an argument vector, no shell),
// its stdout and stderr read line by line while it runs, so a test can end it at a moment it
// picks from what the game has printed so far.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern "C" char** environ;

namespace autoplay::testing {

class GameProcess {
 public:
  GameProcess() = default;
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  ~GameProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    if (out_ >= 0) ::close(out_);
  }

  // DESSERT_BINARY with the arguments; `environment` ("NAME=value") is set in the child on top of
  // the test's own. False when the child could not be made.
  bool Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    std::vector<std::string> args = {DESSERT_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The test's environment with the given names replaced, built before the fork.
    std::vector<std::string> env = environment;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      bool replaced = false;
      for (const std::string& given : environment)
        replaced = replaced || entry.compare(0, given.find('=') + 1, given, 0, given.find('=') + 1) == 0;
      if (!replaced) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) {
      ::close(pipeEnds[0]);
      ::close(pipeEnds[1]);
      return false;
    }
    if (pid_ == 0) {
      // Only async-signal-safe calls from here to exec.
      ::dup2(pipeEnds[1], STDOUT_FILENO);
      ::dup2(pipeEnds[1], STDERR_FILENO);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(pipeEnds[1]);
    out_ = pipeEnds[0];
    return true;
  }

  // The next whole line the game printed (stdout and stderr as they came), without its newline;
  // none once it has closed them (it ended) or after `timeoutSeconds` of silence.
  std::optional<std::string> NextLine(int timeoutSeconds = 600) {
    for (;;) {
      if (size_t end = buffer_.find('\n'); end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      if (out_ < 0) break;
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, timeoutSeconds * 1000) <= 0) break;
      char chunk[4096];
      ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) {
        ::close(out_);
        out_ = -1;
        continue;
      }
      buffer_.append(chunk, static_cast<size_t>(n));
    }
    if (buffer_.empty()) return std::nullopt;
    std::string rest;
    rest.swap(buffer_);
    return rest;
  }

  void Kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
  }

  // Waits for the child to end: its exit code, or minus the signal that ended it.
  int Wait() {
    if (pid_ <= 0) return status_;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
    return status_;
  }

  // Reads to the end and waits: every line it printed.
  std::vector<std::string> Finish() {
    std::vector<std::string> lines;
    while (std::optional<std::string> line = NextLine()) lines.push_back(*line);
    Wait();
    return lines;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int status_ = -1;
  std::string buffer_;
};

}  // namespace autoplay::testing
