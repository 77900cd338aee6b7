/*
 * Relays the analytics service's fetch result as one OnRemoteReady event, on which the waiting
 * component loads its scene. The helper checks for a fetch already done and subscribes only
 * otherwise. WaitForRemoteConfigReady has to be created before the event is raised, because it
 * listens without looking at isRemoteReady.
 */
#include "game/core/RemoteConfig.h"

#include "engine/services/Analytics.h"

namespace game {

void MV_RemoteConfigHelper::OnCreated() {
  if (!AssignInstance(this, InstancePolicy::KeepFirstRemoveComponent)) return;
  engine::DontDestroyOnLoad(gameObject());
  if (engine::services::Analytics::remoteFetchDone())
    OnFetchCompleted(true);
  else
    engine::services::Analytics::RemoteFetchCompleted().Subscribe(this, &MV_RemoteConfigHelper::OnFetchCompleted);
}

void MV_RemoteConfigHelper::OnDestroyed() {
  engine::services::Analytics::RemoteFetchCompleted().Unsubscribe(this, &MV_RemoteConfigHelper::OnFetchCompleted);
}

void MV_RemoteConfigHelper::OnFetchCompleted(bool completed) {
  // A failed fetch changes no flag, so a later successful report is still accepted; repeats after
  // a success are dropped.
  if (!completed || isRemoteEventTriggered) return;
  // Both flags are set before the event, so its listeners already see them as true.
  isRemoteReady = true;
  isRemoteEventTriggered = true;
  OnRemoteReady.Invoke();
}

void WaitForRemoteConfigReady::OnCreated() {
  MV_RemoteConfigHelper::OnRemoteReady.Subscribe(this, &WaitForRemoteConfigReady::OnRemoteReady);
}

void WaitForRemoteConfigReady::OnDestroyed() {
  MV_RemoteConfigHelper::OnRemoteReady.Unsubscribe(this, &WaitForRemoteConfigReady::OnRemoteReady);
}

void WaitForRemoteConfigReady::OnRemoteReady() { engine::SceneManager::LoadSceneAsync(sceneName); }

}  // namespace game
