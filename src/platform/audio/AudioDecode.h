#pragma once
// Private to the audio module: reading clip files.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

namespace engine {

struct ClipInfo {
    int frequency = 0;  // [Hz]
    int channels = 0;
    long long frames = 0;
};

bool readFileBytes(const std::string& path, std::vector<uint8_t>& out, std::string& error);
// Each fills `info` (and, when given, the interleaved samples in -1..1) or says why not.
bool parseWav(const std::vector<uint8_t>& bytes, ClipInfo& info, std::vector<float>* samples,
              std::string& why);
bool parseVorbis(const std::vector<uint8_t>& bytes, ClipInfo& info, std::vector<float>* samples,
                 std::string& why);

}  // namespace engine
