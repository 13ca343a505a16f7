/*
 * Implements the larger parts of the scalar, vector, quaternion and matrix maths. Rotations are
 * built either from half-angles through turn or from three axes through fromBasis, and
 * LookRotation and Matrix4x4::rotation both end in the latter. TRS and LookAt assemble matrices
 * from those quaternions, while rotation and lossyScale take them apart again and must agree on
 * how a mirrored matrix is described. Many steps run in double and narrow to float at the end, and
 * degenerate input such as a zero axis or a singular matrix gets a defined result instead of a
 * division by zero.
 */
#include "platform/core/Math.h"

#include <climits>

namespace engine {

namespace {

// Double versions of the constants, because those in Mathf are floats and would limit the
// precision of the angle code below.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// Converting an out-of-range value or NaN to int is undefined in C++, so those cases are settled
// before the cast. NaN must go first because it fails both range comparisons. The limits are
// compared in double, which holds INT_MAX exactly where a float would round it up.
int saturateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return int(v);
}

// Overloads that let one SmoothDamp serve floats and vectors.
float dotOf(float a, float b) {
    return a * b;
}
float dotOf(Vector2 a, Vector2 b) {
    return Vector2::Dot(a, b);
}
float dotOf(Vector3 a, Vector3 b) {
    return Vector3::Dot(a, b);
}
float clampLength(float v, float maxLength) {
    return Mathf::Clamp(v, -maxLength, maxLength);
}
Vector2 clampLength(Vector2 v, float maxLength) {
    return Vector2::ClampMagnitude(v, maxLength);
}
Vector3 clampLength(Vector3 v, float maxLength) {
    return Vector3::ClampMagnitude(v, maxLength);
}

// Critically damped spring (the rational approximation of exp keeps it stable for any dt).
template <class T>
T smoothDamp(T current, T target, T& velocity, float smoothTime, float maxSpeed, float dt) {
    // The negated test also catches a NaN dt. Velocity is left alone, so a paused frame does not
    // lose the motion.
    if (!(dt > 0.0f)) return current;
    // The floor keeps the division below finite when smoothTime is 0 or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Example with current 0, target 10, velocity 0, smoothTime 1 and dt 0.5: omega is 2, x is 1
    // and decay is 1 / 2.715, about 0.368. Then change is -10 and temp is -10, so the output is 10
    // - 20 * 0.368, about 2.63, and the new velocity is about 7.37.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    T goal = target;
    // Limiting the distance to maxSpeed * smoothTime is what caps the speed. Max keeps the limit
    // from going negative, which the clampLength overloads do not handle.
    T change = clampLength(current - target, Mathf::Max(0.0f, maxSpeed) * smoothTime);
    // The spring chases this nearer point when the distance was cut; goal keeps the real target
    // for the overshoot test.
    target = current - change;
    T temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    T output = target + (change + temp) * decay;
    // The product is positive when the output lies beyond the goal as seen from current. Clearing
    // the velocity stops the next call from carrying on past it.
    if (dotOf(goal - current, output - goal) > 0.0f) {  // overshot: settle on the goal
        velocity = T{};
        return goal;
    }
    return output;
}

// Degrees in [0, 360) from radians; the float rounding of 359.99999... must not give 360.
float wrapDegrees(double radians) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line. A
    // tiny negative angle becomes just under 360 in double and may round to 360 as a float, hence
    // the last check.
    double deg = std::fmod(radians * kRadToDeg, 360.0);
    if (deg < 0) deg += 360.0;
    float result = float(deg);
    return result >= 360.0f ? 0.0f : result;
}

// Half-angle turn about a unit axis.
Quaternion turn(double degrees, Vector3 unitAxis) {
    // A quaternion stores half the angle: 90 degrees about up gives s = sin 45 and the result (0,
    // 0.707, 0, 0.707). The axis must be unit length or the result is not a unit quaternion.
    double half = degrees * kDegToRad * 0.5;
    float s = float(std::sin(half));
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, float(std::cos(half))};
}

// Rotation from an orthonormal basis (the columns of a rotation matrix); Shepperd's method
// picks the largest diagonal term so the square root never sees a tiny value.
Quaternion fromBasis(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) {
    float m00 = xAxis.x, m10 = xAxis.y, m20 = xAxis.z;
    float m01 = yAxis.x, m11 = yAxis.y, m21 = yAxis.z;
    float m02 = zAxis.x, m12 = zAxis.y, m22 = zAxis.z;
    // The trace of a rotation matrix is 4w^2 - 1, so s below equals 4w and w is a quarter of it.
    // The other branches do the same for x, y or z. For the identity the trace is 3, s is 4 and w
    // is 1; for a half turn about y the trace is -1, the third branch runs and y is 1.
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// Rotation of a scaled basis: each column is normalised; one zero column (a zero scale) is
// rebuilt from the other two. Two or more zero columns leave no rotation to find.
Quaternion rotationOfScaledBasis(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) {
    // normalized returns exactly zero for lengths up to 1e-5, so the comparisons below are
    // reliable and a scale that small counts as zero.
    Vector3 x = xAxis.normalized(), y = yAxis.normalized(), z = zAxis.normalized();
    int zeros = int(x == Vector3::zero) + int(y == Vector3::zero) + int(z == Vector3::zero);
    if (zeros > 1) return Quaternion::identity;
    // The operand order matters: y cross z gives +x on these axes, and swapping them would produce
    // a mirrored basis that fromBasis cannot express.
    if (x == Vector3::zero) x = Vector3::Cross(y, z);
    if (y == Vector3::zero) y = Vector3::Cross(z, x);
    if (z == Vector3::zero) z = Vector3::Cross(x, y);
    return fromBasis(x, y, z);
}

// The result is generally not unit length; the interpolation functions normalise it afterwards.
Quaternion weightedSum(Quaternion a, float wa, Quaternion b, float wb) {
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// With asserts compiled out a bad index is pulled to the nearest end, so for a count of 4, -1
// becomes 0 and 7 becomes 3.
int clampIndex(int index, int count) {
    assert(index >= 0 && index < count && "matrix row/column index out of range");
    return index < 0 ? 0 : (index >= count ? count - 1 : index);
}

}  // namespace

// ---- Mathf ----

int Mathf::FloorToInt(float f) {
    return saturateToInt(std::floor(double(f)));
}
int Mathf::CeilToInt(float f) {
    return saturateToInt(std::ceil(double(f)));
}
int Mathf::RoundToInt(float f) {
    // nearbyint follows the current rounding mode; by default halves go to the even neighbour, so
    // 2.5 gives 2 and 3.5 gives 4.
    return saturateToInt(std::nearbyint(double(f)));
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float dt) {
    return smoothDamp(current, target, velocity, smoothTime, maxSpeed, dt);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float dt) {
    return smoothDamp(current, target, velocity, smoothTime, maxSpeed, dt);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float dt) {
    return smoothDamp(current, target, velocity, smoothTime, maxSpeed, dt);
}

// ---- Quaternion ----

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return turn(yDeg, Vector3::up) * turn(xDeg, Vector3::right) * turn(zDeg, Vector3::forward);
}

// The x angle comes from atan2 with a non-negative second argument, so it stays within 90 degrees
// of level and is reported as 0..90 or 270..360. A rotation made with x = 100 therefore comes back
// as about (80, 180, 180): different numbers for the same rotation.
Vector3 Quaternion::eulerAngles() const {
    // Normalised in double: near straight up or down the angles come from terms of size
    // cos x, which a float-sized length error would swamp.
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (!(n > 1e-12)) return Vector3::zero;
    double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    // Terms of the rotation matrix Ry * Rx * Rz: m12 = -sin x, (m02, m22) = cos x * (sin y,
    // cos y), (m10, m11) = cos x * (sin z, cos z).
    double m12 = 2 * (qy * qz - qw * qx);
    double m02 = 2 * (qx * qz + qw * qy), m22 = 1 - 2 * (qx * qx + qy * qy);
    double m10 = 2 * (qx * qy + qw * qz), m11 = 1 - 2 * (qx * qx + qz * qz);
    double cosX = std::hypot(m02, m22);
    // Below this cos x (about 0.0006 degrees from straight up or down) y and z turn about the
    // same axis; all of the turn is reported as y.
    constexpr double kGimbal = 1e-5;
    if (cosX < kGimbal) {
        double m00 = 1 - 2 * (qy * qy + qz * qz), m20 = 2 * (qx * qz - qw * qy);
        // m12 is -sin x, so a negative value means x is +90 degrees and otherwise it is -90, which
        // wraps to 270.
        double ex = m12 < 0 ? kPi / 2 : -kPi / 2;
        return {wrapDegrees(ex), wrapDegrees(std::atan2(-m20, m00)), 0.0f};
    }
    return {wrapDegrees(std::atan2(-m12, cosX)), wrapDegrees(std::atan2(m02, m22)),
            wrapDegrees(std::atan2(m10, m11))};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    float len = axis.magnitude();
    // Dividing by the length directly accepts axes that normalized would already flatten to zero,
    // since its cut-off is the larger 1e-5.
    if (!(len > 1e-12f)) return identity;
    return turn(angleDeg, axis / len);
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    Quaternion q = normalized();
    double halfSin = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    // With almost no turn the axis is undefined and the division below would blow up, so a fixed
    // unit axis is returned.
    if (halfSin < 1e-9) {
        angleDeg = 0.0f;
        axis = Vector3::right;
        return;
    }
    // atan2 gives 0..180 degrees here because halfSin is not negative, so the doubled angle spans
    // 0..360. A negative w yields more than 180: (0, 0, 0.707, -0.707) reports 270 about +z.
    angleDeg = float(2.0 * std::atan2(halfSin, double(q.w)) * kRadToDeg);
    axis = Vector3{float(q.x / halfSin), float(q.y / halfSin), float(q.z / halfSin)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero) return identity;
    Vector3 right = Vector3::Cross(up.normalized(), f);
    // Both inputs are unit length, so this is the sine of the angle between them. It nears 0 when
    // up is parallel to forward, and is 0 when up is zero; neither case defines a right axis.
    float rightLen = right.magnitude();
    if (rightLen < 1e-6f) return FromToRotation(Vector3::forward, f);
    right = right / rightLen;
    // The second axis is recomputed from the other two, since the given up need not be
    // perpendicular to forward and fromBasis needs an orthonormal basis.
    return fromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a == Vector3::zero || b == Vector3::zero) return identity;
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-7f) return identity;
    if (d <= -1.0f + 1e-6f) {  // opposite: any axis perpendicular to a will do
        // The general formula fails here because both the cross product and 1 + d approach zero.
        // Right works as a helper unless a itself lies along x, in which case up is used.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The vector part has length sin(angle) and w is 1 + cos(angle), whose ratio is the tangent of
    // the half-angle. So normalising gives the rotation without any trigonometry: for
    // perpendicular inputs (c, 1) becomes (0.707c, 0.707), a turn of 90 degrees.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n2 = Dot(q, q);
    if (!(n2 > 1e-24f)) return identity;
    // Dividing by the squared length makes this the true inverse of a non-unit quaternion too; for
    // a unit one it is just the conjugate.
    return {-q.x / n2, -q.y / n2, -q.z / n2, q.w / n2};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The turn of conj(a) * b, in double: exact products make identical inputs give exactly 0,
    // and atan2 stays precise for small angles where acos does not.
    double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    double rx = aw * b.x - ax * b.w - ay * b.z + az * b.y;
    double ry = aw * b.y + ax * b.z - ay * b.w - az * b.x;
    double rz = aw * b.z - ax * b.y + ay * b.x - az * b.w;
    double rw = aw * b.w + ax * b.x + ay * b.y + az * b.z;
    double vecLen = std::sqrt(rx * rx + ry * ry + rz * rz);
    // The absolute value treats q and -q as one rotation, which keeps the result within 0..180.
    return float(2.0 * std::atan2(vecLen, std::fabs(rw)) * kRadToDeg);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double cosTheta = Dot(a, b);
    if (cosTheta < 0) {  // the short way round
        b = negated(b);
        cosTheta = -cosTheta;
    }
    // Near-equal rotations make sin(theta) tiny, so they are blended linearly. This branch also
    // takes a cosine that rounding pushed above 1, for which acos would return NaN.
    if (cosTheta > 0.9995) return weightedSum(a, 1.0f - t, b, t).normalized();
    double theta = std::acos(cosTheta);
    double sinTheta = std::sin(theta);
    // The weights move along the arc at constant speed. With theta at 90 degrees and t = 0.5 both
    // are sin 45 / 1 = 0.707.
    float wa = float(std::sin((1.0 - t) * theta) / sinTheta);
    float wb = float(std::sin(t * theta) / sinTheta);
    return weightedSum(a, wa, b, wb).normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Without the flip, two nearly opposite quaternions for similar rotations would cancel out in
    // the blend.
    if (Dot(a, b) < 0.0f) b = negated(b);
    return weightedSum(a, 1.0f - t, b, t).normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // The zero test protects the division below when maxDegrees is negative. A negative step
    // otherwise gives a negative t and turns away from the target.
    if (angle == 0.0f || angle <= maxDegrees) return to;
    // For rotations 90 degrees apart and a limit of 30, t is 1/3.
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

Quaternion Quaternion::normalized() const {
    float len = std::sqrt(Dot(*this, *this));
    if (!(len > 1e-12f)) return identity;
    return {x / len, y / len, z / len, w / len};
}

// ---- Matrix4x4 ----

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The columns are the rotated x, y and z axes, which holds for a unit q. For +90 about y, y
    // and w are 0.707 and the third column becomes (1, 0, 0): forward turns to right. The elements
    // not set here keep their identity values.
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    r.m[0] = 1 - 2 * (y * y + z * z);
    r.m[1] = 2 * (x * y + w * z);
    r.m[2] = 2 * (x * z - w * y);
    r.m[4] = 2 * (x * y - w * z);
    r.m[5] = 1 - 2 * (x * x + z * z);
    r.m[6] = 2 * (y * z + w * x);
    r.m[8] = 2 * (x * z + w * y);
    r.m[9] = 2 * (y * z - w * x);
    r.m[10] = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 r;
    r.m[12] = v.x;
    r.m[13] = v.y;
    r.m[14] = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 r;
    r.m[0] = v.x;
    r.m[5] = v.y;
    r.m[10] = v.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    for (int col = 0; col < 3; ++col) {
        // Scaling columns applies the scale before the rotation; scaling rows would stretch along
        // the parent's axes instead.
        for (int row = 0; row < 3; ++row) r(row, col) *= scale[col];
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    assert(fovDeg > 0 && fovDeg < 180 && aspect > 0 && zNear > 0 && zFar > zNear &&
           "Perspective needs 0 < fov < 180, aspect > 0 and 0 < near < far");
    float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    // Starts from zero, not the default identity, because element (3, 3) must be 0 for clip w to
    // equal the depth.
    Matrix4x4 p = zero;
    p(0, 0) = f / aspect;
    p(1, 1) = f;
    // With near 1 and far 3 the two depth terms are 2 and -3. Depth 1 gives -1 / 1 = -1 and depth
    // 3 gives 3 / 3 = 1 after the divide by w.
    p(2, 2) = (zFar + zNear) / (zFar - zNear);
    p(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    p(3, 2) = 1.0f;
    return p;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    // Keeps the identity's last row, so w stays 1. The two bounds of each axis must differ. For
    // left 0 and right 10 the scale is 0.2 and the offset -1, mapping 0 to -1 and 10 to 1.
    Matrix4x4 p;
    p(0, 0) = 2.0f / (right - left);
    p(0, 3) = -(right + left) / (right - left);
    p(1, 1) = 2.0f / (top - bottom);
    p(1, 3) = -(top + bottom) / (top - bottom);
    p(2, 2) = 2.0f / (zFar - zNear);
    p(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return p;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

namespace {
// 2x2 minors of the top two rows (s) and bottom two rows (c) of a 4x4 matrix; the
// determinant and the adjugate are both built from them.
struct Minors {
    // Both arrays are indexed by column pair in the order 01, 02, 03, 12, 13, 23.
    double s[6], c[6];
    explicit Minors(const Matrix4x4& a) {
        auto e = [&](int r, int col) { return double(a(r, col)); };
        s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
        s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
        s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
        s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
        s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
        s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
        c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
        c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
        c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
        c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
        c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
        c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    }
    double determinant() const {
        // Each minor of the top rows is paired with the one using the other two columns, so the
        // indices add up to 5. For Scale(2, 3, 4), s[0] is 6, c[5] is 4 and the rest vanish,
        // giving 24.
        return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};
}  // namespace

float Matrix4x4::determinant() const {
    return float(Minors(*this).determinant());
}

Matrix4x4 Matrix4x4::inverse() const {
    Minors mi(*this);
    double det = mi.determinant();
    // Compared with exact zero on purpose of range: a uniform scale of 0.001 has a determinant
    // near 1e-9 yet inverts well, so a tolerance would reject usable matrices.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    const double* s = mi.s;
    const double* c = mi.c;
    auto a = [&](int r, int col) { return double((*this)(r, col)); };
    // The adjugate, that is the transposed cofactors. The first two columns use the bottom minors
    // c and the last two the top minors s. For Scale(2, 3, 4) the first entry is 3 * 4 = 12, and
    // 12 / 24 gives the expected 0.5.
    double inv[4][4] = {
        {a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3],
         -a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3],
         a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3],
         -a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]},
        {-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1],
         a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1],
         -a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1],
         a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]},
        {a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0],
         -a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0],
         a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0],
         -a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]},
        {-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0],
         a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0],
         -a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0],
         a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]},
    };
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r(row, col) = float(inv[row][col] / det);
    }
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    }
    return r;
}

// Exact comparison, so a matrix that is the identity apart from rounding noise returns false.
bool Matrix4x4::isIdentity() const {
    return *this == identity;
}

Vector4 Matrix4x4::GetColumn(int index) const {
    int c = clampIndex(index, 4) * 4;
    return {m[c], m[c + 1], m[c + 2], m[c + 3]};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    int c = clampIndex(index, 4);
    for (int row = 0; row < 4; ++row) (*this)(row, c) = column[row];
}

Vector4 Matrix4x4::GetRow(int index) const {
    int r = clampIndex(index, 4);
    return {(*this)(r, 0), (*this)(r, 1), (*this)(r, 2), (*this)(r, 3)};
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    int r = clampIndex(index, 4);
    for (int col = 0; col < 4; ++col) (*this)(r, col) = row[col];
}

namespace {
struct Basis {
    Vector3 x, y, z;
    bool mirrored;
};
// The triple product has the sign of the upper 3x3 determinant. It is negative for an odd number
// of negative scales; a zero scale gives 0 and counts as not mirrored.
Basis basisOf(const Matrix4x4& a) {
    Basis b{{a.m[0], a.m[1], a.m[2]}, {a.m[4], a.m[5], a.m[6]}, {a.m[8], a.m[9], a.m[10]}, false};
    b.mirrored = Vector3::Dot(Vector3::Cross(b.x, b.y), b.z) < 0.0f;
    return b;
}
}  // namespace

Quaternion Matrix4x4::rotation() const {
    Basis b = basisOf(*this);
    // A quaternion cannot hold a reflection, so x is flipped here and lossyScale reports the
    // matching minus sign; change both together. A scale of (1, -1, 1) is read back as scale (-1,
    // 1, 1) with a half turn about z, which is the same matrix.
    return rotationOfScaledBasis(b.mirrored ? -b.x : b.x, b.y, b.z);
}

Vector3 Matrix4x4::lossyScale() const {
    Basis b = basisOf(*this);
    return {b.mirrored ? -b.x.magnitude() : b.x.magnitude(), b.y.magnitude(), b.z.magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
    if (r.w == 0.0f) return {r.x, r.y, r.z};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Accumulates into a separate zeroed matrix, so a = a * b works. With column-major storage the
    // inner loop walks adjacent elements of both a and r.
    Matrix4x4 r = Matrix4x4::zero;
    for (int col = 0; col < 4; ++col) {
        for (int k = 0; k < 4; ++k) {
            float bk = b(k, col);
            for (int row = 0; row < 4; ++row) r(row, col) += a(row, k) * bk;
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

// Elements compare as floats: 0 equals -0, and a matrix holding a NaN is not equal even to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}

}  // namespace engine
