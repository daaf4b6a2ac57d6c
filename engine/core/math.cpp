/*
 * Converts between Euler angles and quaternions, rotates vectors and parses hex colours.
 * FromEulerDegrees and ToEulerDegrees rely on the same axis order, so they must change together.
 * ZDegrees takes its angle from ToEulerDegrees and makes it signed.
 */
#include "engine/core/math.h"

#include <cstdlib>
#include <cstring>

namespace engine {

Quat Quat::FromEulerDegrees(Vec3 e) {
    // Rotation about z first, then x, then y: q = qy * qx * qz.
    const float hx = e.x * kDegToRad * 0.5f, hy = e.y * kDegToRad * 0.5f, hz = e.z * kDegToRad * 0.5f;
    const Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
    const Quat qy{0, std::sin(hy), 0, std::cos(hy)};
    const Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

static float Wrap360(float deg) {
    float d = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 there and becomes 270 here.
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0;  // keep "0" from reading back as 359.9999
    return d;
}

Vec3 Quat::ToEulerDegrees() const {
    // Inverse of FromEulerDegrees (y * x * z order).
    const float sinx = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // Near x = 90 or -90 degrees, y and z turn about the same axis and cannot be told apart. The
    // whole turn goes to y and z becomes 0. The threshold catches x within about a quarter of a
    // degree of the pole.
    if (std::fabs(sinx) >= 0.99999f) {
        ex = std::copysign(kPi / 2, sinx);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinx);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

float Quat::ZDegrees() const {
    float d = ToEulerDegrees().z;
    // 270 reads as -90, while 180 stays 180.
    return d > 180.0f ? d - 360.0f : d;
}

Vec3 Quat::Rotate(Vec3 v) const {
    // v' = v + 2w(u x v) + 2u x (u x v), u = (x, y, z)
    const Vec3 u{x, y, z};
    // t is 2(u x v), so the result is v + w * t + u x t. This holds only for a unit quaternion.
    const Vec3 t{2 * (u.y * v.z - u.z * v.y), 2 * (u.z * v.x - u.x * v.z), 2 * (u.x * v.y - u.y * v.x)};
    return {v.x + w * t.x + (u.y * t.z - u.z * t.y), v.y + w * t.y + (u.z * t.x - u.x * t.z),
            v.z + w * t.z + (u.x * t.y - u.y * t.x)};
}

bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    const size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Six digits leave alpha opaque: "#FF8000" gives 255, 128, 0, 255.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        char buf[3] = {text[1 + 2 * i], text[2 + 2 * i], 0};
        char* end = nullptr;
        const long c = std::strtol(buf, &end, 16);
        if (end != buf + 2) return false;
        v[i] = static_cast<unsigned>(c);
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace engine
