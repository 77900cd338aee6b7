// The manager objects of the boot scene, one object per manager so that replacing a manager's
// object never takes a neighbour with it. Data-backed managers read their records when built.
#include "content/daily/DailyRewards.h"
#include "engine/anim/Anim.h"
#include "engine/core/AssetCaches.h"
#include "engine/core/Core.h"
#include "engine/ui/UI.h"
#include "game/core/ABTestManager.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/CustomerData.h"
#include "game/core/GameManager.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/InputManagers.h"
#include "game/core/LevelData.h"
#include "game/core/LevelManager.h"
#include "game/core/MV_RemoteConfigHelper.h"
#include "game/core/MainManager.h"
#include "game/core/PlayerData.h"
#include "game/core/PrivacySettingsManager.h"
#include "game/core/RemoteManager.h"
#include "game/core/RevengeLevelManager.h"
#include "game/core/TimeManager.h"
#include "game/progression/DailyUnlockManager.h"
#include "game/progression/RevengeUnlockManager.h"
#include "game/progression/UnlockManager.h"
#include "game/progression/UnlockTrackData.h"
#include "game/progression/VIPUnlockManager.h"

using namespace engine;

namespace {

// The fade clips drive the overlay's group alpha.
std::shared_ptr<const AnimatorController> FadeController() {
  // The static sits inside the function, so the controller is not built during static
  // initialisation, when other files' statics may not exist yet.
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto fadeIn = std::make_shared<AnimationClip>("Fade In");
    // The names describe the scene, not the overlay: fading in takes the overlay's alpha from 1 to
    // 0 and uncovers the scene, while fading out takes it from 0 to 1 and covers it.
    fadeIn->SetCustomCurve("", "canvasGroup.alpha", AnimationCurve::Linear(0, 1, 1, 0));
    auto fadeOut = std::make_shared<AnimationClip>("Fade Out");
    fadeOut->SetCustomCurve("", "canvasGroup.alpha", AnimationCurve::Linear(0, 0, 1, 1));
    auto c = std::make_shared<AnimatorController>();
    c->name = "Fade";
    // Each trigger has the same name as the state it leads to: in the transitions below, the first
    // name is the state and the one in If is the trigger.
    c->AddTrigger("Fade In");
    c->AddTrigger("Fade Out");
    c->AddState("Idle", nullptr);
    c->AddState("Fade In", fadeIn);
    c->AddState("Fade Out", fadeOut);
    // Leaving from any state lets one fade begin while the other is still current, without passing
    // through Idle.
    c->AddAnyStateTransition("Fade In").If("Fade In");
    c->AddAnyStateTransition("Fade Out").If("Fade Out");
    return c;
  });
  return controller.Get();
}

const bool alphaResolver = [] {
  // The fade curves reach the overlay through this resolver, so the prefix and the property name
  // must match the ones the clips use. Another property, or a target without a CanvasGroup, gets
  // an empty setter.
  AnimatedProperties::AddResolver("canvasGroup.", [](GameObject& target, std::string_view property) -> FloatSetter {
    CanvasGroup* group = property == "canvasGroup.alpha" ? target.GetComponent<CanvasGroup>() : nullptr;
    if (!group) return {};
    // The setter may outlive the group, so it holds a Ref and tests it on every call rather than
    // keeping the raw pointer.
    return [g = Ref<CanvasGroup>(group)](float v) {
      if (g) g->alpha = v;
    };
  });
  return true;
}();

// A bar that fills from the left, with its percentage above it.
std::pair<Text*, Image*> ProgressBar(Transform* parent, float y) {
  // The fill is a child of the bar, but the percentage is a child of the parent, so its position
  // is worked out from y again: with y at -300 the text sits at -230.
  Image* back = UI::NewImage("Bar", parent, Color(1, 1, 1, 0.25f), {0, y}, {700, 40});
  Image* fill = UI::NewImage("Fill", back->transform(), Color(1, 0.75f, 0.3f, 1), {0, 0}, {700, 40});
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillOrigin = FillOrigin::Left;
  // Starts empty to agree with the "0%" text; nothing here links the two, so whoever reports
  // progress has to set both.
  fill->SetFillAmount(0);
  Text* text = UI::NewText("Percent", parent, "0%", 48, {0, y + 70}, {400, 70});
  return {text, fill};
}

// Builds two loading screens under one canvas, the animated fade overlay and the plain first-level
// screen, each with its own progress bar, and hands their parts to the manager.
GameObject* BuildMainManager() {
  GameObject* go = GameObject::Create("MainManager");
  auto* main = go->AddComponent<game::MainManager>();

  GameObject* canvas = UI::NewCanvas("FadeCanvas", {1080, 1920}, 0, 100);
  // As a child of the manager's object, the canvas shares its lifetime, so the pointers stored in
  // the manager below do not lose their targets on a scene change.
  canvas->transform()->SetParent(go->transform(), false);
  Image* overlay = UI::NewImage("FadeScreen", canvas->transform(), Color(0.98f, 0.85f, 0.88f, 1), {0, 0}, {1080, 1920});
  overlay->GetComponent<RectTransform>()->Stretch();
  // The alpha resolver looks for the CanvasGroup on the animated object itself, so the group and
  // the Animator must stay together; without the group the fade would change nothing.
  overlay->gameObject()->AddComponent<CanvasGroup>();
  overlay->gameObject()->AddComponent<Animator>()->controller = FadeController();
  // The pair comes back as text first, then fill image.
  auto [progress, fill] = ProgressBar(overlay->transform(), -300);
  progress->color = Color(0.45f, 0.2f, 0.3f, 1);

  Image* first =
      UI::NewImage("FirstLevelLoadingScreen", canvas->transform(), Color(0.98f, 0.85f, 0.88f, 1), {0, 0}, {1080, 1920});
  first->GetComponent<RectTransform>()->Stretch();
  auto [firstProgress, firstFill] = ProgressBar(first->transform(), -300);
  firstProgress->color = Color(0.45f, 0.2f, 0.3f, 1);
  // Hidden from the start, unlike the overlay, which stays active so that its Animator can run.
  first->gameObject()->SetActive(false);

  main->fadeCanvas = canvas;
  main->fadeScreen = overlay->gameObject();
  main->loadingProgress = progress;
  main->loadingFill = fill;
  main->firstLevelLoadingScreen = first->gameObject();
  main->firstLevelLoadingProgress = firstProgress;
  main->firstLevelLoadingFill = firstFill;
  return go;
}

// For managers that need no data when built; those with records have their own builders.
template <class T>
GameObject* Single(const char* name) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<T>();
  return go;
}

GameObject* BuildPlayerData() {
  GameObject* go = GameObject::Create("PlayerData");
  go->AddComponent<game::PlayerData>()->playerDataProperties = game::LevelData::LoadCarryOver();
  return go;
}

GameObject* BuildLevelManager() {
  GameObject* go = GameObject::Create("LevelManager");
  auto* levels = go->AddComponent<game::LevelManager>();
  // A single load fills the days and the three level lists, so they all come from the same read.
  // The lists are moved out, which leaves data spent.
  auto data = game::LevelData::LoadProgression();
  levels->days = std::move(data.days);
  levels->regularLevels = std::move(data.regularLevels);
  levels->popsicleLevels = std::move(data.popsicleLevels);
  levels->iceCreamLevels = std::move(data.iceCreamLevels);
  return go;
}

// Both revenge sets use the same component type and differ only in object name and in the set they
// load. The boot scene builds both and gives them to the A/B test manager.
GameObject* BuildRevengeLevels(const char* name, const char* set) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<game::RevengeLevelManager>()->revengeLevels = game::LevelData::LoadRevengeLevels(set);
  return go;
}

// The unlock tracks' entries name catalogue records and show their pictures, which the "Level"
// scene paints as it builds its catalogues: each track reads its file once that scene is first
// built (before its first frame, where the level progression starts), so the first frame of the
// game does not wait for the pictures.
template <class Track, class Load>
GameObject* BuildTrack(const char* name, Load load) {
  GameObject* go = GameObject::Create(name);
  // The listener below is never removed here, so it holds a Ref that tests false once the track is
  // gone, instead of a raw pointer.
  Ref<Track> track = go->AddComponent<Track>();
  // The flag is shared because the listener's captures are const and the listener may be copied:
  // every copy has to see that the load is done. Each built track gets its own flag.
  auto loaded = std::make_shared<bool>(false);
  SceneManager::AddLoadedListener([track, loaded, load](Scene& scene) {
    // Loading Boot, then Level, then Level again reads the file once: Boot fails the name test,
    // the first Level loads, and the second finds the flag set, so the entries already in the
    // track are not replaced. Until that first Level the track's unlockProperties stay as the
    // component made them.
    if (*loaded || !track || scene.name() != "Level") return;
    *loaded = true;
    track->unlockProperties = load();
  });
  return go;
}

// Only builders are handed over here, so the order of this list does not matter; the order of
// creation is set by the boot scene, which asks for these paths by name.
const bool registered = [] {
  Prefabs::Register("Managers/MainManager", BuildMainManager);
  Prefabs::Register("Managers/PlayerData", BuildPlayerData);
  Prefabs::Register("Managers/RemoteManager", [] { return Single<game::RemoteManager>("RemoteManager"); });
  Prefabs::Register("Managers/ABTestManager", [] { return Single<game::ABTestManager>("ABTestManager"); });
  Prefabs::Register("Managers/RevengeLevelManager", [] { return BuildRevengeLevels("RevengeLevelManager", "normal"); });
  Prefabs::Register("Managers/RevengeLevelManagerNarrative",
                    [] { return BuildRevengeLevels("RevengeLevelManagerNarrative", "narrative"); });
  Prefabs::Register("Managers/LevelManager", BuildLevelManager);
  Prefabs::Register("Managers/GameManager", [] { return Single<game::GameManager>("GameManager"); });
  Prefabs::Register("Managers/DailyUnlockManager", [] {
    GameObject* go = GameObject::Create("DailyUnlockManager");
    // Read as soon as the object is built, unlike the unlock tracks below, which wait for the
    // Level scene.
    go->AddComponent<game::DailyUnlockManager>()->dailyItems = content::daily::LoadDailyItems();
    return go;
  });
  Prefabs::Register("Managers/TimeManager", [] { return Single<game::TimeManager>("TimeManager"); });
  Prefabs::Register("Managers/CustomerData", [] { return Single<game::CustomerData>("CustomerData"); });
  Prefabs::Register("Managers/AnalyticsManager", [] { return Single<game::AnalyticsManager>("AnalyticsManager"); });
  Prefabs::Register("Managers/PrivacySettingsManager",
                    [] { return Single<game::PrivacySettingsManager>("PrivacySettingsManager"); });
  Prefabs::Register("Managers/HapticFeedbackController",
                    [] { return Single<game::HapticFeedbackController>("HapticFeedbackController"); });
  Prefabs::Register("Managers/InputManagers", [] { return Single<game::InputManagers>("InputManagers"); });
  Prefabs::Register("Managers/MV_RemoteConfigHelper",
                    [] { return Single<game::MV_RemoteConfigHelper>("MV_RemoteConfigHelper"); });
  Prefabs::Register("Managers/UnlockManager", [] {
    // The inner function is passed on uncalled, which is what puts off the read; calling it here
    // would load the track during boot, before the catalogues exist.
    return BuildTrack<game::UnlockManager>("UnlockManager", [] { return game::UnlockTrackData::LoadLevelTrack(); });
  });
  Prefabs::Register("Managers/VIPUnlockManager", [] {
    // The VIP and revenge tracks share one loader and are told apart by the track constant, so the
    // constant has to match the component type beside it.
    return BuildTrack<game::VIPUnlockManager>(
        "VIPUnlockManager", [] { return game::UnlockTrackData::LoadPremiumTrack(game::UnlockTrackData::kVIPTrack); });
  });
  Prefabs::Register("Managers/RevengeUnlockManager", [] {
    return BuildTrack<game::RevengeUnlockManager>("RevengeUnlockManager", [] {
      return game::UnlockTrackData::LoadPremiumTrack(game::UnlockTrackData::kRevengeTrack);
    });
  });
  return true;
}();

}  // namespace
