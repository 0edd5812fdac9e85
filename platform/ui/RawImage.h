#pragma once
// RawImage: a texture drawn as is (a video frame, a render target), named by the front end.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

class RawImage : public Graphic {
public:
    COMPONENT(RawImage)
public:
    std::string texture;
    Rect uvRect{0, 0, 1, 1};
};
