#pragma once
// MaterialStyle: the colour a surface shows. A material's colour tints its texture, and the
// scenes' textures are known only by name: a white material whose name (or texture name)
// carries a word below shows that word's colour (uniforms, skin, guns, wood, arrows by
// their colour word, ...); any other material shows its own colour.
#include "platform/math/Color.h"

class Material;

class MaterialStyle {
public:
    static Color ColorOf(const Material* material);
};
