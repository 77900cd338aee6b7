// The game's own program run as a player types its command line, for the tests of what it prints
// and leaves behind.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace autoplay::testing {

struct Ran {
  int exit = -1;
  std::string out;  // stdout; stderr goes to a file beside it
};

// Runs a shell command line with the game's binary as "dessert".
inline Ran RunGame(const std::string& environment, const std::string& arguments, const std::filesystem::path& errors) {
  std::string command = environment + " " + DESSERT_BINARY + " " + arguments + " 2>'" + errors.string() + "'";
  Ran ran;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return ran;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) ran.out.append(buffer, n);
  int status = ::pclose(pipe);
  ran.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

}  // namespace autoplay::testing
