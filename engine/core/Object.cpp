/*
 * Gives each object the next id and a shared Life flag; the destructor clears the flag, so
 * surviving Refs read as absent.
 */
#include "engine/core/Object.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::uint64_t nextId = 1;
}

Object::Object() : life_(std::make_shared<detail::Life>()), id_(nextId++) {}
Object::~Object() { life_->alive = false; }

void detail::AbsentHandle(const char* what) {
  Log::Error(std::string("use of an absent handle: ") + what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
