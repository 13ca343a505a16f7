#include "platform/core/NearestName.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace engine {

namespace {

char lower(char c) {
    return char(std::tolower(static_cast<unsigned char>(c)));
}

// Edits that turn a into b: a letter changed, added or dropped, two neighbours swapped; a
// change of case costs nothing.
size_t distance(std::string_view a, std::string_view b) {
    const size_t n = a.size(), m = b.size();
    std::vector<size_t> d((n + 1) * (m + 1));
    auto at = [&](size_t i, size_t j) -> size_t& { return d[i * (m + 1) + j]; };
    for (size_t i = 0; i <= n; ++i) at(i, 0) = i;
    for (size_t j = 0; j <= m; ++j) at(0, j) = j;
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            size_t change = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + change});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
                lower(a[i - 2]) == lower(b[j - 1]))
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    return at(n, m);
}

}  // namespace

void NearestName::consider(std::string_view name) {
    if (name.empty() || name == given_) return;
    // A slip is at most a third of the letters, and always at least one.
    size_t limit = std::max<size_t>(1, std::min(given_.size(), name.size()) / 3);
    size_t size =
        given_.size() > name.size() ? given_.size() - name.size() : name.size() - given_.size();
    if (size > limit) return;
    size_t d = distance(given_, name);
    if (d > limit || (!best_.empty() && d >= bestDistance_)) return;
    best_ = name;
    bestDistance_ = d;
}

std::string NearestName::hint() const {
    return best_.empty() ? std::string() : " (did you mean '" + best_ + "'?)";
}

}  // namespace engine
