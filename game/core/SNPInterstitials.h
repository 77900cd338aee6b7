#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace game {

class SNPInterstitials {
 public:
  // True when an ad is shown: onContinueAction runs once when it closes. False when none is:
  // onContinueAction has already run. The callback is bound to `owner` (null: to nothing): once
  // the owner is destroyed it is dropped with a log line, never called.
  static bool Show(const std::string& location, const engine::Object* owner, std::function<void()> onContinueAction);
};

}  // namespace game
