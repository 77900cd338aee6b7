/*
 * Stops time before an interstitial and restarts it before the continuation, so moves started
 * there run at normal speed.
 */
#include "game/levels/kinds/StageBreak.h"

#include "game/core/SNPInterstitials.h"

namespace game::stations {

void Interstitial(const engine::Object* owner, const char* placement, std::function<void()> then) {
  engine::Time::SetTimeScale(0);
  SNPInterstitials::Show(placement, owner, [then = std::move(then)] {
    engine::Time::SetTimeScale(1);
    then();
  });
}

}  // namespace game::stations
