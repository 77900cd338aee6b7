// What the stations show when nobody is looking closely: no hand lies loose on the counter on the
// menu, a hand shows again once a tool takes it, and the irons are irons (gridded pressing faces
// on base and lid, and a hinge), not plain plates.
#include <string>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/core/HandController.h"
#include "game/levels/kinds/IceCreamConeMold.h"
#include "game/levels/kinds/WaffleMold.h"
#include "tests/game/core/GameFixture.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::Transform;

// How many of the hand's renderers draw.
int Drawn(Transform* hand) {
  int n = 0;
  for (auto* r : hand->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
    if (r->enabled()) ++n;
  return n;
}

class StationLooksTest : public GameFixture {};

TEST_F(StationLooksTest, NoHandLiesOnTheCounterOnTheMenuAndATakenHandShows) {
  ASSERT_TRUE(BootToLevel());
  ASSERT_TRUE(SettleScenes());
  for (int i = 0; i < 30; ++i) eng->Step();
  HandController* hands = HandController::Instance();
  ASSERT_TRUE(hands);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(hands->Hand(i));
    EXPECT_EQ(Drawn(hands->Hand(i)), 0) << "a resting hand is drawn on the menu";
  }
  // A tool takes the right hand: it shows; back at rest it hides again.
  GameObject* tool = GameObject::Create("Tool");
  hands->Hand(1)->SetParent(tool->transform(), true);
  eng->Step();
  EXPECT_GT(Drawn(hands->Hand(1)), 5);
  EXPECT_EQ(Drawn(hands->Hand(0)), 0);
  hands->ResetHandPositions(false);
  eng->Step();
  EXPECT_EQ(Drawn(hands->Hand(1)), 0);
}

// Whether some renderer under t draws a texture, and whether some object under t is a hinge part.
bool Textured(Transform* t) {
  for (auto* r : t->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
    if (r->sharedMaterial() && r->sharedMaterial()->mainTexture()) return true;
  return false;
}
bool HasHinge(Transform* t) {
  if (t->gameObject()->name.find("Hinge") != std::string::npos) return true;
  for (int i = 0; i < t->childCount(); ++i)
    if (HasHinge(t->GetChild(i))) return true;
  return false;
}

TEST_F(StationLooksTest, TheIronsCarryTheirGridOnBaseAndLidAndAHinge) {
  struct Case {
    std::string prefab;
    bool waffle;
  };
  std::vector<Case> cases{{"IceCreamCones/Pattern1/Mold", false}};
  for (const char* type : {"Pie", "Heart", "Square", "Mickey", "Smiley", "Cat"})
    cases.push_back({std::string("WaffleMolds/") + type + "/Mold", true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    GameObject* mold = engine::Instantiate(engine::Prefabs::Load(c.prefab));
    ASSERT_TRUE(mold);
    GameObject* lid = c.waffle ? mold->GetComponent<WaffleMold>()->moldTop.get()
                               : mold->GetComponent<IceCreamConeMold>()->moldTop.get();
    ASSERT_TRUE(lid);
    EXPECT_TRUE(Textured(lid->transform())) << "the lid's face is plain";
    // The base's own parts, the lid aside.
    bool baseGrid = false;
    for (int i = 0; i < mold->transform()->childCount(); ++i) {
      Transform* part = mold->transform()->GetChild(i);
      if (part != lid->transform() && part->gameObject()->GetComponent<MeshRenderer>() && Textured(part))
        baseGrid = true;
    }
    EXPECT_TRUE(baseGrid) << "the base's face is plain";
    EXPECT_TRUE(HasHinge(mold->transform()));
    engine::Destroy(mold);
    eng->Step();
  }
}

}  // namespace
}  // namespace game::testing
