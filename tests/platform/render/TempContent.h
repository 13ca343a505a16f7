#pragma once
// A content folder of its own for one test: files written into it, the asset cache pointed at
// it, everything removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Asset.h"

namespace testing_media {

class TempContent {
public:
    TempContent() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("lowlight-media-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
        previous_ = engine::Assets::contentRoot();
        engine::Assets::setContentRoot(dir_.string());
    }
    ~TempContent() {
        engine::Assets::setContentRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // Writes `bytes` to <content>/<relative> and returns the full path.
    std::string write(const std::string& relative, std::string_view bytes) const {
        std::filesystem::path p = dir_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return p.string();
    }
    std::string path(const std::string& relative) const { return (dir_ / relative).string(); }

private:
    std::filesystem::path dir_;
    std::string previous_;
};

}  // namespace testing_media
