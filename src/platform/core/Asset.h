#pragma once
// Assets: clips, textures, materials, fonts... loaded by name from the content folder and
// shared by everything that names them.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    ~Asset() override = default;
    std::string assetName;  // the name level data uses
};

// How one kind of asset is found and read. Every asset class T declares
// `static const AssetKind& assetKind();`.
struct AssetKind {
    std::string name;                     // "audio clip", for messages
    std::string folder;                   // under the content folder: "audio"
    std::vector<std::string> extensions;  // tried in order: ".wav", ".ogg"
    // Reads the file at `path` (empty when no file exists and `fileOptional`); on failure
    // returns null and sets `error`.
    std::unique_ptr<Asset> (*load)(const std::string& path, const std::string& name,
                                   std::string& error) = nullptr;
    bool fileOptional = false;
};

// Loads assets through their kinds, once per name, from the current content folder.
class Assets {
public:
    static void setContentRoot(std::string dir);
    static const std::string& contentRoot();
    // The asset or null; `error` explains a null.
    static Asset* load(const AssetKind& kind, std::string_view name, std::string& error);
    template <class T>
    static T* get(std::string_view name) {
        std::string error;
        return static_cast<T*>(load(T::assetKind(), name, error));
    }
    // The file that would be read for a name, or empty when none exists.
    static std::string find(const AssetKind& kind, std::string_view name);
    static void clear();
};

}  // namespace engine
