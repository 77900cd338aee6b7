/*
 * Waits for the remote-ready event and then loads sceneName asynchronously; it listens from
 * creation until destruction, so being disabled does not end the subscription.
 */
#include "game/core/WaitForRemoteConfigReady.h"

#include "game/core/MV_RemoteConfigHelper.h"

namespace game {

void WaitForRemoteConfigReady::OnCreated() {
  MV_RemoteConfigHelper::OnRemoteReady.Subscribe(this, &WaitForRemoteConfigReady::OnRemoteReady);
}

void WaitForRemoteConfigReady::OnDestroyed() {
  MV_RemoteConfigHelper::OnRemoteReady.Unsubscribe(this, &WaitForRemoteConfigReady::OnRemoteReady);
}

void WaitForRemoteConfigReady::OnRemoteReady() { engine::SceneManager::LoadSceneAsync(sceneName); }

}  // namespace game
