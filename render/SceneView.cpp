/*
 * Draws the active renderers of the scene as lit primitive shapes through one shader program. Each
 * frame clears to the sky colour, sets camera and light uniforms, collects the visible items and
 * draws them in pass order, then puts the depth and blend state back. The sky colour also serves
 * as fill light, so background and shading agree. The program and meshes have to be created, with
 * a current OpenGL context, before the first draw.
 */
#include "render/SceneView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/RenderSettings.h"
#include "platform/media/Renderer.h"
#include "render/MaterialStyle.h"

namespace {

// Normals go through the inverse transpose because a non-uniform scale would tilt them off the
// surface. The untransformed position is passed along too, so the dissolve pattern sticks to the
// object as it moves.
const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vLocal;
void main() {
    vNormal = normalize(transpose(inverse(mat3(uModel))) * aNormal);
    vLocal = aPos;
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
})";

// With a slice above 0, noise in 0..1 decides which fragments vanish: at 0.4 a value of 0.3 is
// discarded, 0.42 glows orange and 0.5 keeps its colour. The light direction is the way the light
// travels, hence the minus sign. A face turned fully to the sun gets no sky fill, one turned away
// gets half the sky colour.
const char* kSceneFragment = R"(
in vec3 vNormal;
in vec3 vLocal;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSky;
uniform float uSlice;
uniform int uUnlit;
out vec4 fragColor;
float Noise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float n = dot(i, vec3(1.0, 57.0, 113.0));
    vec4 h = fract(sin(vec4(n, n + 1.0, n + 57.0, n + 58.0)) * 43758.5453);
    vec4 h2 = fract(sin(vec4(n + 113.0, n + 114.0, n + 170.0, n + 171.0)) * 43758.5453);
    vec2 a = mix(h.xz, h.yw, f.x);
    vec2 b = mix(h2.xz, h2.yw, f.x);
    return mix(mix(a.x, a.y, f.y), mix(b.x, b.y, f.y), f.z);
}
void main() {
    vec3 color = uColor.rgb;
    if (uSlice > 0.0) {
        float n = Noise(vLocal * 9.0);
        if (n < uSlice) discard;
        if (n < uSlice + 0.05) color = vec3(1.0, 0.55, 0.1);
    }
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDir), 0.0);
        // Light from the sky fills the faces the sun does not reach.
        vec3 sky = uSky * 0.5 * (1.0 - diffuse);
        color = color * (uAmbient + sky + uLightColor * diffuse);
    }
    fragColor = vec4(color, uColor.a);
})";

// Finds any of the words anywhere in the name, ignoring the name's case, so "Campfire" matches
// "fire". The words themselves must be given in lower case.
bool NameHas(const std::string& name, std::initializer_list<const char*> words) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : words)
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

// The inverse is built with unit scale, so scaling the camera's object does not distort the view.
// The flip comes last: a point 5 in front of the camera is at z = 5, then at -5.
Matrix4x4 ViewMatrix(const Camera& camera) {
    const Transform& t = camera.transform();
    // The engine looks along +z; OpenGL's eye space looks along -z.
    return Matrix4x4::Scale({1, 1, -1}) *
           Matrix4x4::Inverse(Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()));
}

// The camera is inside this body (a first-person player's own capsule): from within, a
// closed shape would cover the whole view.
bool Encloses(const Renderer& renderer, Vector3 eye) {
    if (renderer.shape == PrimitiveShape::Plane) return false;
    // In the shape's own space the limits are the mesh's half extents, whatever the object's scale
    // or rotation. It is a box test for round shapes as well, so an eye just beside a sphere's
    // curve can count as inside.
    const Vector3 local = renderer.transform().InverseTransformPoint(eye);
    const bool tall =
        renderer.shape == PrimitiveShape::Capsule || renderer.shape == PrimitiveShape::Cylinder;
    return std::fabs(local.x) < 0.5f && std::fabs(local.z) < 0.5f &&
           std::fabs(local.y) < (tall ? 1.0f : 0.5f);
}

// The first active directional light found is the only one that lights the scene; null when there
// is none.
const Light* SceneLight() {
    for (const auto& light : Object::FindObjectsOfType<Light>())
        if (light->isActiveAndEnabled() && light->type == LightType::Directional)
            return light.Get();
    return nullptr;
}

}  // namespace

// The shader is built first, and if that fails no mesh is uploaded and the error comes from the
// build.
bool SceneView::Create(std::string& error) {
    if (!program.Build(kSceneVertex, kSceneFragment, error)) return false;
    meshes.Upload();
    return true;
}

// The items point at live renderers without owning them, so the list is meant to be used at once,
// as Draw does. Without a camera nothing is left out for enclosing the eye.
std::vector<SceneView::Item> SceneView::Collect(const Camera* view) {
    std::vector<Item> items;
    const std::optional<Vector3> eye =
        view ? std::optional(view->transform().position()) : std::nullopt;
    for (GameObject* object : ActiveObjectsForSearch()) {
        for (const auto& component : object->Components()) {
            auto* renderer = dynamic_cast<Renderer*>(component.get());
            if (!renderer || !component->IsAlive() || !renderer->isActiveAndEnabled() ||
                renderer->shape == PrimitiveShape::None || (eye && Encloses(*renderer, *eye)))
                continue;
            const Material* material =
                renderer->materials.empty() ? nullptr : renderer->materials[0].get();
            const std::string name = material ? material->name : std::string();
            const float alpha = material ? material->color.a : 1;
            // The name outranks alpha: an outline material is an outline even when it is opaque. A
            // renderer without a material has an empty name and alpha 1, so it is opaque and lit.
            Pass pass = NameHas(name, {"outline"}) ? Pass::Outline
                        : alpha < 1                ? Pass::Blended
                                                   : Pass::Opaque;
            items.push_back(
                {renderer, pass, NameHas(name, {"flash", "muzzle", "fire", "laser", "glow"})});
        }
    }
    // Draw switches state on as it goes and does not switch it back between items, so opaque items
    // must come first and outlines last. Stable sorting keeps the collection order within a pass.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.pass < b.pass; });
    return items;
}

// A skybox material's colour wins over the camera's background; the fixed blue is for a frame with
// neither.
Color SceneView::SkyColor(const Camera* view) {
    if (MaterialRef sky = RenderSettings::skybox()) return sky->color;
    return view ? view->backgroundColor : Color{0.19f, 0.30f, 0.47f, 1};
}

// The program must already be in use, since these calls write to the current one.
void SceneView::SetLight(Color sky) {
    const Light* light = SceneLight();
    const Color ambient = RenderSettings::ambientLight();
    gl::Uniform3f(program.Uniform("uSky"), sky.r, sky.g, sky.b);
    gl::Uniform3f(program.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    if (!light) {
        // Uniforms keep their values between frames, so a light that has gone must be overwritten
        // with black; ambient and sky still light the scene.
        gl::Uniform3f(program.Uniform("uLightColor"), 0, 0, 0);
        gl::Uniform3f(program.Uniform("uLightDir"), 0, -1, 0);
        return;
    }
    const Vector3 d = light->transform().forward();
    const Color c = light->color;
    const float k = light->intensity;
    gl::Uniform3f(program.Uniform("uLightDir"), d.x, d.y, d.z);
    gl::Uniform3f(program.Uniform("uLightColor"), c.r * k, c.g * k, c.b * k);
}

int SceneView::Draw(const Camera* view, int width, int height) {
    const Color sky = SkyColor(view);
    gl::Viewport(0, 0, width, height);
    gl::ClearColor(sky.r, sky.g, sky.b, 1);
    // Clearing respects the depth mask, so writing must be on or the old depth would remain.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The screen is cleared even when nothing can be drawn. The size check also keeps the aspect
    // ratio below from dividing by zero.
    if (!view || width <= 0 || height <= 0) return 0;

    const Matrix4x4 viewProj =
        view->ProjectionMatrix(static_cast<float>(width) / height) * ViewMatrix(*view);
    program.Use();
    gl::UniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
    SetLight(sky);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    // Culling has to be off: the box winds its opposite faces differently, and some would
    // disappear.
    gl::Disable(GL_CULL_FACE);
    int calls = 0;
    for (const Item& item : Collect(view)) {
        const Renderer& r = *item.renderer;
        const bool outline = item.pass == Pass::Outline;
        if (item.pass != Pass::Opaque) {
            gl::Enable(GL_BLEND);
            gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // See-through items are still tested against the opaque depth but do not write their
            // own, so they cannot hide what is drawn after them.
            gl::DepthMask(GL_FALSE);
        }
        // Outlines pass the depth test everywhere and so show through walls.
        if (outline) gl::DepthFunc(GL_ALWAYS);
        const Material* material = r.materials.empty() ? nullptr : r.materials[0].get();
        Color color = MaterialStyle::ColorOf(material);
        // Replaces the material's own alpha, so outlines share one strength.
        if (outline) color.a = 0.6f;
        const float slice = material ? material->GetFloat("_SliceAmount") : 0;
        const Matrix4x4 model = r.transform().localToWorldMatrix();
        gl::UniformMatrix4fv(program.Uniform("uModel"), 1, GL_FALSE, model.m);
        gl::Uniform4f(program.Uniform("uColor"), color.r, color.g, color.b, color.a);
        gl::Uniform1f(program.Uniform("uSlice"), slice);
        gl::Uniform1i(program.Uniform("uUnlit"), item.unlit || outline ? 1 : 0);
        meshes.Draw(r.shape);
        ++calls;
    }
    // Restores what the later passes changed, so that drawing after this does not inherit it.
    gl::DepthFunc(GL_LESS);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    return calls;
}
