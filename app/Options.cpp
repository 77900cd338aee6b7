/*
 * Turns the argument list into an Options value, or into an error text and no value. One pass over
 * the arguments brings "--name value" and "--name=value" to the same chain of branches, and each
 * number is checked against its range as it is read. Rules that tie options to each other wait
 * until the pass is over, so the order of the arguments does not matter to them. The first problem
 * found ends the parse.
 */
#include "app/Options.h"

#include <charconv>

namespace app {

namespace {
// The whole string must be the number: from_chars stops at the first character it cannot use, so
// "12x" fails the end test, and "", "+5" and " 5" fail outright. A value too big for long long
// comes back as an error code.
bool ToInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* Usage() {
  return "usage: dessert [--headless] [--frames N] [--seed S] [--data-dir D] [--script F] [--lang L]\n"
         "               [--screenshot FILE] [--scene NAME] [--ads=none|instant] [--offline] [--autoplay N] [--dev]\n"
         "               [--careless] [--fps N] [--shots DIR]\n"
         "  --autoplay N  the built-in player plays the next N levels by touch alone, a line per level and a\n"
         "                summary; exit 0 when all are played, 1 when one cannot be finished or its kind\n"
         "                cannot be played yet (DESSERT_PLAY_SAVE=D keeps the start store and the script\n"
         "                to replay the run)\n"
         "  --shots DIR   with --frames N, render off-screen and save a picture of every stage of every level\n"
         "                kind and of every screen the run meets into DIR, with a contact sheet per kind\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i], value;
    bool inlineValue = false;
    // Splits at the first '=', so "--script=a=b" gives the value "a=b". Arguments without the
    // leading "--" stay whole.
    if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = a.substr(eq + 1);
      a = a.substr(0, eq);
      inlineValue = true;
    }
    // An inline value wins, even an empty one. Otherwise the following argument is consumed by
    // moving the loop's own i, whatever it looks like: "--script --dev" makes "--dev" the script.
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
    // The chained conditional picks the member to set to true. --help only sets its flag, so a bad
    // argument elsewhere still fails the parse.
    if (a == "--headless" || a == "--offline" || a == "--dev" || a == "--careless" || a == "--help" || a == "-h") {
      // On/off flags: "--headless=no" must not quietly mean yes.
      if (inlineValue) {
        error = a + " takes no value (given '" + value + "')";
        return std::nullopt;
      }
      (a == "--headless"   ? o.headless
       : a == "--offline"  ? o.offline
       : a == "--dev"      ? o.dev
       : a == "--careless" ? o.careless
                           : o.help) = true;
    } else if (a == "--frames" || a == "--seed" || a == "--autoplay" || a == "--fps") {
      std::string v;
      if (!next(v)) return std::nullopt;
      // The lower bound of 0 for --frames keeps -1 free to mean "not given", and 1 for --autoplay
      // does the same for 0. The upper bounds fit an int, so the casts below lose nothing.
      const long long least = a == "--autoplay" ? 1 : a == "--fps" ? kMinFps : 0;
      const long long limit = a == "--frames" ? kMaxFrames
                              : a == "--seed" ? kMaxSeed
                              : a == "--fps"  ? kMaxFps
                                              : kMaxAutoplay;
      if (!ToInt(v, n) || n < least || n > limit) {
        error = a + " takes a whole number from " + std::to_string(least) + " to " + std::to_string(limit) + ", not '" +
                v + "'";
        return std::nullopt;
      }
      if (a == "--frames")
        o.frames = static_cast<int>(n);
      else if (a == "--seed")
        o.seed = static_cast<unsigned>(n);
      else if (a == "--fps")
        o.fps = static_cast<int>(n);
      else
        o.autoplay = static_cast<int>(n);
    } else if (a == "--data-dir") {
      if (!next(o.dataDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!next(o.script)) return std::nullopt;
    } else if (a == "--lang") {
      if (!next(o.lang)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!next(o.screenshot)) return std::nullopt;
    } else if (a == "--shots") {
      if (!next(o.shots)) return std::nullopt;
      // "--shots=" would leave the folder empty, which the checks after the loop read as no
      // --shots at all.
      if (o.shots.empty()) {
        error = "--shots needs a folder";
        return std::nullopt;
      }
    } else if (a == "--scene") {
      if (!next(o.scene)) return std::nullopt;
    } else if (a == "--ads") {
      if (!next(o.ads)) return std::nullopt;
      if (o.ads != "none" && o.ads != "instant") {
        error = "--ads takes none or instant";
        return std::nullopt;
      }
    } else {
      // Quotes the argument as typed, with any "=value" part that was cut from a.
      error = "unknown argument '" + args[i] + "'";
      return std::nullopt;
    }
  }
  if (o.careless && o.autoplay == 0) {
    error = "--careless is a way of playing for --autoplay N";
    return std::nullopt;
  }
  // The built-in player plays the game from its start, by itself.
  if (o.autoplay > 0) {
    // Names only the first conflict, in this order. An empty string counts as not given.
    const char* other = !o.script.empty()       ? "--script"
                        : !o.scene.empty()      ? "--scene"
                        : !o.screenshot.empty() ? "--screenshot"
                        : !o.shots.empty()      ? "--shots"
                                                : nullptr;
    if (other) {
      error = std::string("--autoplay plays the game by itself and cannot take ") + other;
      return std::nullopt;
    }
  }
  // The pictures come from the window, on the fixed clock, over a bounded run.
  if (!o.shots.empty()) {
    // A negative count can only be the default here, so "--frames 0" passes.
    const char* problem = o.headless              ? "--shots renders in the window: it cannot take --headless"
                          : !o.screenshot.empty() ? "--shots saves its own pictures: it cannot take --screenshot"
                          : o.frames < 0          ? "--shots needs --frames N"
                                                  : nullptr;
    if (problem) {
      error = problem;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
