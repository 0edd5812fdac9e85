#pragma once
// Renderer: makes its object visible with a list of materials. The desktop front end draws
// a primitive shape of the object's Transform (position, rotation, lossy scale); the
// headless runner only keeps the state. material()/MaterialAt(i) hand out this renderer's
// own copy of a shared material (made on first use), so colouring one body does not colour
// every body that shares the asset; sharedMaterial() is the asset itself.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/media/Material.h"

enum class PrimitiveShape { None, Box, Sphere, Capsule, Cylinder, Plane };

class Renderer : public Behaviour {
public:
    COMPONENT(Renderer)
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    std::vector<MaterialRef> materials;

    // The first material, this renderer's own copy; a default one when the list is empty.
    Material& material() { return MaterialAt(0); }
    // Material `index`, this renderer's own copy; raises IndexError naming the object when
    // the index is outside the list (index 0 of an empty list gets a default material).
    Material& MaterialAt(int index);
    // Replaces the first material (the renderer copies it again on the next material()).
    void SetMaterial(MaterialRef value);
    MaterialRef sharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }

private:
    std::vector<std::weak_ptr<Material>> ownCopies;  // per slot: the copy this renderer made
};

// Common kinds, as scenes name them; they behave exactly like Renderer.
class MeshRenderer : public Renderer {
public:
    COMPONENT(MeshRenderer)
};
class SkinnedMeshRenderer : public Renderer {
public:
    COMPONENT(SkinnedMeshRenderer)
};
