#pragma once
// Desert_Level_Handler: the cover handler of the scenes that wire the next group to their
// own events. It shows the selected level's holder and first cover group as soon as the
// scene starts, on every map, and aims the target indicator at that group.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class Desert_Level_Handler : public Behaviour {
    COMPONENT(Desert_Level_Handler)
public:
    static void Describe(TypeBuilder<Desert_Level_Handler>& t);
    static inline Ref<Desert_Level_Handler> instance;

    std::vector<Ref<GameObject>> zombiesLevelPositions;

    void ActiveNextCover();

protected:
    void Awake() override;
    void Start() override;
};
