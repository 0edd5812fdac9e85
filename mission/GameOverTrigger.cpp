/*
 * Passes the entry of a collider tagged Player on to SceneUIManager's GameOver; other colliders
 * are ignored.
 */
#include "mission/GameOverTrigger.h"

#include "mission/SceneUIManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

void GameOverTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    Log::Info("calling game over from here");
    SceneUIManager::instance->GameOver();
}
