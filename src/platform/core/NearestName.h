#pragma once
// The "did you mean" of an error about a name: among the names offered, the one nearest to
// what was written, when it is near enough to be a slip (a letter or two wrong, missing or
// swapped, or another case).
#include <string>
#include <string_view>

namespace engine {

class NearestName {
public:
    explicit NearestName(std::string_view given) : given_(given) {}
    void consider(std::string_view name);
    // " (did you mean 'NAME'?)", or empty when no name offered is near.
    std::string hint() const;

private:
    std::string given_;
    std::string best_;
    size_t bestDistance_ = 0;
};

}  // namespace engine
