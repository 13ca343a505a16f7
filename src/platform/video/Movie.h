#pragma once
// Full-screen movie playback of a file in content/video/. While a movie plays the frame loop
// keeps running, a tap, a click or Escape ends it (unless its controls are hidden), and the
// sequence that plays it resumes when it has ended:
//
//   co_await Handheld::PlayFullScreenMovie("ed_1024_512kb.mp4", Color::black,
//                                          FullScreenMovieControlMode::CancelOnInput);
//
// Headless nothing is shown: a movie lasts its duration in unscaled time, read from the MP4
// file's header or from a sidecar NAME.json ({"duration": seconds}) beside it (the sidecar
// wins, and stands in for a file that is not in the repository). A movie that cannot be found
// or measured is a warning and ends at once.
#include <string>
#include <string_view>

#include "platform/core/Co.h"
#include "platform/core/Color.h"
#include "platform/core/FieldTraits.h"

namespace engine {

// Full / Minimal: the player's controls; a tap or Escape stops it. CancelOnInput: any tap or
// key stops it. Hidden: nothing stops it but its end.
enum class FullScreenMovieControlMode { Full, Minimal, CancelOnInput, Hidden };
enum class FullScreenMovieScalingMode { None, AspectFit, AspectFill, Fill };

struct MoviePlayback {
    std::string path;  // as asked for, relative to content/video
    Color background = Color::black;
    FullScreenMovieControlMode controlMode = FullScreenMovieControlMode::Full;
    FullScreenMovieScalingMode scalingMode = FullScreenMovieScalingMode::AspectFit;
    double duration = 0;     // [s]
    double elapsed = 0;      // [s] of unscaled time
    double startedAt = 0;    // Time::unscaledTime when it started
    double endedAt = -1;     // when it ended; -1 while it plays
    bool cancelled = false;  // ended by the player, not by its end
    bool found = false;      // false: it never played (missing or unmeasurable)
    int serial = 0;          // counts plays
};

class Movie {
public:
    // Starts playing (replacing a movie that plays). Returns the play's serial number.
    static int Play(std::string_view path, Color background, FullScreenMovieControlMode control,
                    FullScreenMovieScalingMode scaling);
    static bool isPlaying();
    static bool isPlaying(int serial);      // that play, still going
    static const MoviePlayback& current();  // the playing movie, or the last one that did
    static void cancel();                   // as if the player had tapped
    // The duration [s] of content/video/PATH, or a negative number with `error` set.
    static double durationOf(std::string_view path, std::string& error);
    static void reset();  // nothing plays (a new runtime)

    // The frame loop: input and time (the video subsystem calls this).
    static void update(double unscaledDt);
};

struct Handheld {
    // Plays the movie and ends when it has ended (at once when it cannot be played).
    static Co PlayFullScreenMovie(
        std::string path, Color background = Color::black,
        FullScreenMovieControlMode controlMode = FullScreenMovieControlMode::Full,
        FullScreenMovieScalingMode scalingMode = FullScreenMovieScalingMode::AspectFit);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::FullScreenMovieControlMode, Full, Minimal, CancelOnInput, Hidden)
ENGINE_ENUM_NAMES(engine::FullScreenMovieScalingMode, None, AspectFit, AspectFill, Fill)
