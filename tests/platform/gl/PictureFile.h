#pragma once
// Reading a PNG back in tests (stb_image, compiled into the including test file only).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ThirdPartyBegin.h"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include "platform/core/ThirdPartyEnd.h"

namespace gltest {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first

    bool read(const std::string& path) {
        int channels = 0;
        unsigned char* p = stbi_load(path.c_str(), &width, &height, &channels, 4);
        if (!p) return false;
        rgba.assign(p, p + size_t(width) * size_t(height) * 4);
        stbi_image_free(p);
        return true;
    }
    // x, y from the top-left, as the file stores them.
    const uint8_t* at(int x, int y) const {
        return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    }
};

}  // namespace gltest
