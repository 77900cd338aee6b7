/*
 * Turns a successful analytics fetch into a single OnRemoteReady event, whether the fetch ended
 * before this component was created or ends later.
 */
#include "game/core/MV_RemoteConfigHelper.h"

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
  // A failed fetch leaves both flags unset, so a later success can still raise the event.
  if (!completed || isRemoteEventTriggered) return;
  isRemoteReady = true;
  isRemoteEventTriggered = true;
  OnRemoteReady.Invoke();
}

}  // namespace game
