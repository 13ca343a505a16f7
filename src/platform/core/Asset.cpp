/*
 * Finds content files by kind and name, loads them through the kind's own reader and keeps the
 * results in one static store that owns them. load() answers from the store first; otherwise it
 * checks the name, looks for a file with find() and stores what the reader returns. Failures are
 * not stored, so the next request tries again. Returned pointers last until clear(), which a
 * change of content root also calls.
 */
#include "platform/core/Asset.h"

#include <filesystem>
#include <map>

namespace engine {

namespace {
struct AssetStore {
    std::string root = "content";
    // Keyed by the kind's address, so assetKind() must keep returning the same object for an asset
    // to be found again.
    std::map<std::pair<const AssetKind*, std::string>, std::unique_ptr<Asset>, std::less<>> loaded;
};
AssetStore& store() {
    static AssetStore s;
    return s;
}
bool safeName(std::string_view name) {
    // Names stay inside their folder: no parent steps, no absolute paths.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    // The bound includes name.size() so that a trailing slash yields an empty last part: "a/b"
    // passes, "a/" and "a//b" do not.
    for (size_t at = 0; at <= name.size();) {
        size_t slash = name.find('/', at);
        std::string_view part =
            name.substr(at, slash == std::string_view::npos ? slash : slash - at);
        if (part == ".." || part == "." || part.empty()) return false;
        if (slash == std::string_view::npos) break;
        at = slash + 1;
    }
    return true;
}
}  // namespace

void Assets::setContentRoot(std::string dir) {
    // Keys do not include the root, so assets from the old folder would otherwise answer for the
    // new one.
    if (dir != store().root) clear();
    store().root = std::move(dir);
}
const std::string& Assets::contentRoot() {
    return store().root;
}

std::string Assets::find(const AssetKind& kind, std::string_view name) {
    if (!safeName(name)) return {};
    namespace fs = std::filesystem;
    fs::path base = fs::path(store().root) / kind.folder;
    for (auto& ext : kind.extensions) {
        fs::path p = base / (std::string(name) + ext);
        // The error_code overload treats a path that cannot be examined as missing instead of
        // throwing.
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

Asset* Assets::load(const AssetKind& kind, std::string_view name, std::string& error) {
    auto& loaded = store().loaded;
    auto key = std::make_pair(&kind, std::string(name));
    if (auto it = loaded.find(key); it != loaded.end()) return it->second.get();
    if (!safeName(name)) {
        error = "'" + std::string(name) + "' is not a valid " + kind.name + " name";
        return nullptr;
    }
    std::string path = find(kind, name);
    if (path.empty() && !kind.fileOptional) {
        error = "no " + kind.name + " named '" + std::string(name) + "' in " + store().root + "/" +
                kind.folder;
        return nullptr;
    }
    std::unique_ptr<Asset> asset = kind.load ? kind.load(path, std::string(name), error) : nullptr;
    if (!asset) {
        if (error.empty()) error = "cannot load " + kind.name + " '" + std::string(name) + "'";
        return nullptr;
    }
    asset->assetName = std::string(name);
    Asset* raw = asset.get();
    loaded.emplace(std::move(key), std::move(asset));
    return raw;
}

void Assets::clear() {
    store().loaded.clear();
}

}  // namespace engine
