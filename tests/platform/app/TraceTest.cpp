// The --trace lines: their exact format and which events make them.
#include "platform/app/Trace.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/RunSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Observe.h"

using namespace engine;

namespace {

// Splits text at newlines and drops them. A final newline adds no empty entry, and empty text
// gives an empty list.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(TraceFormat, LineIsFrameTimeKindText) {
    struct Case {
        int frame;
        double time;
        const char* kind;
        const char* text;
        const char* want;
    };
    // Times are rounded to three decimals, not cut: 0.1166666 becomes 0.117, and 2057.5996 becomes
    // 2057.600 with its zeros kept.
    const Case cases[] = {
        {0, 0, "scene", "Boot", "F=0 T=0.000 scene Boot"},
        {61, 1.0000001, "log", "info hello", "F=61 T=1.000 log info hello"},
        {7, 0.1166666, "gui", "Press E", "F=7 T=0.117 gui Press E"},
        {123456, 2057.5996, "sound", "a b 1", "F=123456 T=2057.600 sound a b 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Trace::line(c.frame, c.time, c.kind, c.text), c.want);
}

TEST(TraceFormat, TextStaysOnOneLine) {
    // The backslash is escaped too, so a backslash followed by n in the text can be told from an
    // escaped newline.
    EXPECT_EQ(Trace::escape("two\nlines\r\tand a \\ slash"), "two\\nlines\\r\\tand a \\\\ slash");
    struct Case {
        const char* word;
        const char* want;
    };
    // A word is quoted when it is empty or holds a space, a tab or a quote; a plain path stays
    // bare. Without the quotes an empty word would vanish from the line, and a path with a space
    // would read as two words.
    const Case words[] = {
        {"Level/Door/knob", "Level/Door/knob"}, {"Level/Door 1", "\"Level/Door 1\""}, {"", "\"\""},
        {"say \"boo\"", "\"say \\\"boo\\\"\""}, {"tab\there", "\"tab\\there\""},
    };
    for (const Case& c : words) EXPECT_EQ(Trace::quoteWord(c.word), c.want) << c.word;
}

TEST(TraceFormat, VolumeHasAtMostThreeDecimals) {
    struct Case {
        float volume;
        const char* want;
    };
    // Rounded to three decimals with trailing zeros dropped: 0.9996 becomes 1 and 0.5 stays short,
    // while 10 keeps its zero. A small negative such as -0.0004 has to give "0", not "-0".
    const Case cases[] = {{1, "1"},        {0.5f, "0.5"},   {0.25f, "0.25"}, {1.f / 3, "0.333"},
                          {0.0004f, "0"},  {-0.0004f, "0"}, {0.9996f, "1"},  {2.125f, "2.125"},
                          {-0.5f, "-0.5"}, {10, "10"},      {0.1f, "0.1"},   {0.7f, "0.7"}};
    for (const Case& c : cases) EXPECT_EQ(Trace::formatVolume(c.volume), c.want) << c.volume;
}

class TraceRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Turns off printing to keep the test output quiet. The trace does not depend on it: log
        // lines still reach the stream.
        Log::setPrintEnabled(false);
        Trace::start(out_);
    }
    // Stops the trace while `out_` still exists, since the trace writes to that stream. Printing
    // is a global setting and has to be turned on again for other tests.
    void TearDown() override {
        Trace::stop();
        Log::setPrintEnabled(true);
    }
    // Returns the lines so far and empties the stream, so a second call sees just what came after
    // the first.
    std::vector<std::string> take() {
        auto l = lines(out_.str());
        out_.str("");
        return l;
    }
    std::ostringstream out_;
};

// The scene is traced before the first tick and so carries frame 0. Frame 1 starts at time 0 and
// frame 2 at 1/60 s, shown as 0.017. The debug line is left out.
TEST_F(TraceRun, LogLinesOfInfoAndAboveAreTraced) {
    Runtime rt;
    Trace::scene("Boot");
    rt.tick();
    Log::info("first");
    Log::debug("too chatty");
    rt.tick();
    Log::warning("careful\nnow");
    Log::error("broken");
    EXPECT_EQ(take(), (std::vector<std::string>{
                          "F=0 T=0.000 scene Boot",
                          "F=1 T=0.000 log info first",
                          "F=2 T=0.017 log warning careful\\nnow",
                          "F=2 T=0.017 log error broken",
                      }));
}

// The source path is quoted because of its space; the clip and the other source need no quotes.
TEST_F(TraceRun, SoundNamesSourceClipAndVolume) {
    Runtime rt;
    rt.tick();
    Trace::sound("Hall/Door 1/speaker", "door_open", 0.8f);
    Trace::sound("Radio", "static", 1);
    EXPECT_EQ(take(), (std::vector<std::string>{
                          "F=1 T=0.000 sound \"Hall/Door 1/speaker\" door_open 0.8",
                          "F=1 T=0.000 sound Radio static 1",
                      }));
}

TEST_F(TraceRun, GuiTextIsTracedWhenItAppears) {
    Runtime rt;
    // Frames 1-3 draw "Press E", frame 2 also "Locked" (twice), frame 4 nothing, frame 5 again.
    const std::vector<std::vector<std::string>> drawn = {
        {"Press E"}, {"Press E", "Locked", "Locked"}, {"Press E"}, {}, {"Press E"}};
    // A text gets a line when the frame before did not draw it. The second "Locked" in frame 2
    // adds nothing, and "Press E" is traced again at frame 5 because frame 4 drew nothing. Frame 5
    // starts at 4/60 s, or 0.067.
    for (const auto& frame : drawn) {
        rt.tick();
        for (const auto& text : frame) Trace::gui(text);
    }
    EXPECT_EQ(take(), (std::vector<std::string>{
                          "F=1 T=0.000 gui Press E",
                          "F=2 T=0.017 gui Locked",
                          "F=5 T=0.067 gui Press E",
                      }));
}

TEST_F(TraceRun, NothingIsTracedOnceStopped) {
    Runtime rt;
    rt.tick();
    // TearDown stops the trace again, so stopping twice has to be harmless.
    Trace::stop();
    EXPECT_FALSE(Trace::enabled());
    Trace::scene("Boot");
    Trace::sound("a", "b", 1);
    Trace::gui("text");
    Log::error("not traced");
    EXPECT_TRUE(take().empty());

    // Tracing can start again on the same stream. Frame and time come from the runtime, not from
    // the start of the trace, hence F=1 after the single tick.
    Trace::start(out_);
    EXPECT_TRUE(Trace::enabled());
    Log::info("back");
    EXPECT_EQ(take(), (std::vector<std::string>{"F=1 T=0.000 log info back"}));
}

}  // namespace

TEST(TraceChannel, GameLinesOfTheirOwnKindAreTracedOnlyDuringATraceSession) {
    Runtime rt;
    rt.tick();
    observe::trace("ai", "not traced");  // nobody listens yet
    std::ostringstream out;
    {
        // The session listens for as long as it is in scope; the inner block ends it so the lines
        // after can show that nothing is traced any more.
        TraceSession session(true, out);
        observe::trace("ai", "Monster Patrool");
        observe::trace("behaviour", "Crow\tAttack");
    }
    EXPECT_TRUE(observe::traceLine().empty()) << "the session removes its listener";
    observe::trace("ai", "after the session");
    // The kind is written as the game gave it, and the tab in the text is escaped so the event
    // stays on one line.
    EXPECT_EQ(lines(out.str()), (std::vector<std::string>{
                                    "F=1 T=0.000 ai Monster Patrool",
                                    "F=1 T=0.000 behaviour Crow\\tAttack",
                                }));
}
