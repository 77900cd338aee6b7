/*
 * Gives the pointers declared in the header their storage, null until Load runs, and fills them by
 * expanding the same function list again.
 */
#include "engine/render/gl/GlApi.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::gl {

#define DESSERT_GL_DEFINE(TYPE, Name) PFNGL##TYPE##PROC Name = nullptr;
DESSERT_GL_FUNCTIONS(DESSERT_GL_DEFINE)
#undef DESSERT_GL_DEFINE

bool Load(void* (*resolve)(const char*)) {
  bool ok = true;
// After a miss the remaining names are still resolved, but ok is already false and keeps them from
// logging.
#define DESSERT_GL_LOAD(TYPE, Name)                                          \
  Name = reinterpret_cast<PFNGL##TYPE##PROC>(resolve("gl" #Name));           \
  if (!Name && ok) {                                                          \
    Log::Error(std::string("OpenGL function gl") + #Name + " is missing");   \
    ok = false;                                                               \
  }
  DESSERT_GL_FUNCTIONS(DESSERT_GL_LOAD)
#undef DESSERT_GL_LOAD
  return ok;
}

}  // namespace engine::gl
