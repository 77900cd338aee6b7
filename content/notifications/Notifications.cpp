// The notification manager's object of the boot scene, with the designer's slots and texts.
#include "engine/core/Core.h"
#include "game/core/NotificationManager.h"
#include "game/core/NotificationRecords.h"

using namespace engine;

namespace {

GameObject* BuildNotificationManager() {
  GameObject* go = GameObject::Create("NotificationManager");
  auto* manager = go->AddComponent<game::NotificationManager>();
  game::NotificationData data = game::NotificationRecords::Load();
  // One load supplies all three parts, and each is moved into the component, so data must not be
  // read again below this point.
  manager->notificationProperties = std::move(data.notificationProperties);
  manager->rewardNotificationTime = std::move(data.rewardNotificationTime);
  manager->rewardNotificationProperties = std::move(data.rewardNotificationProperties);
  return go;
}

const bool registered = [] {
  // The boot scene asks for this exact path, so a change here has to be made there too.
  Prefabs::Register("Managers/NotificationManager", BuildNotificationManager);
  return true;
}();

}  // namespace
