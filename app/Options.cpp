#include "app/Options.h"

#include <charconv>

namespace app {

namespace {
bool ToInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* Usage() {
  return "usage: dessert [--headless] [--frames N] [--seed S] [--data-dir D] [--script F] [--lang L]\n"
         "               [--screenshot FILE] [--scene NAME] [--ads=none|instant] [--offline]\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i], value;
    bool inlineValue = false;
    if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = a.substr(eq + 1);
      a = a.substr(0, eq);
      inlineValue = true;
    }
    auto next = [&](std::string& out) {
      if (inlineValue) {
        out = value;
        return true;
      }
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    long long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames" || a == "--seed") {
      std::string v;
      if (!next(v)) return std::nullopt;
      if (!ToInt(v, n) || n < 0 || n > 100000000) {
        error = a + " takes a whole number, not '" + v + "'";
        return std::nullopt;
      }
      if (a == "--frames")
        o.frames = static_cast<int>(n);
      else
        o.seed = static_cast<unsigned>(n);
    } else if (a == "--data-dir") {
      if (!next(o.dataDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!next(o.script)) return std::nullopt;
    } else if (a == "--lang") {
      if (!next(o.lang)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!next(o.screenshot)) return std::nullopt;
    } else if (a == "--scene") {
      if (!next(o.scene)) return std::nullopt;
    } else if (a == "--ads") {
      if (!next(o.ads)) return std::nullopt;
      if (o.ads != "none" && o.ads != "instant") {
        error = "--ads takes none or instant";
        return std::nullopt;
      }
    } else {
      error = "unknown argument '" + args[i] + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
