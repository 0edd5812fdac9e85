#pragma once
// InHouseScript: the cross-promotion buttons; each opens the store page of one of the
// publisher's other games (links in the build's settings, "links.inHouseAd1" to 5).
#include "platform/core/Behaviour.h"

class InHouseScript : public Behaviour {
    COMPONENT(InHouseScript)
public:
    static void Describe(TypeBuilder<InHouseScript>& t);

    void Ad1();
    void Ad2();
    void Ad3();
    void Ad4();
    void Ad5();
};
