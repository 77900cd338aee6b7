// Desktop stand-ins for the platform's services (advertising, analytics, consent, rate-us,
// connectivity, vibration, share sheet, web pages). How they behave is chosen once at start by
// the runner's flags.
#pragma once

namespace engine::services {

// Window: placeholder cards the player closes. None: no ad is ever available.
// Instant: every ad closes at once and rewarded ones reward (tests, headless runs).
enum class AdsMode { Window, None, Instant };

struct Config {
  AdsMode ads = AdsMode::Instant;
  bool online = true;
};

// Also makes analytics append to a JSON-lines file in the player's data folder.
void Configure(const Config& config);
const Config& CurrentConfig();

// Whether the device has a network connection (the --offline flag says no).
bool IsConnectedToTheInternet();

// Back to the state of a fresh process: default config, nothing shown, recorded or pending.
// Pending ad callbacks are dropped with a log line. For tests.
void ResetForTests();

}  // namespace engine::services
