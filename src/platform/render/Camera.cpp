/*
 * Keeps a shared list of the enabled cameras and converts points between world, viewport and
 * screen space. OnEnable adds a camera to the list, while OnDisable and the destructor take it
 * out, so the static queries see what is enabled now. World to screen goes through the view
 * matrix, then halfExtent to reach viewport units, then the pixel rect; the way back undoes these
 * steps in reverse order.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/ComponentList.h"

namespace engine {

namespace {
// Built on first use, so it exists whenever the first camera registers. Entries can be null, which
// the loops below skip.
media::ComponentList<Camera, &Camera::listSlot_>& cameras() {
    static media::ComponentList<Camera, &Camera::listSlot_> list;
    return list;
}
}  // namespace

Camera::~Camera() {
    cameras().remove(this);
}
void Camera::OnEnable() {
    cameras().add(this);
}
void Camera::OnDisable() {
    cameras().remove(this);
}

Camera* Camera::main() {
    for (Camera* c : cameras().items())
        if (c && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

void Camera::allCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : cameras().items())
        if (c) out.push_back(c);
    // Stable, so cameras of equal depth keep their list order instead of swapping places in the
    // drawing order.
    std::stable_sort(out.begin(), out.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    allCameras(out);
    return out;
}

int Camera::allCamerasCount() {
    int n = 0;
    for (Camera* c : cameras().items()) n += c != nullptr;
    return n;
}

bool Camera::pixelRectContains(Vector2 s) const {
    float x0 = rect.x * float(Screen::width()), y0 = rect.y * float(Screen::height());
    return s.x >= x0 && s.y >= y0 && s.x <= x0 + float(pixelWidth()) &&
           s.y <= y0 + float(pixelHeight());
}

int Camera::pixelWidth() const {
    // At least one pixel, since aspect and ScreenToViewportPoint divide by these sizes.
    return std::max(1, Mathf::RoundToInt(rect.z * float(Screen::width())));
}
int Camera::pixelHeight() const {
    return std::max(1, Mathf::RoundToInt(rect.w * float(Screen::height())));
}
float Camera::aspect() const {
    return float(pixelWidth()) / float(pixelHeight());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // The object's own scale is left out, so view-space z stays a distance in metres.
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one);
}
Matrix4x4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

namespace {
// Half the size of the view at `distance` in front of the camera [m].
Vector2 halfExtent(const Camera& c, float distance) {
    // At 60 degrees and 10 m, half the height is tan(30 degrees) * 10, about 5.77 m. An
    // orthographic view has the same size at every distance.
    float h = c.orthographic ? c.orthographicSize
                             : std::tan(c.fieldOfView * 0.5f * Mathf::Deg2Rad) * distance;
    return {h * c.aspect(), h};
}
}  // namespace

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector2 half = halfExtent(*this, v.z);
    // A point level with a perspective camera has no extent to divide by, so it reports the
    // centre.
    if (half.x == 0 || half.y == 0) return {0.5f, 0.5f, v.z};
    return {0.5f + 0.5f * v.x / half.x, 0.5f + 0.5f * v.y / half.y, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
    Vector2 half = halfExtent(*this, p.z);
    // 0..1 becomes -1..1 before scaling, so 0.5 lands on the view axis and 1 on the right or top
    // edge.
    Vector3 v{(p.x * 2 - 1) * half.x, (p.y * 2 - 1) * half.y, p.z};
    return cameraToWorldMatrix().MultiplyPoint3x4(v);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    float x0 = rect.x * float(Screen::width()), y0 = rect.y * float(Screen::height());
    return {(s.x - x0) / float(pixelWidth()), (s.y - y0) / float(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 p) const {
    float x0 = rect.x * float(Screen::width()), y0 = rect.y * float(Screen::height());
    return {x0 + p.x * float(pixelWidth()), y0 + p.y * float(pixelHeight()), p.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 p) const {
    Vector3 origin = ViewportToWorldPoint({p.x, p.y, nearClipPlane});
    // Perspective rays fan out from the camera position; orthographic ones all run parallel to its
    // forward.
    Vector3 dir = orthographic ? transform()->forward() : origin - transform()->position();
    return Ray(origin, dir);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
