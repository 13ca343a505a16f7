#pragma once
// Writing pictures as PNG files (screenshots, the photo feature).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes width x height RGBA pixels (8 bits each, top row first) to `path`. False with the
// reason in `error` when the size does not match the pixels or the file cannot be written;
// nothing is left at `path` then.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace engine
