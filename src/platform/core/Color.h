#pragma once
// Colours: linear 0..1 floats (Color) and packed bytes (Color32).
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

    float& operator[](int i);  // 0..3 = r, g, b, a
    float operator[](int i) const;
    Color& operator+=(Color o);
    Color& operator-=(Color o);
    Color& operator*=(float s);

    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const;  // of r, g, b

    static Color Lerp(Color a, Color b, float t);  // t clamped to 0..1
    static Color LerpUnclamped(Color a, Color b, float t);
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 0.92f, 0.016f, 1};  // a warm yellow, easier on the eye
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

// Component-wise, alpha included (Color * Color tints).
constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(Color x, float s) {
    return {x.r * s, x.g * s, x.b * s, x.a * s};
}
constexpr Color operator*(float s, Color x) {
    return x * s;
}
constexpr Color operator/(Color x, float s) {
    return {x.r / s, x.g / s, x.b / s, x.a / s};
}
constexpr bool operator==(Color x, Color y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// Bytes 0..255. Converting from Color clamps each channel to 0..1 and rounds to the nearest byte.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    Color32(Color c);
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

namespace ColorUtility {
// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits in either case; alpha defaults
// to opaque) or a colour name (white, black, red, green, blue, yellow, cyan, magenta, gray, grey,
// clear). Returns false and leaves out untouched for anything else; callers report the error.
bool TryParseHtmlString(std::string_view text, Color& out);
std::string ToHtmlStringRGB(Color c);   // "RRGGBB", upper case, no '#'
std::string ToHtmlStringRGBA(Color c);  // "RRGGBBAA"
}  // namespace ColorUtility

}  // namespace engine
