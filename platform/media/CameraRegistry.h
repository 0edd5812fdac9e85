#pragma once
// CameraRegistry: the enabled cameras of the engine in creation order, so Camera::main()
// costs a short scan instead of a search of the scene.
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"

class Camera;

class CameraRegistry : public EngineModule {
public:
    void Add(Camera& camera);
    void Remove(Camera& camera);
    // Enabled cameras, oldest first.
    const std::vector<Ref<Camera>>& Cameras() const { return cameras; }
    Camera* Main() const;

private:
    std::vector<Ref<Camera>> cameras;
};
