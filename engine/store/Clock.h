// The device clock in local time, with an override that tests use to freeze and move time.
#pragma once
#include <cstdint>

#include "engine/store/DateTime.h"

namespace engine::Clock {

// Local date and time now (the override while one is set).
DateTime Now();
DateTime UtcNow();
// Local midnight at the start of today.
DateTime Today();

// Freezes the clock at a local time until UseSystem().
void SetNow(const DateTime& local);
// Moves the frozen clock on (or back, when negative); freezes it at Now() first if needed.
void Advance(std::int64_t seconds);
void UseSystem();

}  // namespace engine::Clock
