// What `dessert --autoplay` printed, tallied line by line as it comes: the levels it recorded and
// the coins they paid, and the line that says a level's kind cannot be played yet.
#pragma once
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace autoplay::testing {

struct PrintedRun {
  int levels = 0;                    // level lines: each printed once its end screen had recorded it
  long coins = 0;                    // what those levels paid
  long spent = 0;                    // what the player said it was about to spend
  std::map<std::string, int> kinds;  // levels of each kind ("regular", "ice-cream cone", ...)
  int vip = 0, revenge = 0;
  std::vector<double> seconds;              // each level's simulated seconds
  std::map<std::string, int> carelessWays;  // "stray tap", "double tap", "early press", "lift", "idle"
  int errorsLogged = -1;  // from the summary; -1 without one
  std::string cannotPlay;
  std::vector<std::string> last;  // the latest lines, for messages

  void Read(const std::string& line) {
    // "level 2 of 5: day 1, count 3, regular, picks ...; 3 stars, +137 coins, 52.3 s"
    static const std::regex level(
        R"(^level \d+ of \d+: day \d+, count \d+, ([a-z -]+?)( \(scoop\))?( VIP)?( revenge)?, picks .*; \d+ stars, )"
        R"(([+-]\d+) coins, ([0-9.]+) s(; .*)?$)");
    static const std::regex buying(R"(^autoplay: buying an upgrade for (\d+) coins$)");
    static const std::regex summary(R"(^autoplay: .*; errors logged: (\d+).*$)");
    std::smatch m;
    if (std::regex_match(line, m, level)) {
      ++levels;
      ++kinds[m[1]];
      vip += m[3].matched;
      revenge += m[4].matched;
      coins += std::stol(m[5]);
      seconds.push_back(std::stod(m[6]));
      // What a careless player did: "; tripled, 7 stray taps, 1 double tap"
      static const std::regex careless(R"((\d+) (stray tap|double tap|early press|lift|idle))");
      const std::string tail = m[7];
      for (std::sregex_iterator it(tail.begin(), tail.end(), careless), end; it != end; ++it)
        carelessWays[(*it)[2]] += std::stoi((*it)[1]);
    } else if (std::regex_match(line, m, buying)) {
      spent += std::stol(m[1]);
    } else if (std::regex_match(line, m, summary)) {
      errorsLogged = std::stoi(m[1]);
    }
    if (line.rfind("autoplay cannot play ", 0) == 0) cannotPlay = line;
    last.push_back(line);
    if (last.size() > 40) last.erase(last.begin());
  }
  std::string Tail() const {
    std::string out;
    for (const std::string& l : last) out += l + "\n";
    return out;
  }
};

}  // namespace autoplay::testing
