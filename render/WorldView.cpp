/*
 * Draws one frame of the 3D view with instanced meshes. Draw() has the scene and the rifle fill
 * two draw lists, Upload() flattens them into one instance buffer with a batch per pass and mesh,
 * and the passes then pick their batches from it. The shadow map comes first, then the rifle, the
 * opaque and dissolving world, the sky, blended effects and silhouettes. The passes share the
 * `lighting` member, which UseWorld() copies into a shader variant, so a change to it counts only
 * after the next UseWorld(). Create() must have succeeded before Draw() is called.
 */
#include "render/WorldView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/RenderSettings.h"
#include "platform/physics/Physics.h"
#include "render/ScenePalette.h"
#include "render/SceneView.h"
#include "render/ShadowFit.h"
#include "render/ViewRifle.h"

namespace {

// Flags of an instance's look, packed in one float: 1 unlit, 2 casts no shadow.
// The world program comes in variants (WorldView::Variant) that leave out what a pass does
// not need: a software rasterizer runs both sides of every branch for every pixel.
const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aLook;
uniform mat4 uViewProj;
uniform float uTile[16];
uniform vec3 uLightDir;
uniform vec3 uAmbient;
uniform vec3 uSkyFill;
uniform vec3 uBounce;
uniform vec3 uEye;
uniform float uFogDensity;
out vec3 vLocal;
// The light is worked out per corner (the meshes are fine enough and the light diffuse
// only): the light that does not depend on the shadow, and the sun's share of the rest.
out vec3 vShade;
out float vSun;
out float vFog;
flat out vec4 vColor;  // one per instance: not interpolated
// The side's or the top's texture as the triangle faces (its last corner decides, so a
// triangle never mixes two mappings), and the local axes it is mapped along, per metre.
flat out float vLayer;
flat out vec3 vAxisU;
flat out vec3 vAxisV;
#if defined(DISSOLVE) || defined(SOFT)
flat out float vSlice;
out vec3 vRaw;
#endif
#ifdef SHADOWS
uniform mat4 uLightViewProj;
uniform float uShadowBias;
out vec3 vShadow;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vec3 scale = vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz));
    vLocal = (aPos + vec3(0.5)) * scale;
    vColor = aColor;
    // Rows run down the texture: v is negated (the texture repeats).
    vec3 ln = abs(aNormal);
    if (ln.y > 0.6 * length(aNormal)) {
        vLayer = aLook.y;
        vAxisU = vec3(1.0, 0.0, 0.0);
        vAxisV = vec3(0.0, 0.0, -1.0);
    } else {
        vLayer = aLook.x;
        vAxisU = ln.x > ln.z ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0);
        vAxisV = vec3(0.0, -1.0, 0.0);
    }
    float perMetre = 1.0 / uTile[int(vLayer + 0.5)];
    vAxisU *= perMetre;
    vAxisV *= perMetre;
    vec3 away = (world.xyz - uEye) * uFogDensity;
    vFog = 1.0 - exp(-dot(away, away));
    if (mod(aLook.z, 2.0) < 1.0) {
        vec3 n = normalize(mat3(model) * aNormal);
        if (dot(n, uEye - world.xyz) < 0.0) n = -n;
        float hemi = 0.5 + 0.5 * n.y;
        vShade = uAmbient + uSkyFill * hemi + uBounce * (1.0 - hemi);
        vSun = max(dot(n, -uLightDir), 0.0);
    } else {
        vShade = vec3(1.0);
        vSun = 0.0;
        vFog *= 0.6;
    }
#if defined(DISSOLVE) || defined(SOFT)
    vSlice = aLook.w;
    vRaw = aPos;
#endif
#ifdef SHADOWS
    // The light's projection is orthographic: its map coordinates are linear across a
    // triangle, so they are worked out here once per corner.
    vShadow = (uLightViewProj * world).xyz * 0.5 + 0.5 - vec3(0.0, 0.0, uShadowBias);
#endif
    gl_Position = uViewProj * world;
})";

// The surface's colour is tint times texture times light, where only the sun's share is dimmed by
// the shadow map; the fog is mixed in last, so it covers lit and shaded pixels alike. The inputs
// under #if must match the vertex shader's outputs, so both stages are built with the same
// defines.
const char* kWorldFragment = R"(
in vec3 vLocal;
in vec3 vShade;
in float vSun;
in float vFog;
flat in vec4 vColor;
flat in float vLayer;
flat in vec3 vAxisU;
flat in vec3 vAxisV;
#if defined(DISSOLVE) || defined(SOFT)
flat in float vSlice;
in vec3 vRaw;
#endif
uniform sampler2DArray uSurfaces;
uniform float uSoftLayer;
uniform vec3 uLightColor;
uniform vec3 uFogColor;
out vec4 fragColor;
#ifdef SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadow;
float Lit() {
    // One filtered tap: the sampler compares the four nearest texels and blends them. The
    // map's outermost texels are left at the far depth and the sampler clamps to them, so
    // what lies outside the map is lit without a test.
    return texture(uShadow, vShadow);
}
#else
float Lit() {
    return 1.0;
}
#endif
void main() {
#ifdef DISSOLVE
    // Dissolving: a fixed cloudy pattern eats the surface away.
    float n = texture(uSurfaces, vec3(vRaw.xy * 1.7 + vRaw.z * 0.9, uSoftLayer)).r;
    if (n < vSlice) discard;
#endif
    vec2 uv = vec2(dot(vLocal, vAxisU), dot(vLocal, vAxisV));
    vec4 tex = texture(uSurfaces, vec3(uv, vLayer));
    float alpha = vColor.a;
#ifdef SOFT
    if (abs(vLayer - uSoftLayer) < 0.5) {
        // Puffs: a soft round billboard with a cloudy inside.
        alpha *= smoothstep(0.5, 0.15, length(vRaw.xy)) * (0.55 + 0.45 * tex.r);
        tex = vec4(1.0);
    }
#endif
    vec3 color = vColor.rgb * tex.rgb * (vShade + uLightColor * (vSun * Lit()));
    fragColor = vec4(mix(color, uFogColor, vFog), alpha);
})";

// Attribute locations match the world shader's, so both read the same instance buffer. A look flag
// of 1, 2 or 3 skips the shadow: depth 2 with w = 1 lies beyond the clip limit, and since the flag
// is per instance all of its triangles go.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 7) in vec4 aLook;
uniform mat4 uLightViewProj;
void main() {
    // Glows and marks cast no shadow: their vertices go outside the light's view.
    if (aLook.z >= 1.0) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProj * model * vec4(aPos, 1.0);
})";

// Empty because the shadow framebuffer has no colour attachment; the depth is written without it.
const char* kDepthFragment = R"(
void main() {
})";

// Makes one triangle from the vertex number alone: vertices 0, 1 and 2 land at (-1,-1), (3,-1) and
// (-1,3), which covers the whole screen. Its depth is just short of the far plane, so it passes
// where nothing was drawn and fails behind nearer geometry.
const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uEye;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    // The far plane is at one depth, so the point under each pixel is linear across the
    // screen and its direction from the eye interpolates exactly.
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = far.xyz / far.w - uEye;
    gl_Position = vec4(p, 0.99999, 1.0);
})";

// Clouds lie on a flat layer overhead: dividing by the height stretches them towards the horizon,
// and the added 0.1 keeps that finite. They fade in between heights 0.01 and 0.2 so the layer has
// no hard edge. The sun's disc is full within about 1.4 degrees of its direction and gone past
// about 2.1, with a wide glow around it.
const char* kSkyFragment = R"(
in vec3 vDir;
uniform vec3 uSunDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSun;
uniform float uCloudCover;
uniform float uCloudLayer;
uniform float uTime;
uniform sampler2DArray uSurfaces;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDir);
    float h = dir.y;
    // A square root and squarings: a software rasterizer's pow is two long polynomials.
    vec3 color = mix(uHorizon, uZenith, sqrt(clamp(h, 0.0, 1.0)));
    if (h > 0.01) {
        vec2 uv = dir.xz / (h + 0.1) * 0.18 + vec2(uTime * 0.003, uTime * 0.001);
        float c = texture(uSurfaces, vec3(uv, uCloudLayer)).r;
        c = smoothstep(1.0 - uCloudCover, 1.0, c) * smoothstep(0.01, 0.2, h);
        color = mix(color, mix(uHorizon, vec3(1.0), 0.7), c * 0.85);
    }
    float s = max(dot(dir, uSunDir), 0.0);
    float glow = s * s;
    glow *= glow;
    glow *= glow;
    glow *= glow;  // s to the 16th
    color += uSun * (smoothstep(0.9993, 0.9997, s) * 2.0 + glow * 0.3);
    fragColor = vec4(color, 1.0);
})";

// The inverse moves the world in front of the eye, then the scale flips z: a point 5 ahead ends at
// z = -5. The flip also mirrors triangle winding.
Matrix4x4 EyeMatrix(Vector3 position, Quaternion rotation) {
    // The engine looks along +z; OpenGL's eye space looks along -z.
    return Matrix4x4::Scale({1, 1, -1}) *
           Matrix4x4::Inverse(Matrix4x4::TRS(position, rotation, Vector3::one()));
}

// Takes the first active directional light found. Null means none: Draw() then uses a black sun
// and draws no shadows.
const Light* Sun() {
    for (const auto& light : Object::FindObjectsOfType<Light>())
        if (light->isActiveAndEnabled() && light->type == LightType::Directional)
            return light.Get();
    return nullptr;
}

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// The ground last: what stands on it hides much of it, and the depth test then skips
// those pixels before they are shaded.
constexpr WorldMesh kDrawOrder[] = {
    WorldMesh::Box,  WorldMesh::Sphere, WorldMesh::Capsule, WorldMesh::Cylinder, WorldMesh::Plane,
    WorldMesh::Quad, WorldMesh::Wedge,  WorldMesh::Ball,    WorldMesh::Limb,     WorldMesh::Ground};
// Upload() visits only the meshes listed here, so one left out would never be drawn. The check
// compares the count alone; a mesh listed twice would pass it.
static_assert(std::size(kDrawOrder) == DrawList::kMeshes);

// Maps the depth of a projection (-1 .. 1) into from .. to.
Matrix4x4 DepthSlice(float from, float to) {
    // The offset is multiplied by w, so it survives the perspective division. For -0.9 .. 1 the
    // scale is 0.95 and the offset 0.05: depth -1 becomes -0.9 and 1 stays 1. Equal ends give a
    // scale of 0 and put everything at one depth.
    Matrix4x4 slice;
    slice(2, 2) = (to - from) / 2;
    slice(2, 3) = (to + from) / 2;
    return slice;
}

// Where the rifle's share of the depth range ends and the world's begins.
constexpr float kRifleDepthEnd = -0.9f;

// How far the shadow's depth test lets a surface be behind its own depth in the map.
constexpr float kShadowBias = 0.45f;

// How far away what the view's centre looks at is: the first thing on its line, else the
// ground it comes down to, else as far as shadows go.
float Reach(Vector3 eye, Vector3 forward) {
    // From a step ahead: the eye is inside the player's own body.
    constexpr float kStep = 1;
    // The hit's distance counts from the ray's start, one step ahead of the eye, so the step is
    // added back.
    RaycastHit hit;
    if (Physics::Raycast(eye + forward * kStep, forward, hit, ShadowFit::kLongestReach))
        return hit.distance + kStep;
    // Takes the ground to be at height 0: an eye 2 up looking down with forward.y = -0.1 reaches
    // it after 20. The threshold keeps a level or rising view from dividing by zero or going
    // backwards.
    if (forward.y < -0.01f) return eye.y / -forward.y;
    return ShadowFit::kLongestReach;
}

}  // namespace

// Create() may have stopped early, so each name is deleted only if it was made. The GL context
// must still be current here.
WorldView::~WorldView() {
    if (instanceBuffer) gl::DeleteBuffers(1, &instanceBuffer);
    if (emptyVao) gl::DeleteVertexArrays(1, &emptyVao);
    if (shadowFramebuffer) gl::DeleteFramebuffers(1, &shadowFramebuffer);
    if (shadowTexture) gl::DeleteTextures(1, &shadowTexture);
}

// Builds the shaders, then the meshes, textures, instance buffer and shadow map. On failure it
// returns false with `error` set and leaves what it already made to the destructor.
bool WorldView::Create(std::string& error) {
    for (int variant = 0; variant < kVariants; ++variant) {
        // The skipped slots of `worlds` stay unbuilt, so UseWorld() must not be given both bits.
        if ((variant & kDissolve) && (variant & kSoft)) continue;  // never drawn together
        std::string defines;
        if (variant & kShadows) defines += "#define SHADOWS\n";
        if (variant & kDissolve) defines += "#define DISSOLVE\n";
        if (variant & kSoft) defines += "#define SOFT\n";
        if (!worlds[variant].Build((defines + kWorldVertex).c_str(),
                                   (defines + kWorldFragment).c_str(), error))
            return false;
    }
    if (!depth.Build(kDepthVertex, kDepthFragment, error) ||
        !sky.Build(kSkyVertex, kSkyFragment, error))
        return false;
    meshes.Upload();
    textures.Upload();
    gl::GenBuffers(1, &instanceBuffer);
    gl::GenVertexArrays(1, &emptyVao);
    gl::GenTextures(1, &shadowTexture);
    gl::BindTexture(GL_TEXTURE_2D, shadowTexture);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                   GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering together with the compare mode below is what gives the shader its blend of
    // four comparisons in one tap.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A sampler2DShadow needs this mode; without it the lookup's result is undefined. With LEQUAL
    // a point counts as lit when it is no deeper than the map.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::GenFramebuffers(1, &shadowFramebuffer);
    // The caller's target need not be framebuffer 0, so its binding is remembered and put back.
    GLint previous = 0;
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    const GLenum none = GL_NONE;
    // With depth alone attached there is no colour buffer to draw to or read from, and desktop GL
    // can call the framebuffer incomplete unless both are set to none.
    gl::DrawBuffers(1, &none);
    gl::ReadBuffer(GL_NONE);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Restored before the result is checked, so a failure leaves the caller's target bound too.
    gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        error = "the shadow map's framebuffer is incomplete";
        return false;
    }
    return true;
}

// Must run after both lists are filled and before anything is drawn. Three opaque boxes and two
// spheres become batches starting at 0 and 3, with counts 3 and 2. Within a pass the batches
// follow kDrawOrder, and DrawPass() keeps that order.
void WorldView::Upload() {
    instances.clear();
    batches.clear();
    for (bool rifle : {false, true}) {
        const DrawList& from = rifle ? rifleList : list;
        for (size_t p = 0; p < DrawList::kPasses; ++p) {
            for (WorldMesh m : kDrawOrder) {
                const auto& items = from.Of(static_cast<WorldPass>(p), m);
                if (items.empty()) continue;
                batches.push_back(
                    {static_cast<WorldPass>(p), m, instances.size(), items.size(), rifle});
                instances.insert(instances.end(), items.begin(), items.end());
            }
        }
    }
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const size_t bytes = instances.size() * sizeof(WorldInstance);
    // The buffer only ever grows, to at least double: from 1000 bytes, a need of 1200 gives 2000
    // and a need of 2500 gives 2500. That way a slowly growing scene does not reallocate each
    // frame.
    if (bytes > bufferCapacity) {
        bufferCapacity = std::max(bytes, bufferCapacity * 2);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity), nullptr,
                       GL_STREAM_DRAW);
    }
    if (bytes)
        gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

// ShadowInputs() and DrawShadows() both ask this, so the inputs compared are those of the batches
// drawn. Single instances can still opt out through their look flags, in the depth shader.
bool WorldView::CastsShadow(const Batch& b) {
    // The ground receives shadows; nothing under it to shade.
    const bool opaque = b.pass == WorldPass::Opaque || b.pass == WorldPass::Dissolving;
    return !b.rifle && opaque && b.mesh != WorldMesh::Ground;
}

// Lists the numbers the shadow map depends on: 16 for the light, then for each casting batch its
// mesh and 17 per instance. Two boxes alone give 16 + 1 + 34 = 51. Colours are left out because
// the depth shader does not read them; anything new that it reads has to be added here, or the map
// would go stale.
std::vector<float> WorldView::ShadowInputs(const Matrix4x4& lightViewProj) const {
    std::vector<float> inputs(lightViewProj.m, lightViewProj.m + 16);
    for (const Batch& b : batches) {
        if (!CastsShadow(b)) continue;
        inputs.push_back(static_cast<float>(b.mesh));
        for (size_t i = b.first; i < b.first + b.count; ++i) {
            const WorldInstance& instance = instances[i];
            inputs.insert(inputs.end(), instance.model, instance.model + 16);
            inputs.push_back(instance.look[2]);  // the flags: whether it casts at all
        }
    }
    return inputs;
}

void WorldView::DrawShadows(const Matrix4x4& lightViewProj, WorldStats& stats) {
    // The map is drawn again only when the light's square or a caster moved: a still
    // scene, as when the player lies aiming, keeps the last one.
    std::vector<float> inputs = ShadowInputs(lightViewProj);
    // The list always holds the light's 16 numbers, so it never equals an empty one and the first
    // call draws. Returning here touches no GL state and adds nothing to the statistics.
    if (inputs == shadowInputs) return;
    shadowInputs = std::move(inputs);
    GLint previous = 0;
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    gl::Viewport(0, 0, kShadowSize, kShadowSize);
    // Clearing obeys the depth mask, so it has to be on.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    // Set only after the clear, which the scissor would limit as well. The whole map is cleared to
    // far, then drawing is kept one texel away from its border, which the fragment shader counts
    // on for points outside the map.
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(1, 1, kShadowSize - 2, kShadowSize - 2);
    // Pushes stored depths away from the sun, more on steep slopes, so that surfaces do not shade
    // themselves. It works together with the bias in the world shader.
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(2, 4);
    depth.Use();
    gl::UniformMatrix4fv(depth.Uniform("uLightViewProj"), 1, GL_FALSE, lightViewProj.m);
    // A closed mesh's faces turned away from the sun lie behind the ones turned to it: left
    // out. The meshes wind counterclockwise seen from outside, and the sun's matrix, from
    // the engine's left-handed space, mirrors that: they are GL's front faces.
    gl::CullFace(GL_FRONT);
    for (const Batch& b : batches) {
        if (!CastsShadow(b)) continue;
        // Culling would open holes in the shadow of a mesh that is not closed, so those are drawn
        // from both sides.
        if (WorldMeshes::Closed(b.mesh))
            gl::Enable(GL_CULL_FACE);
        else
            gl::Disable(GL_CULL_FACE);
        meshes.Draw(b.mesh, instanceBuffer, b.first, b.count);
        ++stats.drawCalls;
        stats.triangles += static_cast<long>(b.count) * meshes.Triangles(b.mesh);
    }
    // The passes that follow expect these three off. The viewport is not put back here; Draw()
    // does that.
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Sets the uniforms that do not come from the palette; Draw() sets the sky's colours on the same
// program beforehand. It needs the opaque world's depth in place to skip covered pixels.
void WorldView::DrawSky(const Matrix4x4& viewProj, Vector3 eye, WorldStats& stats) {
    sky.Use();
    const Matrix4x4 inverse = Matrix4x4::Inverse(viewProj);
    gl::UniformMatrix4fv(sky.Uniform("uInvViewProj"), 1, GL_FALSE, inverse.m);
    gl::Uniform3f(sky.Uniform("uEye"), eye.x, eye.y, eye.z);
    gl::Uniform1i(sky.Uniform("uSurfaces"), 0);
    gl::Uniform1f(sky.Uniform("uCloudLayer"), static_cast<float>(Surface::Clouds));
    gl::Uniform1f(sky.Uniform("uTime"), Time::time());
    // The sky is tested against the depth but writes none; the mask is turned back on below.
    gl::DepthMask(GL_FALSE);
    // The triangle has no attributes, yet a core profile still wants a vertex array bound to draw.
    gl::BindVertexArray(emptyVao);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::DepthMask(GL_TRUE);
    ++stats.drawCalls;
    ++stats.triangles;
}

// Draws with whatever program and uniforms are current, so UseWorld() comes first. The rifle's
// batches are kept apart from the world's because they need another projection.
void WorldView::DrawPass(WorldPass pass, bool rifle, WorldStats& stats) {
    for (const Batch& b : batches) {
        if (b.pass != pass || b.rifle != rifle) continue;
        meshes.Draw(b.mesh, instanceBuffer, b.first, b.count);
        ++stats.drawCalls;
        stats.triangles += static_cast<long>(b.count) * meshes.Triangles(b.mesh);
    }
}

// Copies `lighting` as it stands now into one variant. Each program has uniforms of its own, so
// this is repeated for each variant used and again whenever the projection changes.
void WorldView::UseWorld(int variant) {
    ShaderProgram& p = worlds[variant];
    const WorldLighting& l = lighting;
    p.Use();
    gl::UniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, l.viewProj.m);
    gl::Uniform1i(p.Uniform("uSurfaces"), 0);
    // Only variants built with SHADOWS declare these uniforms. Unit 1 is where Draw() binds the
    // shadow map.
    if (variant & kShadows) {
        gl::UniformMatrix4fv(p.Uniform("uLightViewProj"), 1, GL_FALSE, l.lightViewProj.m);
        gl::Uniform1i(p.Uniform("uShadow"), 1);
        gl::Uniform1f(p.Uniform("uShadowBias"), l.shadowBias);
    }
    // Indexed by layer number. The shader's uTile has 16 entries, equal to the number of surfaces
    // now, so adding a Surface means enlarging that array too.
    float tiles[static_cast<int>(Surface::Count)];
    for (int i = 0; i < static_cast<int>(Surface::Count); ++i)
        tiles[i] = WorldTextures::Tile(static_cast<Surface>(i));
    gl::Uniform1fv(p.Uniform("uTile"), static_cast<int>(Surface::Count), tiles);
    gl::Uniform1f(p.Uniform("uSoftLayer"), static_cast<float>(Surface::Clouds));
    gl::Uniform3f(p.Uniform("uLightDir"), l.lightDir.x, l.lightDir.y, l.lightDir.z);
    gl::Uniform3f(p.Uniform("uEye"), l.eye.x, l.eye.y, l.eye.z);
    const auto colour = [&p](const char* name, Color c) {
        gl::Uniform3f(p.Uniform(name), c.r, c.g, c.b);
    };
    colour("uLightColor", l.lightColor);
    colour("uAmbient", l.ambient);
    colour("uSkyFill", l.skyFill);
    colour("uBounce", l.bounce);
    colour("uFogColor", l.fog);
    gl::Uniform1f(p.Uniform("uFogDensity"), l.fogDensity);
}

// Clears the target, gathers and uploads the instances, then runs the passes in an order that
// depth and blending rely on. Without a camera, or with an empty size, it stops after clearing to
// the sky's colour.
WorldStats WorldView::Draw(const Camera* view, int width, int height, bool shadows, bool rifle) {
    WorldStats stats;
    const Color skyColor = SceneView::SkyColor(view);
    gl::Viewport(0, 0, width, height);
    gl::ClearColor(skyColor.r, skyColor.g, skyColor.b, 1);
    // The clear skips the depth buffer while its mask is off.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Also keeps a height of 0 from reaching the division for the aspect ratio.
    if (!view || width <= 0 || height <= 0) return stats;

    const ScenePalette palette = ScenePalette::For(Engine::Current().ActiveScene().name());
    list.Clear();
    rifleList.Clear();
    scene.Collect(*view, palette, list);
    const Transform& eyeTransform = view->transform();
    const Vector3 eye = eyeTransform.position();
    const HeldWeapon weapon = scene.Weapon();
    if (rifle && weapon.present) {
        ViewRifle::Add(weapon, Matrix4x4::TRS(eye, eyeTransform.rotation(), Vector3::one()),
                       rifleList);
        stats.rifle = true;
    }
    Upload();

    const float aspect = static_cast<float>(width) / height;
    const Matrix4x4 viewMatrix = EyeMatrix(eye, eyeTransform.rotation());
    const Matrix4x4 viewProj = view->ProjectionMatrix(aspect) * viewMatrix;

    // The sun, its shadow square and the sky's colours.
    const Light* sun = Sun();
    // With no sun the light points straight down and is black, so only the ambient and sky light
    // are left.
    Vector3 lightDir{0, -1, 0};
    Color lightColor{0, 0, 0, 1};
    if (sun) {
        lightDir = sun->transform().forward();
        const Color c = sun->color * palette.sunTint;
        lightColor = {c.r * sun->intensity, c.g * sun->intensity, c.b * sun->intensity, 1};
    }
    const bool shadowed = shadows && sun;
    ShadowFrame shadow;
    if (shadowed) {
        const Vector3 forward = eyeTransform.forward();
        // The ray is cast only for a view that ShadowFit calls narrow; otherwise the reach passed
        // on is 0.
        const float reach = ShadowFit::Narrow(view->fieldOfView) ? Reach(eye, forward) : 0;
        shadow =
            ShadowFit::Fit({eye, forward, view->fieldOfView, aspect, reach}, lightDir, kShadowSize);
    }
    const Matrix4x4& lightViewProj = shadow.lightViewProj;
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    // Meshes are seen from both sides: the vertex shader turns normals towards the eye instead of
    // culling.
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    if (shadowed) {
        DrawShadows(lightViewProj, stats);
        // DrawShadows() may have left the viewport at the map's size.
        gl::Viewport(0, 0, width, height);
    }

    // Serves as both the fog's colour and the sky's horizon, so distant ground fades into the sky
    // without an edge.
    const Color horizon = Mix(skyColor, palette.haze, 0.55f);
    lighting.viewProj = viewProj;
    lighting.lightViewProj = lightViewProj;
    // Turns a distance along the light into the map's 0 .. 1 depth: with a span of 90, 0.45
    // becomes 0.005.
    lighting.shadowBias = kShadowBias / shadow.depthSpan;
    lighting.lightDir = lightDir;
    lighting.eye = eye;
    lighting.lightColor = lightColor;
    lighting.ambient = RenderSettings::ambientLight();
    // Light from the sky above and bounced off the sunlit ground below fills the shade.
    lighting.skyFill = skyColor * 0.5f;
    lighting.bounce = palette.groundTint * lightColor * 0.3f;
    lighting.fog = horizon;
    lighting.fogDensity = palette.fogDensity;
    // The shadow map goes on unit 1 and the surfaces on unit 0, matching the sampler numbers set
    // in UseWorld() and DrawSky().
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, shadowTexture);
    gl::ActiveTexture(GL_TEXTURE0);
    textures.Bind(0);

    if (stats.rifle) {
        // First, in the front of the depth range with a near plane of its own, so it never
        // cuts into walls and the world's pixels it hides are not shaded.
        lighting.viewProj = DepthSlice(-1, kRifleDepthEnd) *
                            Matrix4x4::Perspective(55, aspect, 0.02f, 5) * viewMatrix;
        // Variant 0 looks up no shadow: the rifle casts none and receives none.
        UseWorld(0);
        DrawPass(WorldPass::Opaque, true, stats);
        // Moves the world behind the rifle's slice for the passes below. Without a rifle the world
        // keeps the full range.
        lighting.viewProj = DepthSlice(kRifleDepthEnd, 1) * viewProj;
    }
    const int shadowBit = shadowed ? kShadows : 0;
    UseWorld(shadowBit);
    DrawPass(WorldPass::Opaque, false, stats);
    // Dissolving has a variant of its own because a shader with discard can stop the GPU from
    // rejecting hidden pixels early; the plain opaque pass keeps that gain.
    UseWorld(shadowBit | kDissolve);
    DrawPass(WorldPass::Dissolving, false, stats);
    // The sky after the opaque world: only the pixels nothing covers are shaded.
    const Color zenith = Mix(skyColor, {0.18f, 0.36f, 0.7f, 1}, 0.35f);
    // Uniforms stay with their program, so these still hold when DrawSky() selects it again.
    sky.Use();
    gl::Uniform3f(sky.Uniform("uSunDir"), -lightDir.x, -lightDir.y, -lightDir.z);
    gl::Uniform3f(sky.Uniform("uZenith"), zenith.r, zenith.g, zenith.b);
    gl::Uniform3f(sky.Uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
    // Less green and blue makes the disc warmer than the light it casts. Without a sun this is
    // black and no disc shows.
    gl::Uniform3f(sky.Uniform("uSun"), lightColor.r, lightColor.g * 0.95f, lightColor.b * 0.85f);
    gl::Uniform1f(sky.Uniform("uCloudCover"), palette.cloudCover);
    DrawSky(viewProj, eye, stats);
    // Blended things come after the sky so that it shows through them. They are tested against the
    // world's depth but write none, or one puff would cut away another drawn later.
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    UseWorld(shadowBit | kSoft);
    DrawPass(WorldPass::Blended, false, stats);
    // Silhouettes are unlit: no shadow to look up. They show through the world but not
    // through the rifle: flattened onto the front of the world's depth range.
    lighting.viewProj = DepthSlice(kRifleDepthEnd, kRifleDepthEnd) * viewProj;
    UseWorld(0);
    DrawPass(WorldPass::Outline, false, stats);
    // Mask and blending go back to their defaults, and the vertex array is unbound so that later
    // attribute calls cannot alter it.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);

    gl::BindVertexArray(0);
    return stats;
}
