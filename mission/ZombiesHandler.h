#pragma once
// ZombiesHandler: the cover handler of most levels. One second (real time) after the
// scene starts it shows the selected level's holder and its first cover group (maps 0 to
// 5), or the endless holder `selectedDesertLevel` (map 7); the death bookkeeping calls
// ActiveNextCover whenever the active group has been cleared.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class ZombiesHandler : public Behaviour {
    COMPONENT(ZombiesHandler)
public:
    static void Describe(TypeBuilder<ZombiesHandler>& t);
    static inline Ref<ZombiesHandler> instance;

    std::vector<Ref<GameObject>> zombiesLevelPositions;
    Ref<GameObject> coversNode;
    int selectedDesertLevel = 0;
    bool isDebug = false;

    void ActiveNextCover();

protected:
    void Awake() override;
    void Start() override;

private:
    Routine ActivateLevel();
    void ShowFirstCover();
    void ShowEndlessHolder();
};
