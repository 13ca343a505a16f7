#pragma once
// WAV files written byte by byte, so a test knows every sample the decoder should return.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testing_sound {

inline void put16(std::string& s, uint16_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}
inline void put32(std::string& s, uint32_t v) {
    put16(s, uint16_t(v & 0xFFFF));
    put16(s, uint16_t(v >> 16));
}

// `data` holds the raw interleaved samples; format 1 = PCM, 3 = IEEE float. `claimed`, when not
// negative, is the data chunk's declared size in place of the true one (damaged files).
inline std::string wavFile(int rate, int channels, int bits, int format, const std::string& data,
                           int64_t claimed = -1) {
    std::string s = "RIFF";
    put32(s, uint32_t(36 + data.size()));
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, uint16_t(format));
    put16(s, uint16_t(channels));
    put32(s, uint32_t(rate));
    put32(s, uint32_t(rate * channels * bits / 8));
    put16(s, uint16_t(channels * bits / 8));
    put16(s, uint16_t(bits));
    s += "data";
    put32(s, uint32_t(claimed >= 0 ? claimed : int64_t(data.size())));
    return s + data;
}

inline std::string floatData(const std::vector<float>& samples) {
    std::string s;
    for (float f : samples) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        put32(s, bits);
    }
    return s;
}

inline std::string floatWav(int rate, int channels, const std::vector<float>& samples) {
    return wavFile(rate, channels, 32, 3, floatData(samples));
}

}  // namespace testing_sound
