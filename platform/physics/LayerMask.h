#pragma once
// LayerMask: a set of layers as bits (`1 << layer`), with the layer names. Layers 0, 1,
// 2, 4 and 5 are named "Default", "TransparentFX", "Ignore Raycast", "Water" and "UI";
// the others (3 and 6 to 31) take names a scene sets, per engine.
#include <array>
#include <string>
#include <string_view>

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    // The mask of the named layers; an unknown name is logged as an error and skipped.
    template <class... Names>
    static int GetMask(const Names&... names) {
        const std::array<std::string_view, sizeof...(Names)> list{std::string_view(names)...};
        int mask = 0;
        for (std::string_view name : list) mask |= MaskOf(name);
        return mask;
    }
    // The layer with this name, or -1 when none has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty when it has none or lies outside 0..31.
    static std::string LayerToName(int layer);
    // Names a user layer (3, 6..31); other layers and names already taken are refused
    // with an error. An empty name clears the layer's name.
    static void SetLayerName(int layer, std::string name);

private:
    static int MaskOf(std::string_view name);
};
