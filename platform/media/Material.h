#pragma once
// Material: how a surface looks: a name, a main colour, a main texture with its offset, and
// named shader values ("_SliceAmount"). Materials are shared by handle between renderers;
// Renderer::material() gives a renderer its own copy before the first change.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

class Material {
public:
    explicit Material(std::string name = "Default-Material") : name(std::move(name)) {}
    static std::shared_ptr<Material> Create(std::string name, Color color = Color::white()) {
        auto made = std::make_shared<Material>(std::move(name));
        made->color = color;
        return made;
    }

    std::string name;
    Color color = Color::white();
    std::string mainTexture;  // texture name; empty: untextured
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale{1, 1};

    void SetFloat(std::string_view property, float value);
    // The named value, or 0 when it was never set.
    float GetFloat(std::string_view property) const;
    bool HasFloat(std::string_view property) const;
    // Texture offsets by property name; "_MainTex" is mainTextureOffset.
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    const std::map<std::string, float, std::less<>>& Floats() const { return floats; }

private:
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Vector2, std::less<>> offsets;
};

using MaterialRef = std::shared_ptr<Material>;
