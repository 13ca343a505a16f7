// Textures: PNG files through stb_image, compiled here (static, PNG only) so that no other
// module's copy of stb_image can clash with it.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/render/Material.h"

#include "platform/core/ThirdPartyBegin.h"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#include "platform/core/ThirdPartyEnd.h"

namespace engine {

namespace {

// Reads the whole file into memory first, because stb_image is built here without its file
// functions.
std::unique_ptr<Asset> loadTexture(const std::string& path, const std::string& name,
                                   std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // A file that cannot be opened sets the fail state without end-of-file and stops here; an
    // empty file passes and is refused by the decoder.
    if (!in && !in.eof()) {
        error = path + ": cannot be read";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so even a grey 2x2 image yields 16 bytes;
    // channels receives the file's own count.
    unsigned char* rgba =
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!rgba) {
        error = path + ": not a readable PNG image (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto t = Texture2D::Create(name, w, h);
    t->pixels.assign(rgba, rgba + size_t(w) * size_t(h) * 4);
    // The decoder's buffer must be freed by stb_image, after its bytes are copied.
    stbi_image_free(rgba);
    return t;
}

}  // namespace

const AssetKind& Texture::assetKind() {
    static const AssetKind kind{"texture", "textures", {".png"}, &loadTexture, false};
    return kind;
}

// Negative sizes become 0 and give an empty pixel list; otherwise the image starts opaque white.
std::unique_ptr<Texture2D> Texture2D::Create(std::string name, int width, int height) {
    auto t = std::make_unique<Texture2D>();
    t->assetName = std::move(name);
    t->width = std::max(0, width);
    t->height = std::max(0, height);
    t->pixels.assign(size_t(t->width) * size_t(t->height) * 4, 255);
    return t;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear;
    // Four bytes per pixel, row by row: with width 4, pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return Color32(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
