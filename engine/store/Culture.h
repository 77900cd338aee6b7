// The device's culture for date-and-time text: the general format (date, then time to the
// second) and its parser. Format and TryParse of one culture round-trip exactly; text written
// under another culture does not parse (TryParse gives nullopt rather than a wrong date).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/DateTime.h"

namespace engine::Culture {

// "invariant" (also ""), "en-US" or "de-DE". An unknown name is logged, selects the invariant
// culture and returns false.
bool SetCurrent(std::string_view name);
std::string_view Current();

// invariant "MM/dd/yyyy HH:mm:ss", en-US "M/d/yyyy h:mm:ss tt", de-DE "dd.MM.yyyy HH:mm:ss".
std::string Format(const DateTime& time);
// The whole text must match the current culture's format and name a valid date and time.
std::optional<DateTime> TryParse(std::string_view text);
// The same under the named culture (nullopt for a name it does not know).
std::optional<DateTime> TryParse(std::string_view text, std::string_view culture);
// Every culture's name, the invariant one first.
std::vector<std::string_view> Names();

}  // namespace engine::Culture
