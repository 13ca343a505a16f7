/*
 * Converts colours between float channels, bytes and text, and holds the out-of-line arithmetic of
 * Color. Text starting with '#' goes through parseHex, which gathers bytes and converts them back
 * to floats; other text is looked up in a table of names. In the other direction each channel
 * passes through toByte, so out-of-range values are clamped before they are written as hex.
 */
#include "platform/core/Color.h"

#include <cassert>
#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// NaN counts as 0 so bad data still gives a defined byte.
uint8_t toByte(float channel) {
    // Negated because comparisons with NaN are false: a plain channel <= 0 test would let NaN
    // reach lround.
    if (!(channel > 0.0f)) return 0;
    // lround rounds halves away from zero, so 0.5 becomes 127.5 and then 128.
    return uint8_t(std::lround(clamp01(channel) * 255.0f));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the channels of a hex string of 3, 4, 6 or 8 digits (1 or 2 digits per channel).
bool parseHex(std::string_view digits, Color& out) {
    size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    size_t width = n <= 4 ? 1 : 2;
    // Alpha starts at 255, so the 3- and 6-digit forms, which never reach the fourth channel, come
    // out opaque.
    uint8_t channels[4] = {0, 0, 0, 255};
    for (size_t c = 0; c * width < n; ++c) {
        int value = 0;
        for (size_t d = 0; d < width; ++d) {
            int digit = hexDigit(digits[c * width + d]);
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        // Multiplying by 17 repeats the digit, since 17d = 16d + d: "#F80" gives 255, 136, 0.
        channels[c] = uint8_t(width == 1 ? value * 17 : value);  // #F -> FF
    }
    // Assigned only after every digit has parsed, so a bad digit leaves out as it was.
    out = Color32{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names are compared exactly, so "Red" is not found.
constexpr NamedColor kNamed[] = {
    {"white", Color::white}, {"black", Color::black},     {"red", Color::red},
    {"green", Color::green}, {"blue", Color::blue},       {"yellow", Color::yellow},
    {"cyan", Color::cyan},   {"magenta", Color::magenta}, {"gray", Color::gray},
    {"grey", Color::grey},   {"clear", Color::clear},
};

std::string hexBytes(std::initializer_list<float> channels) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (float channel : channels) {
        uint8_t byte = toByte(channel);
        // High digit first: byte 128 is written as "80".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

}  // namespace

float& Color::operator[](int i) {
    assert(i >= 0 && i < 4 && "colour index out of range");
    switch (i) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        default:
            return a;
    }
}

float Color::operator[](int i) const {
    // Borrows the non-const switch; the cast only serves a read, and the channel is returned by
    // value.
    return const_cast<Color&>(*this)[i];
}

Color& Color::operator+=(Color o) {
    return *this = *this + o;
}
Color& Color::operator-=(Color o) {
    return *this = *this - o;
}
Color& Color::operator*=(float s) {
    return *this = *this * s;
}

float Color::maxColorComponent() const {
    float m = r > g ? r : g;
    return m > b ? m : b;
}

Color Color::LerpUnclamped(Color a, Color b, float t) {
    // t outside 0..1 extrapolates: from 0.2 to 0.6 with t = 1.5 gives 0.8.
    return a + (b - a) * t;
}
Color Color::Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, clamp01(t));
}

Color32::Color32(Color c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') return parseHex(text.substr(1), out);
    for (const NamedColor& named : kNamed) {
        if (named.name == text) {
            out = named.color;
            return true;
        }
    }
    return false;
}

std::string ColorUtility::ToHtmlStringRGB(Color c) {
    return hexBytes({c.r, c.g, c.b});
}
std::string ColorUtility::ToHtmlStringRGBA(Color c) {
    return hexBytes({c.r, c.g, c.b, c.a});
}

}  // namespace engine
