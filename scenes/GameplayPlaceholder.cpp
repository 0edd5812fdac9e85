/*
 * Builds a scene by adding one camera and nothing else.
 */
#include "scenes/GameplayPlaceholder.h"

#include "scenes/ui/SceneKit.h"

void GameplayPlaceholder::Build(Scene&) {
    SceneKit::AddCamera("Main Camera");
}
