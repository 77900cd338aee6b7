#include "content/levels/regular/openings/BoardFit.h"

#include "content/cameras/LevelLayout.h"
#include "game/levels/regular/HotDogOpening.h"
#include "game/levels/regular/ScoopController.h"

using namespace engine;

namespace content::openings {
namespace {

// The scoop stage is framed on the counter top: while the scoops are made the counter's well
// stays covered under the tub, and it opens once the last scoop is in the cup, so the tipped
// scoops fall onto the level's board.
class CoverWellWhileScooping : public Component {
 public:
  Ref<game::ScoopController> scoop;

  void OnFrame() override {
    if (done_ || !scoop) return;
    if (!cover_) cover_ = GameObject::Find(layout::kWellCoverName);
    if (!cover_) return;
    const bool started = !scoop->scoops.empty();
    const bool finished = started && scoop->scoopIndex >= static_cast<int>(scoop->scoops.size());
    const bool boxGone = scoop->box && !scoop->box->activeInHierarchy();
    if (finished || boxGone) {
      cover_->SetActive(false);
      done_ = true;
      return;
    }
    cover_->SetActive(true);
  }

 private:
  Ref<GameObject> cover_;
  bool done_ = false;
};

}  // namespace

void FitToBoard(GameObject* opening, float boardY) {
  if (!opening) return;
  if (auto* dogs = opening->GetComponent<game::HotDogOpening>()) dogs->boxHeight += boardY;
  if (auto* scoop = opening->GetComponent<game::ScoopController>()) {
    // Up on the counter top, where its shot frames it; the cup still tips over the board.
    Transform* t = opening->transform();
    t->SetLocalPosition(t->localPosition() - Vec3(0, boardY, 0));
    if (scoop->cupPourPos) scoop->cupPourPos->SetPosition(scoop->cupPourPos->position() + Vec3(0, boardY, 0));
    opening->AddComponent<CoverWellWhileScooping>()->scoop = scoop;
  }
}

}  // namespace content::openings
