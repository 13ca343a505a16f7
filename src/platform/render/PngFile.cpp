// PNG writing through stb_image_write, compiled here (static) so that no other module's copy
// can clash with it.
#include "platform/render/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/ThirdPartyBegin.h"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#include "platform/core/ThirdPartyEnd.h"

namespace engine {

namespace {

// The encoder's output callback, with context being the vector given to stbi_write_png_to_func. It
// appends, so output that comes in several pieces ends up in order.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* bytes = static_cast<unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Writes beside the target and renames over it, so a failed write never leaves half a file.
bool saveFile(const std::string& path, const std::vector<unsigned char>& bytes,
              std::string& error) {
    // In the same folder as the target, so the rename doesn't have to cross file systems.
    std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes buffered data and can fail even after a complete fwrite. It stands before ok
    // so that the file is closed after a short write too.
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (ok && !ec) return true;
    std::filesystem::remove(temp, ec);
    error = path + ": cannot be written";
    return false;
}

}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // The sizes are widened before multiplying so that large pictures don't overflow int. A 2x2
    // picture needs exactly 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        error = path + ": a " + std::to_string(width) + "x" + std::to_string(height) +
                " picture needs " +
                std::to_string(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4) +
                " bytes of RGBA, got " + std::to_string(rgba.size());
        return false;
    }
    // The whole picture is encoded in memory first, so an encoding failure never touches the disk.
    std::vector<unsigned char> bytes;
    if (!stbi_write_png_to_func(appendBytes, &bytes, width, height, 4, rgba.data(), width * 4)) {
        error = path + ": the picture could not be encoded";
        return false;
    }
    return saveFile(path, bytes, error);
}

}  // namespace engine
