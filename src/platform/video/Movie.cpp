/*
 * Runs a full-screen movie as a clock: one shared playback record counts elapsed time up to the
 * movie's duration. Play gets that duration from a JSON sidecar or the MP4 header, withholds the
 * player's input and hands out a serial. VideoSubsystem then updates the clock each frame until
 * time runs out or the player cancels, and the input is given back. Handheld::PlayFullScreenMovie
 * wraps this in a coroutine that waits on its own serial.
 */
#include "platform/video/Movie.h"

#include <fstream>

#include "platform/core/Asset.h"
#include "platform/core/ComponentList.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace engine {

namespace {

struct MovieState {
    MoviePlayback playback;
    bool playing = false;
    // Kept outside the playback record, which reset clears, so that numbers go on rising and an
    // old serial does not match a later movie.
    int lastSerial = 0;
};
MovieState& state() {
    static MovieState s;
    return s;
}

// ---- the MP4 header: the movie header box ("mvhd") inside "moov" holds the duration ----

uint64_t be(const unsigned char* p, int n) {
    // The most significant byte comes first: 00 00 03 E8 gives 1000.
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | p[i];
    return v;
}

// Walks the boxes in [from, to) of the file; calls f(type, bodyStart, bodyEnd) for each until
// it returns true. False when the boxes are malformed or none matched.
template <class F>
bool forEachBox(std::ifstream& in, uint64_t from, uint64_t to, F&& f) {
    for (uint64_t at = from; at + 8 <= to;) {
        unsigned char h[16];
        // Seeks for each box, because the callback may have moved the read position.
        in.seekg(std::streamoff(at));
        if (!in.read(reinterpret_cast<char*>(h), 8)) return false;
        uint64_t size = be(h, 4), header = 8;
        // A size of 1 means the real size follows in 8 more bytes; 0 means the box runs to the end
        // of the enclosing range.
        if (size == 1) {
            if (!in.read(reinterpret_cast<char*>(h + 8), 8)) return false;
            size = be(h + 8, 8);
            header = 16;
        } else if (size == 0) {
            size = to - at;
        }
        // The size counts the header too, so a smaller one would put the body's end before its
        // start, and a size of 0 here would keep the walk in place.
        if (size < header || at + size > to) return false;
        if (f(std::string(reinterpret_cast<char*>(h + 4), 4), at + header, at + size)) return true;
        at += size;
    }
    return false;
}

bool mp4Duration(const std::string& file, double& seconds) {
    // Opened at its end, so that tellg gives the file's length.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    uint64_t end = uint64_t(in.tellg());
    bool found = false;
    forEachBox(in, 0, end, [&](const std::string& type, uint64_t from, uint64_t to) {
        if (type != "moov") return false;
        return forEachBox(in, from, to, [&](const std::string& inner, uint64_t body, uint64_t) {
            if (inner != "mvhd") return false;
            unsigned char b[32];
            in.seekg(std::streamoff(body));
            // True stops the search, but found stays false, so a header cut short counts as no
            // duration.
            if (!in.read(reinterpret_cast<char*>(b), 32)) return true;
            // Version 1 has wider time fields, which move the scale from byte 12 to 20 and make
            // the length 8 bytes. A length of 4500 at a scale of 600 is 7.5 s.
            bool v1 = b[0] == 1;
            uint64_t scale = v1 ? be(b + 20, 4) : be(b + 12, 4);
            uint64_t length = v1 ? be(b + 24, 8) : be(b + 16, 4);
            if (scale > 0) {
                seconds = double(length) / double(scale);
                found = true;
            }
            return true;
        });
    });
    return found;
}

const AssetKind& movieFiles() {
    static const AssetKind kind{"movie", "video", {""}, nullptr, false};
    return kind;
}
const AssetKind& sidecars() {
    static const AssetKind kind{"movie description", "video", {".json"}, nullptr, false};
    return kind;
}

std::string stem(std::string_view path) {
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    // A dot counts only after the last slash: "intro/clip.mp4" gives "intro/clip", while
    // "a.b/clip" stays whole.
    bool hasExt = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    return std::string(hasExt ? path.substr(0, dot) : path);
}

bool sidecarDuration(const std::string& file, double& seconds, std::string& error) {
    Value doc;
    if (!loadJsonFile(file, doc, error)) return false;
    const Value* d = doc.find("duration");
    // The negated comparison refuses NaN as well as negative numbers.
    if (!d || !d->isNumber() || !(d->asNumber() >= 0)) {
        error = file + ": expected {\"duration\": seconds >= 0}";
        return false;
    }
    seconds = d->asNumber();
    return true;
}

bool cancelRequested(FullScreenMovieControlMode mode) {
    if (mode == FullScreenMovieControlMode::Hidden) return false;
    // Play has withheld the input, so the reads below are made while this object lives, until the
    // function returns.
    Input::RawAccess movieReads;
    bool tap = Input::GetMouseButtonDown(0);
    for (int i = 0; i < Input::touchCount(); ++i)
        tap |= Input::GetTouch(i).phase == TouchPhase::Began;
    // Escape cancels in each mode that gets this far; Space and Return do so only in
    // CancelOnInput.
    bool key = Input::GetKeyDown(KeyCode::Escape);
    if (mode == FullScreenMovieControlMode::CancelOnInput)
        key |= Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return);
    return tap || key;
}

// Leaves the rest of the playback record in place, so current() still tells how and when the movie
// ended.
void end(bool cancelled) {
    MovieState& s = state();
    s.playing = false;
    Input::setWithheld(false);
    s.playback.cancelled = cancelled;
    s.playback.endedAt = Time::unscaledTime;
}

}  // namespace

double Movie::durationOf(std::string_view path, std::string& error) {
    std::string side = Assets::find(sidecars(), stem(path));
    double seconds = 0;
    // A sidecar settles the matter: if it is invalid the result is -1, with no fallback to the
    // movie's header.
    if (!side.empty()) return sidecarDuration(side, seconds, error) ? seconds : -1;
    std::string file = Assets::find(movieFiles(), path);
    if (file.empty()) {
        error = "no movie '" + std::string(path) + "' in " + Assets::contentRoot() + "/video";
        return -1;
    }
    if (mp4Duration(file, seconds)) return seconds;
    error = file + ": no duration in its header (give it a " + stem(path) + ".json sidecar)";
    return -1;
}

int Movie::Play(std::string_view path, Color background, FullScreenMovieControlMode control,
                FullScreenMovieScalingMode scaling) {
    MovieState& s = state();
    MoviePlayback p;
    p.path = std::string(path);
    p.background = background;
    p.controlMode = control;
    p.scalingMode = scaling;
    p.startedAt = Time::unscaledTime;
    // A Play during another movie replaces it, and whoever waits on the old serial is released
    // because it no longer matches.
    p.serial = ++s.lastSerial;
    std::string error;
    p.duration = durationOf(path, error);
    p.found = p.duration >= 0;
    s.playback = p;
    s.playing = p.found;
    // Passing the flag, not just true, also gives the input back when a failed Play replaces a
    // running movie.
    Input::setWithheld(s.playing);  // the player's input goes to the movie
    if (!p.found) {
        Component* c = detail::currentComponent();
        Log::warning((c ? media::where(c) + ": " : std::string()) +
                     "cannot play the movie: " + error);
        // Replaces the -1 that marked the failure; found stays false to tell it from an empty
        // movie.
        s.playback.duration = 0;
        s.playback.endedAt = Time::unscaledTime;
    }
    return p.serial;
}

bool Movie::isPlaying() {
    return state().playing;
}
bool Movie::isPlaying(int serial) {
    return state().playing && state().playback.serial == serial;
}
const MoviePlayback& Movie::current() {
    return state().playback;
}
void Movie::cancel() {
    if (state().playing) end(true);
}
void Movie::reset() {
    state().playing = false;
    Input::setWithheld(false);
    state().playback = {};
}

void Movie::update(double dt) {
    MovieState& s = state();
    if (!s.playing) return;
    if (cancelRequested(s.playback.controlMode)) return end(true);
    s.playback.elapsed += dt;
    // The margin absorbs rounding in the sum: ten steps of 0.1 come to just under 1, which would
    // cost a 1 s movie an extra frame.
    if (s.playback.elapsed + 1e-9 >= s.playback.duration) end(false);
}

Co Handheld::PlayFullScreenMovie(std::string path, Color background,
                                 FullScreenMovieControlMode controlMode,
                                 FullScreenMovieScalingMode scalingMode) {
    int serial = Movie::Play(path, background, controlMode, scalingMode);
    // A movie that could not start ends the coroutine at once, without a wait.
    if (!Movie::isPlaying(serial)) co_return;
    co_await waitWhile([serial] { return Movie::isPlaying(serial); });
}

namespace {

// Start of each frame, after input: the movie hears the player first, then its clock runs.
class VideoSubsystem final : public Subsystem {
public:
    VideoSubsystem() { Movie::reset(); }
    const char* name() const override { return "video"; }
    // Unscaled time keeps the movie running while the game's time scale is 0.
    void beginFrame() override { Movie::update(Time::unscaledDeltaTime); }
};
ENGINE_SUBSYSTEM(VideoSubsystem)

}  // namespace

}  // namespace engine
