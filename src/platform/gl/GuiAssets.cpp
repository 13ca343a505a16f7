/*
 * Turns texture and font references from the 2D layers into GL texture names and font atlases. A
 * live object is tried first, then a lookup by asset name or file path, and last a magenta texture
 * or the default font, so callers get something to draw with. Lookups by name and path are
 * remembered in the shared Impl, together with the set of warnings already given. Call init()
 * before asking for anything, as it builds the GPU cache and reads the default font.
 */
#include "platform/gl/GuiAssets.h"

#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GpuCache.h"
#include "platform/render/Material.h"
#include "platform/ui/GUI.h"

namespace engine::gl {

struct GuiAssets::Impl {
    GpuCache cache;
    FontAtlas defaultFont;
    std::map<std::string, std::unique_ptr<FontAtlas>, std::less<>> fonts;  // by file path
    std::map<std::string, ObjectId, std::less<>> spriteIds;                // by texture name
    std::set<std::string, std::less<>> warned;  // assets already reported

    void warnOnce(const std::string& key, const std::string& text) {
        if (warned.insert(key).second) Log::warning(text);
    }

    // The texture asset `name`, loaded once; null (after one warning) when there is none.
    const Texture* named(std::string_view name) {
        // Ids are kept rather than pointers, so a texture destroyed since the last call fails to
        // resolve here and is loaded again below.
        if (auto it = spriteIds.find(name); it != spriteIds.end())
            if (auto* t = dynamic_cast<const Texture*>(Object::resolve(it->second))) return t;
        std::string key = "texture:" + std::string(name);
        // A name that failed once is not loaded again while this Impl lives, which keeps a missing
        // asset from costing a load per draw.
        if (warned.count(key)) return nullptr;
        std::string error;
        auto* t = static_cast<const Texture*>(Assets::load(Texture::assetKind(), name, error));
        if (!t) {
            warnOnce(key, "GUI: the texture '" + std::string(name) + "' cannot be drawn (" + error +
                              "); drawn as a magenta placeholder");
            return nullptr;
        }
        spriteIds.insert_or_assign(std::string(name), t->id());
        return t;
    }

    FontAtlas& fontAt(const std::string& path, const std::string& name) {
        if (path.empty()) return defaultFont;
        auto it = fonts.find(path);
        if (it == fonts.end()) {
            auto atlas = std::make_unique<FontAtlas>();
            std::string error;
            if (!atlas->load(path, error))
                warnOnce("font:" + path, "GUI: the font '" + name + "' cannot be read (" + error +
                                             "); the default font is used");
            // An atlas that failed to load is stored too, so its file is tried once; the loaded()
            // test below then picks the default font on later calls.
            it = fonts.emplace(path, std::move(atlas)).first;
        }
        return it->second->loaded() ? *it->second : defaultFont;
    }
};

GuiAssets::GuiAssets() : impl_(std::make_unique<Impl>()) {}
GuiAssets::~GuiAssets() = default;

bool GuiAssets::init(const std::string& defaultFontPath, std::string& error) {
    // A fresh Impl drops the remembered names, fonts and warnings. FontAtlas references handed out
    // earlier dangle after this.
    impl_ = std::make_unique<Impl>();
    impl_->cache.init();
    return impl_->defaultFont.load(defaultFontPath, error);
}

unsigned GuiAssets::white() const {
    return impl_->cache.white();
}

unsigned GuiAssets::magenta() const {
    return impl_->cache.magenta();
}

unsigned GuiAssets::texture(const Texture* texture) {
    return texture ? impl_->cache.texture(texture) : magenta();
}

unsigned GuiAssets::texture(ObjectId id, std::string_view name) {
    if (auto* t = dynamic_cast<const Texture*>(Object::resolve(id))) return texture(t);
    return sprite(name);
}

unsigned GuiAssets::sprite(std::string_view name) {
    const Texture* t = name.empty() ? nullptr : impl_->named(name);
    // An empty name skips the asset lookup, leaves t null and so ends up magenta through
    // texture().
    if (name.empty())
        impl_->warnOnce("texture:",
                        "GUI: a texture draw names no texture; drawn as a magenta "
                        "placeholder");
    return texture(t);
}

FontAtlas& GuiAssets::defaultFont() {
    return impl_->defaultFont;
}

FontAtlas& GuiAssets::font(const Font* font) {
    return font ? impl_->fontAt(font->path, font->assetName) : impl_->defaultFont;
}

FontAtlas& GuiAssets::font(ObjectId id) {
    return font(dynamic_cast<const Font*>(Object::resolve(id)));
}

}  // namespace engine::gl
