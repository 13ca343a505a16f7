/*
 * Draws a frame: each camera draws into its own off-screen target, the result passes through the
 * effect chain and is stretched onto the screen, and the 2D layers are painted over everything at
 * the end. Within a camera the order is shadow map, clear, opaque runs, blended runs, particles
 * and texts. collect refills the shared item and instance lists for the shadow pass and again for
 * the camera pass, so one pass must finish with them before the next begins. init must succeed
 * before render, and a GL context must be current throughout, destruction included.
 */
#include "platform/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Mesh.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/gl/Billboards.h"
#include "platform/gl/EffectChain.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlTexture.h"
#include "platform/gl/GpuCache.h"
#include "platform/gl/GuiPainter.h"
#include "platform/gl/Instancing.h"
#include "platform/gl/MaterialLook.h"
#include "platform/gl/RenderMath.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/SceneShaders.h"
#include "platform/render/Render.h"
#include "platform/render/RenderInternal.h"

namespace engine::gl {

namespace {

constexpr int kShadowMapSize = 2048;  // [texels] a side
// kMainUnit stays the active unit between draws, because applySurface binds the main texture
// without selecting a unit; code that switches units has to switch back.
constexpr int kMainUnit = 0, kShadowUnit = 1, kDissolveUnit = 2;

// Uniform locations of the surface pass.
struct SurfaceUniforms {
    int view, viewProj, shadowMat, mainST, dissolveST;
    int lit, selfIllum, color, emission, mainTex, ambient;
    int lightCount, lightPos, lightDir, lightColor, lightParams;
    int fogMode, fog, fogColor;
    int shadowLight, shadowMap, shadowStrength, shadowTexel;
    int dissolveTex, dissolvePower, dissolveEdge, dissolveThickness;

    void find(const GlProgram& p) {
        view = p.uniform("uView");
        viewProj = p.uniform("uViewProj");
        shadowMat = p.uniform("uShadowMat");
        mainST = p.uniform("uMainST");
        dissolveST = p.uniform("uDissolveST");
        lit = p.uniform("uLit");
        selfIllum = p.uniform("uSelfIllum");
        color = p.uniform("uColor");
        emission = p.uniform("uEmission");
        mainTex = p.uniform("uMainTex");
        ambient = p.uniform("uAmbient");
        lightCount = p.uniform("uLightCount");
        lightPos = p.uniform("uLightPos");
        lightDir = p.uniform("uLightDir");
        lightColor = p.uniform("uLightColor");
        lightParams = p.uniform("uLightParams");
        fogMode = p.uniform("uFogMode");
        fog = p.uniform("uFog");
        fogColor = p.uniform("uFogColor");
        shadowLight = p.uniform("uShadowLight");
        shadowMap = p.uniform("uShadowMap");
        shadowStrength = p.uniform("uShadowStrength");
        shadowTexel = p.uniform("uShadowTexel");
        dissolveTex = p.uniform("uDissolveTex");
        dissolvePower = p.uniform("uDissolvePower");
        dissolveEdge = p.uniform("uDissolveEdge");
        dissolveThickness = p.uniform("uDissolveThickness");
    }
};

// The six planes of a view-projection matrix (Gribb-Hartmann), inside where a.p + d >= 0.
struct Frustum {
    Vector4 plane[6];
    explicit Frustum(const Matrix4x4& m) {
        Vector4 r[4] = {m.GetRow(0), m.GetRow(1), m.GetRow(2), m.GetRow(3)};
        // Clip space keeps -w <= x <= w, so row 3 plus row 0 is the left plane and row 3 minus row
        // 0 the right one; y and z follow the same pattern.
        for (int i = 0; i < 3; ++i) {
            plane[i * 2] = r[3] + r[i];
            plane[i * 2 + 1] = r[3] - r[i];
        }
        // Unit normals turn the plane equation into a distance in world units, which sees() can
        // compare with a radius.
        for (Vector4& p : plane) {
            float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (len > 0) p = p * (1.0f / len);
        }
    }
    // Tests the sphere around the box, not the box itself: extents (1, 2, 2) give radius 3, so the
    // box is dropped only when its centre lies more than 3 outside some plane. Objects just out of
    // view may therefore still be drawn.
    bool sees(const Bounds& b) const {
        float radius = b.extents.magnitude();
        for (const Vector4& p : plane)
            if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w < -radius)
                return false;
        return true;
    }
};

// No transpose is asked for, so m.m must hold the matrix column by column.
void setMatrix(int location, const Matrix4x4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, m.m);
}

Vector4 toVec(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// NaN in shadowDistance means no override, and the current quality level's distance applies.
float shadowDistanceInForce() {
    float d = QualitySettings::shadowDistance;
    return std::isnan(d) ? QualitySettings::current().shadowDistance : d;
}

// What the camera leaves of the picture below it before drawing.
bool keepsPictureBelow(CameraClearFlags f) {
    return f == CameraClearFlags::Depth || f == CameraClearFlags::Nothing;
}

}  // namespace

struct SceneRenderer::Impl {
    GlProgram surface, dissolving, plain, shadow, blit;
    SurfaceUniforms su{}, du{};  // of surface and dissolving
    // shadow.use and blit.use do not update this, so it holds only from frameUniforms to the end
    // of blendedPass; frameUniforms sets it afresh for each camera.
    const GlProgram* inUse = nullptr;
    GpuCache cache;
    EffectChain effects;
    GuiPainter painter;
    // One target per position in the camera list, kept across frames and never shrunk; held by
    // pointer because RenderTarget cannot be copied or moved.
    std::vector<std::unique_ptr<RenderTarget>> cameraTargets;
    unsigned shadowFbo = 0, shadowDepth = 0;
    unsigned emptyVao = 0, quadVao = 0, quadVbo = 0;
    FrameStats stats;

    // Reused every frame (no allocation once grown).
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<Renderer*> renderers;
    std::vector<DrawItem> items;
    std::vector<Instance> instances, ordered;
    std::vector<std::pair<size_t, size_t>> blendedRuns;  // [first, end) of items
    InstanceBuffer surfaceInstances, shadowInstances;
    std::vector<QuadVertex> quads;
    // Scratch look shared by meshes, particles and texts; drawRun reads it, so it has to be filled
    // just before.
    SurfaceLook look;

    // Per camera.
    Matrix4x4 shadowMatrix;
    // Index into lights, which is also the order the shader receives them in; -1 means no shadows
    // for this camera.
    int shadowLightIndex = -1;

    ~Impl() {
        cache.release();
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowDepth) glDeleteTextures(1, &shadowDepth);
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
        if (quadVao) glDeleteVertexArrays(1, &quadVao);
        if (quadVbo) glDeleteBuffers(1, &quadVbo);
    }

    bool init(const std::string& contentDir, std::string& error);
    void makeShadowMap();
    void makeQuadBuffer();
    void render(unsigned target, int width, int height, double time);
    void drawCamera(Camera& cam, size_t index, unsigned screen, int width, int height, double time);
    void clearOrKeep(const Camera& cam, const RenderTarget& t, unsigned screen, PixelRect vp);
    void shadowPass(const Camera& cam, const Light& caster);
    void frameUniforms(const CameraMatrices& m);
    void frameUniforms(const GlProgram& p, const SurfaceUniforms& u, const CameraMatrices& m);
    void lightUniforms(const SurfaceUniforms& u);
    const SurfaceUniforms& useSurface(bool dissolve);
    void collect(const Camera& cam, const Frustum& view, bool casters);
    void opaquePass(const Camera& cam, const CameraMatrices& m);
    void blendedPass(const Camera& cam);
    void drawRun(size_t first, size_t end);
    void applySurface(const SurfaceLook& s, bool placeholderMesh, bool receiveShadows);
    void setBlend(Blend b);
    void drawQuads(const SurfaceLook& s);
    void particles(const Camera& cam);
    void texts(const Camera& cam);
    void present(unsigned picture, unsigned screen, PixelRect vp);
    const Light* shadowCaster() const;
};

// plain and blit are the minimum for a picture, so only their failure stops init and fills error.
// The other parts report through why and leave a reduced renderer, without surface lighting,
// dissolves, shadows, camera effects or 2D drawing.
bool SceneRenderer::Impl::init(const std::string& contentDir, std::string& error) {
    if (!plain.build("plain", shaders::kPlainVertex, shaders::kPlainFragment, error)) return false;
    if (!blit.build("blit", shaders::kBlitVertex, shaders::kBlitFragment, error)) return false;
    std::string why;
    // A surface pass that fails is logged by build(); objects are drawn plain then.
    if (surface.build("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment, why))
        su.find(surface);
    // The same sources are built a second time with DISSOLVE defined, giving useSurface a variant
    // to switch to.
    if (dissolving.build("dissolve", shaders::kSurfaceVertex, shaders::kSurfaceFragment, why,
                         "#define DISSOLVE\n"))
        du.find(dissolving);
    if (!shadow.build("shadow", shaders::kPlainVertex, shaders::kShadowFragment, why))
        Log::warning("renderer: no shadows (" + why + ")");
    cache.init();
    makeShadowMap();
    makeQuadBuffer();
    glGenVertexArrays(1, &emptyVao);
    if (!effects.init(why)) Log::error("renderer: camera effects are off: " + why);
    if (!painter.init(contentDir, why)) Log::error("renderer: no 2D drawing: " + why);
    return true;
}

void SceneRenderer::Impl::makeShadowMap() {
    glGenTextures(1, &shadowDepth);
    glBindTexture(GL_TEXTURE_2D, shadowDepth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    setSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    // In comparison mode a lookup returns the result of testing a depth against the stored one,
    // passing when it is less or equal; with linear filtering the results of neighbouring texels
    // can be blended.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::Impl::makeQuadBuffer() {
    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    // The vertex array remembers these pointers together with quadVbo, so drawQuads can refill the
    // buffer without setting them again. The attribute numbers and float counts (3, 3, 2, 4) must
    // match the shaders' inputs.
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(QuadVertex, p));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(QuadVertex, n));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(QuadVertex, uv));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(QuadVertex, c));
    glBindVertexArray(0);
}

// Picks the first directional light with shadows on; there is one shadow map, so later ones cast
// none. Writing the distance test as !(d > 0) turns away zero, negatives and NaN alike.
const Light* SceneRenderer::Impl::shadowCaster() const {
    if (!shadow.ready() || !QualitySettings::current().shadows || !(shadowDistanceInForce() > 0))
        return nullptr;
    for (const Light* l : lights)
        if (l->lightType == LightType::Directional && l->shadows != LightShadows::None) return l;
    return nullptr;
}

void SceneRenderer::Impl::render(unsigned target, int width, int height, double time) {
    stats = {};
    Camera::allCameras(cameras);
    Light::allLights(lights);
    Renderer::allRenderers(renderers);
    // lightUniforms fills fixed arrays of kMaxLights entries, so the list is cut here; a light
    // past the limit neither shines nor casts a shadow.
    if (lights.size() > size_t(shaders::kMaxLights)) lights.resize(size_t(shaders::kMaxLights));
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box, so one left on would clear only part of the target. The black
    // stays wherever no camera's viewport reaches.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cameraTargets.size() < cameras.size()) cameraTargets.resize(cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i)
        drawCamera(*cameras[i], i, target, width, height, time);
    stats.cameras = int(cameras.size());
    // The 2D layers, over everything, at the screen's own size.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    // present leaves the last camera's viewport set and blending off, so the state for full-screen
    // 2D is set again here.
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    painter.paint(width, height);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::Impl::drawCamera(Camera& cam, size_t index, unsigned screen, int width,
                                     int height, double time) {
    PixelRect vp = viewportRect(cam, width, height);
    // The quality level's resolution scale: fewer pixels drawn, stretched back onto the screen.
    float scale = std::clamp(QualitySettings::current().resolutionScale, 0.1f, 1.0f);
    // A 1920 x 1080 viewport at scale 0.5 is drawn at 960 x 540; the minimum of 1 keeps tiny
    // viewports from rounding to nothing.
    int w = std::max(1, int(std::lround(float(vp.width) * scale)));
    int h = std::max(1, int(std::lround(float(vp.height) * scale)));
    auto& slot = cameraTargets[index];
    if (!slot) slot = std::make_unique<RenderTarget>();
    if (!slot->ensure(w, h)) {
        Log::error("renderer: the driver refuses a " + std::to_string(w) + "x" + std::to_string(h) +
                   " picture for a camera");
        return;
    }
    CameraMatrices m = cameraMatrices(cam);
    const Light* caster = shadowCaster();
    shadowLightIndex = -1;
    if (caster) {
        // Runs before the camera's target is bound, because the shadow pass changes the
        // framebuffer, the viewport and face culling, which the steps below set again.
        shadowPass(cam, *caster);
        shadowLightIndex = int(std::find(lights.begin(), lights.end(), caster) - lights.begin());
    }
    clearOrKeep(cam, *slot, screen, vp);
    glViewport(0, 0, w, h);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glVertexAttrib4f(3, 1, 1, 1, 1);  // meshes carry no vertex colour
    // Has to follow the shadow pass: it sends shadowMatrix and the strength of the light at
    // shadowLightIndex.
    frameUniforms(m);
    opaquePass(cam, m);
    blendedPass(cam);
    unsigned picture = effects.apply(cam, slot->colour(), w, h, time);
    present(picture, screen, vp);
}

void SceneRenderer::Impl::clearOrKeep(const Camera& cam, const RenderTarget& t, unsigned screen,
                                      PixelRect vp) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer());
    // Both of these flags start from the part of the screen under the viewport, scaled to the
    // target's size. Depth is cleared either way, since the target's own depth buffer still holds
    // an earlier drawing and not the depth of the picture copied in.
    if (keepsPictureBelow(cam.clearFlags)) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screen);
        glBlitFramebuffer(vp.x, vp.y, vp.x + vp.width, vp.y + vp.height, 0, 0, t.width(),
                          t.height(), GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer());
        glClear(GL_DEPTH_BUFFER_BIT);
        return;
    }
    Color c = cam.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::Impl::shadowPass(const Camera& cam, const Light& caster) {
    shadowMatrix = directionalShadowMatrix(cam, caster, shadowDistanceInForce());
    // Culls with the light's matrix rather than the camera's, so objects outside the camera's view
    // can still cast into it.
    collect(cam, Frustum(shadowMatrix), true);
    shadowInstances.upload(ordered);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // thin walls and quads cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that surfaces do not shadow
    // themselves through limited depth precision.
    glPolygonOffset(1.5f, 2.0f);
    shadow.use();
    setMatrix(shadow.uniform("uViewProj"), shadowMatrix);
    // Each turn draws one run of equal meshes: A, A, B gives [0, 2) and [2, 3). The run's start
    // also serves as its first instance, so ordered has to follow the order of items.
    for (size_t a = 0, b; a < items.size(); a = b) {
        for (b = a + 1; b < items.size() && items[b].mesh == items[a].mesh;) ++b;
        shadowInstances.bind(*items[a].mesh, uint32_t(a));
        glDrawElementsInstanced(GL_TRIANGLES, items[a].mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(b - a));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// The visible renderers of the camera's layers as draw items, grouped; `casters` takes only
// those that cast shadows, with no material, so they group by mesh alone.
void SceneRenderer::Impl::collect(const Camera& cam, const Frustum& view, bool casters) {
    items.clear();
    instances.clear();
    Vector3 eye = cam.transform()->position(), ahead = cam.transform()->forward();
    for (Renderer* r : renderers) {
        if (casters && !r->castShadows) continue;
        if (!cam.cullingMask.contains(r->gameObject()->layer())) continue;
        auto* filter = r->GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->mesh() : nullptr;
        if (!mesh) continue;
        Bounds bounds = r->bounds();
        if (!view.sees(bounds)) {
            stats.culled += !casters;
            continue;
        }
        Matrix4x4 model = r->transform()->localToWorldMatrix();
        DrawItem item;
        // The address is kept until the pass has drawn, so cache entries must stay put while
        // others are loaded.
        item.mesh = &cache.mesh(*mesh);
        item.material = casters ? nullptr : r->materialForDrawing(0);
        // Casters all get the same material, shadow and mirroring values, so none of these splits
        // a run; mirroring does not matter there because the shadow pass draws both faces.
        item.receiveShadows = casters || r->receiveShadows;
        item.mirrored = !casters && model.determinant() < 0;
        item.instance = uint32_t(instances.size());
        // Distance of the bounds' centre along the view direction, not in a straight line: a
        // centre 3 to the side and 10 ahead gets 10.
        item.depth = Vector3::Dot(bounds.center - eye, ahead);
        items.push_back(item);
        instances.emplace_back();
        fillInstance(model, instances.back());
    }
    groupDraws(items, instances, ordered);
}

void SceneRenderer::Impl::frameUniforms(const CameraMatrices& m) {
    // Without the surface program the whole camera is drawn with plain; drawRun and drawQuads test
    // the same ready() and then set only its colour.
    if (!surface.ready()) {
        plain.use();
        inUse = &plain;
        setMatrix(plain.uniform("uViewProj"), m.viewProjection);
        return;
    }
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowDepth);
    glActiveTexture(GL_TEXTURE0 + kMainUnit);
    // Uniform values belong to each program, so both need the full set; surface goes last and is
    // left in use for the first draw.
    if (dissolving.ready()) frameUniforms(dissolving, du, m);
    frameUniforms(surface, su, m);
}

void SceneRenderer::Impl::frameUniforms(const GlProgram& p, const SurfaceUniforms& u,
                                        const CameraMatrices& m) {
    p.use();
    inUse = &p;
    setMatrix(u.view, m.view);
    setMatrix(u.viewProj, m.viewProjection);
    setMatrix(u.shadowMat, shadowMatrix);
    Color a = RenderSettings::ambientLight;
    float ai = RenderSettings::ambientIntensity;
    glUniform3f(u.ambient, a.r * ai, a.g * ai, a.b * ai);
    FogTerms fog = fogTerms();
    glUniform1i(u.fogMode, fog.mode);
    glUniform3f(u.fog, fog.start, fog.end, fog.density);
    Color fc = RenderSettings::fogColor;
    glUniform3f(u.fogColor, fc.r, fc.g, fc.b);
    glUniform1i(u.mainTex, kMainUnit);
    glUniform1i(u.shadowMap, kShadowUnit);
    glUniform1i(u.dissolveTex, kDissolveUnit);
    glUniform1f(u.shadowTexel, 1.0f / float(kShadowMapSize));
    lightUniforms(u);
}

// The dissolving program for dissolve looks when it compiled, else the plain surface one.
const SurfaceUniforms& SceneRenderer::Impl::useSurface(bool dissolve) {
    const GlProgram& p = dissolve && dissolving.ready() ? dissolving : surface;
    if (inUse != &p) {
        p.use();
        inUse = &p;
    }
    // Locations are valid only for the program they came from, so callers must set uniforms
    // through the set returned here.
    return &p == &dissolving ? du : su;
}

void SceneRenderer::Impl::lightUniforms(const SurfaceUniforms& u) {
    float pos[shaders::kMaxLights][4], dir[shaders::kMaxLights][4];
    float colour[shaders::kMaxLights][3], params[shaders::kMaxLights][4];
    int n = int(lights.size());
    float strength = 1;
    for (int i = 0; i < n; ++i) {
        const Light& l = *lights[size_t(i)];
        Vector3 p = l.transform()->position(), d = l.transform()->forward();
        int type = l.lightType == LightType::Area ? int(LightType::Point) : int(l.lightType);
        // A spot angle of 60 gives a half angle of 30 degrees, sent as the cosines 0.866 for the
        // half angle and 0.914 for 0.8 of it. The clamp keeps the half angle below 90 degrees, so
        // the cosine stays positive.
        float half = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
        pos[i][0] = p.x, pos[i][1] = p.y, pos[i][2] = p.z, pos[i][3] = float(type);
        dir[i][0] = d.x, dir[i][1] = d.y, dir[i][2] = d.z, dir[i][3] = 0;
        colour[i][0] = l.color.r * l.intensity;
        colour[i][1] = l.color.g * l.intensity;
        colour[i][2] = l.color.b * l.intensity;
        params[i][0] = l.range, params[i][1] = std::cos(half), params[i][2] = std::cos(half * 0.8f);
        params[i][3] = 0;
        if (i == shadowLightIndex) strength = Mathf::Clamp01(l.shadowStrength);
    }
    glUniform1i(u.lightCount, n);
    if (n > 0) {
        glUniform4fv(u.lightPos, n, &pos[0][0]);
        glUniform4fv(u.lightDir, n, &dir[0][0]);
        glUniform3fv(u.lightColor, n, &colour[0][0]);
        glUniform4fv(u.lightParams, n, &params[0][0]);
    }
    glUniform1f(u.shadowStrength, strength);
}

// Draws the opaque runs at once and only notes the others, so that blended surfaces later find the
// opaque colour and depth complete behind them.
void SceneRenderer::Impl::opaquePass(const Camera& cam, const CameraMatrices& m) {
    collect(cam, Frustum(m.viewProjection), false);
    surfaceInstances.upload(ordered);
    blendedRuns.clear();
    for (size_t a = 0, b; a < items.size(); a = b) {
        for (b = a + 1; b < items.size() && sameDraw(items[a], items[b]);) ++b;
        readSurface(items[a].material, look);
        if (look.blend == Blend::Opaque)
            drawRun(a, b);
        else
            blendedRuns.emplace_back(a, b);
    }
}

void SceneRenderer::Impl::blendedPass(const Camera& cam) {
    glEnable(GL_BLEND);
    // Blended surfaces are still tested against the opaque depth but do not write their own, so
    // one cannot hide another that is drawn later.
    glDepthMask(GL_FALSE);
    for (auto [a, b] : blendedRuns) {
        // Read again because look is shared and holds whatever run opaquePass read last.
        readSurface(items[a].material, look);
        setBlend(look.blend);
        drawRun(a, b);
    }
    // quadVao supplies only attributes 0 to 3, so the per-instance ones need identity values
    // before quads are drawn.
    identityInstance();
    particles(cam);
    texts(cam);
    // glClear obeys the depth mask too; left off, it would stop clearOrKeep from clearing depth
    // for the next camera.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::Impl::setBlend(Blend b) {
    if (b == Blend::Additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Items [first, end) share their mesh and material: one instanced draw.
void SceneRenderer::Impl::drawRun(size_t first, size_t end) {
    const DrawItem& item = items[first];
    const GpuMesh& g = *item.mesh;
    if (surface.ready()) {
        applySurface(look, g.placeholder, item.receiveShadows);
    } else {
        Vector4 c = g.placeholder ? toVec(Color::magenta) : toVec(look.color);
        glUniform4f(plain.uniform("uColor"), c.x, c.y, c.z, 1);
    }
    // Meshes wind clockwise; a transform with a negative determinant reverses that, and without
    // the switch culling would remove the front faces.
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    surfaceInstances.bind(g, uint32_t(first));
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            GLsizei(end - first));
    ++stats.drawCalls;
    stats.objects += int(end - first);
}

void SceneRenderer::Impl::applySurface(const SurfaceLook& s, bool placeholderMesh,
                                       bool receiveShadows) {
    const SurfaceUniforms& u = useSurface(s.dissolve && !placeholderMesh);
    unsigned main = placeholderMesh ? cache.magenta() : cache.texture(s.mainTexture);
    // A placeholder mesh or texture is drawn unlit and with a white tint, so that neither light
    // nor the material's colour alters the magenta.
    bool placeholder = placeholderMesh || main == cache.magenta();
    glUniform1i(u.lit, s.lit && !placeholder);
    glUniform1i(u.selfIllum, s.selfIllum);
    Vector4 c = placeholder ? toVec(Color::white) : toVec(s.color);
    glUniform4f(u.color, c.x, c.y, c.z, c.w);
    glUniform3f(u.emission, s.emission.r, s.emission.g, s.emission.b);
    glUniform4f(u.mainST, s.mainST.x, s.mainST.y, s.mainST.z, s.mainST.w);
    // -1 turns shadowing off for this draw, whichever light the camera's shadow map belongs to.
    glUniform1i(u.shadowLight, receiveShadows ? shadowLightIndex : -1);
    glBindTexture(GL_TEXTURE_2D, main);
    if (!s.dissolve) return;
    glUniform4f(u.dissolveST, s.dissolveST.x, s.dissolveST.y, s.dissolveST.z, s.dissolveST.w);
    glUniform1f(u.dissolvePower, s.dissolvePower);
    glUniform3f(u.dissolveEdge, s.dissolveEdge.r, s.dissolveEdge.g, s.dissolveEdge.b);
    glUniform1f(u.dissolveThickness, s.dissolveThickness);
    glActiveTexture(GL_TEXTURE0 + kDissolveUnit);
    glBindTexture(GL_TEXTURE_2D, cache.texture(s.dissolveTexture));
    glActiveTexture(GL_TEXTURE0 + kMainUnit);
}

void SceneRenderer::Impl::drawQuads(const SurfaceLook& s) {
    if (quads.empty()) return;
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    // A fresh store each time, so the driver need not wait for the previous draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(QuadVertex)), quads.data(),
                 GL_STREAM_DRAW);
    if (surface.ready()) {
        applySurface(s, false, false);
    } else {
        glUniform4f(plain.uniform("uColor"), s.color.r, s.color.g, s.color.b, s.color.a);
    }
    setBlend(s.blend);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads.size()));
    ++stats.drawCalls;
    ++stats.objects;
}

void SceneRenderer::Impl::particles(const Camera& cam) {
    Vector3 right = cam.transform()->right(), up = cam.transform()->up();
    glDisable(GL_CULL_FACE);
    particleSystems().forEach([&](ParticleSystem* ps) {
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) return;
        if (!cam.cullingMask.contains(ps->gameObject()->layer())) return;
        auto* r = ps->GetComponent<Renderer>();
        readSurface(r ? r->materialForDrawing(0) : nullptr, look);
        // Particles are drawn unlit, and an opaque look becomes alpha because this pass runs with
        // blending on and depth writes off.
        look.lit = false;
        if (look.blend == Blend::Opaque) look.blend = Blend::Alpha;
        quads.clear();
        appendParticleQuads(*ps, right, up, quads);
        drawQuads(look);
    });
    glEnable(GL_CULL_FACE);
}

void SceneRenderer::Impl::texts(const Camera& cam) {
    glDisable(GL_CULL_FACE);
    for (GameObject* go : Runtime::current().objects()) {
        if (!go || !go->activeInHierarchy() || !cam.cullingMask.contains(go->layer())) continue;
        auto* text = go->GetComponent<TextMesh>();
        if (!text || text->text.empty()) continue;
        // A fresh look drops whatever the last particle system or mesh left in the shared one.
        look = SurfaceLook{};
        look.lit = false;
        look.blend = Blend::Alpha;
        quads.clear();
        appendTextQuads(*text, go->transform()->localToWorldMatrix(), quads);
        drawQuads(look);
    }
    glEnable(GL_CULL_FACE);
}

void SceneRenderer::Impl::present(unsigned picture, unsigned screen, PixelRect vp) {
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    // The viewport has the screen size while the picture has the scaled one, so this draw undoes
    // the resolution scale.
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    blit.use();
    glUniform1i(blit.uniform("uPicture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    // No vertex buffer is read here, but a core profile needs some vertex array bound; the blit
    // shader has to make the three corners from the vertex number alone.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can delete Impl only where its type is complete.
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::init(const std::string& contentDir, std::string& error) {
    return impl_->init(contentDir, error);
}

void SceneRenderer::render(unsigned target, int width, int height, double time) {
    impl_->render(target, width, height, time);
}

const FrameStats& SceneRenderer::stats() const {
    return impl_->stats;
}

}  // namespace engine::gl
