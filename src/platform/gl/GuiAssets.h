#pragma once
// The pictures and fonts the 2D layers draw with, uploaded once each. A texture that is missing
// or cannot be drawn shows as magenta and a font that cannot be read falls back to the default
// one; either way with one warning naming the asset.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace engine {
class Font;
class Texture;
}  // namespace engine

namespace engine::gl {

class FontAtlas;

class GuiAssets {
public:
    GuiAssets();
    ~GuiAssets();
    GuiAssets(const GuiAssets&) = delete;
    GuiAssets& operator=(const GuiAssets&) = delete;

    // Makes the built-in textures and reads the default font (needs a current context). False
    // with `error` naming the font when it cannot be read: text then draws nothing.
    bool init(const std::string& defaultFontPath, std::string& error);

    unsigned white() const;
    unsigned magenta() const;
    // The GL texture for a live texture, else for the texture asset `name`, else magenta.
    unsigned texture(ObjectId id, std::string_view name);
    unsigned texture(const Texture* texture);
    unsigned sprite(std::string_view name);  // a texture asset by name

    FontAtlas& defaultFont();
    FontAtlas& font(const Font* font);  // null: the default
    FontAtlas& font(ObjectId id);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::gl
