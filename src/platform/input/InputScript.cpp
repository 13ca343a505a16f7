/*
 * Turns script text into a sorted list of input events and plays that list into Input as time
 * passes. Each line is split into words, and a table of verbs supplies both the argument parser
 * and the form quoted in errors; "scene" lines bypass the table and raise the section number given
 * to the events after them. The player cuts the sorted list into one index range per section, and
 * sections get their start times in order as their scenes become active. Each apply() walks the
 * started sections, sending due events to Input or to a callback, while the ends of holds and
 * moves wait in a separate list of releases.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

using Tokens = std::vector<std::string>;
using Verb = InputEvent::Verb;

// Splits a line into words; '#' outside quotes ends it. Returns false on an unclosed quote.
bool tokenize(std::string_view line, Tokens& out) {
    out.clear();
    std::string word;
    bool inWord = false, inQuote = false;
    for (char c : line) {
        if (inQuote) {
            if (c == '"')
                inQuote = false;
            else
                word += c;
            continue;
        }
        // Quoted characters were handled above, so a '#' here starts a comment even in the middle
        // of a word: `1 key W#x` still yields the word W.
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) out.push_back(std::move(word));
            // The word may just have been moved from; clearing it gives it a known state before it
            // is reused.
            word.clear();
            inWord = false;
            continue;
        }
        // Set before the quote test, so `""` counts as an empty word and `Mouse" "X` joins into
        // the single word Mouse X.
        inWord = true;
        if (c == '"')
            inQuote = true;
        else
            word += c;
    }
    if (inWord) out.push_back(std::move(word));
    return !inQuote;
}

// The whole word must be a finite number: "1.5s" fails because characters are left over, and "inf"
// or "nan", which from_chars accepts, fail the last test. out may already be written when this
// returns false.
bool parseNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool parseFloat(const std::string& s, float& out) {
    double d;
    if (!parseNumber(s, d)) return false;
    out = float(d);
    return true;
}

bool parseDuration(const std::string& s, double& out) {
    return parseNumber(s, out) && out >= 0;
}

bool parseUpDown(const std::string& s, bool& down) {
    if (s != "down" && s != "up") return false;
    down = s == "down";
    return true;
}

// Outcome of reading a verb's arguments: fine, not the verb's form, or an unknown key name.
enum class ArgResult { Ok, Form, UnknownKey };

// "None" is a name keyCodeFromName knows, but it is refused here: a Release with KeyCode::None
// means the end of a move, so holding it would clear the movement axes.
ArgResult parseKeyName(const std::string& s, KeyCode& key) {
    return keyCodeFromName(s, key) && key != KeyCode::None ? ArgResult::Ok : ArgResult::UnknownKey;
}

ArgResult ok(bool fine) {
    return fine ? ArgResult::Ok : ArgResult::Form;
}

// The size test comes first because the later tests index a. The name is stored before the lookup
// so that parseLine can quote an unknown key.
ArgResult argsKey(const Tokens& a, InputEvent& e) {
    if (a.size() != 2 || !parseUpDown(a[1], e.down)) return ArgResult::Form;
    e.name = a[0];
    return parseKeyName(a[0], e.key);
}

// The words after the verb include the literal "key": `2.5 hold key W 1.5` arrives here as key, W,
// 1.5.
ArgResult argsHold(const Tokens& a, InputEvent& e) {
    if (a.size() != 3 || a[0] != "key" || !parseDuration(a[2], e.seconds)) return ArgResult::Form;
    e.name = a[1];
    return parseKeyName(a[1], e.key);
}

// Checks the form alone. Whether the button exists is left to checkInputScriptNames, since the
// table may still change after parsing.
ArgResult argsButton(const Tokens& a, InputEvent& e) {
    e.name = a.empty() ? "" : a[0];
    return ok(a.size() == 2 && parseUpDown(a[1], e.down));
}

ArgResult argsAxis(const Tokens& a, InputEvent& e) {
    e.name = a.empty() ? "" : a[0];
    return ok(a.size() == 2 && parseFloat(a[1], e.x));
}

ArgResult argsPoint(const Tokens& a, InputEvent& e) {
    return ok(a.size() == 2 && parseFloat(a[0], e.x) && parseFloat(a[1], e.y));
}

ArgResult argsPath(const Tokens& a, InputEvent& e) {
    e.path = a.empty() ? "" : a[0];
    return ok(a.size() == 1);
}

// The second number goes into z and y stays 0; applyEvent later feeds x to "Horizontal" and z to
// "Vertical".
ArgResult argsMove(const Tokens& a, InputEvent& e) {
    return ok(a.size() == 3 && parseFloat(a[0], e.x) && parseFloat(a[1], e.z) &&
              parseDuration(a[2], e.seconds));
}

ArgResult argsShake(const Tokens& a, InputEvent& e) {
    return ok(a.size() == 3 && parseFloat(a[0], e.x) && parseFloat(a[1], e.y) &&
              parseFloat(a[2], e.z));
}

ArgResult argsNone(const Tokens& a, InputEvent&) {
    return ok(a.empty());
}

// One row per verb that follows a time. A new verb needs a row here and a case in applyEvent;
// Scene has no row because its line has no time and parseInputScript handles it.
struct VerbForm {
    const char* word;
    Verb verb;
    const char* form;  // shown when a line of this verb does not parse
    ArgResult (*parseArgs)(const Tokens&, InputEvent&);
};

constexpr VerbForm kVerbs[] = {
    {"key", Verb::Key, "AT key NAME down|up", argsKey},
    {"hold", Verb::HoldKey, "AT hold key NAME SECONDS", argsHold},
    {"button", Verb::Button, "AT button NAME down|up", argsButton},
    {"axis", Verb::Axis, "AT axis NAME VALUE", argsAxis},
    {"pointer", Verb::Pointer, "AT pointer X Y", argsPoint},
    {"tap", Verb::Tap, "AT tap X Y", argsPoint},
    {"tap-object", Verb::TapObject, "AT tap-object PATH", argsPath},
    {"point-at", Verb::PointAt, "AT point-at PATH", argsPath},
    {"look-at", Verb::LookAt, "AT look-at PATH", argsPath},
    {"move", Verb::Move, "AT move X Z SECONDS", argsMove},
    {"shake", Verb::Shake, "AT shake X Y Z", argsShake},
    {"quit", Verb::Quit, "AT quit", argsNone},
};

std::string verbList() {
    std::string list;
    constexpr size_t n = std::size(kVerbs);
    for (size_t i = 0; i < n; ++i) {
        list += kVerbs[i].word;
        // With the 12 verbs, indexes 0 to 9 are followed by a comma, index 10 by " or " and index
        // 11 by nothing, giving "..., shake or quit".
        if (i + 2 < n)
            list += ", ";
        else if (i + 2 == n)
            list += " or ";
    }
    return list;
}

const VerbForm* findVerb(std::string_view word) {
    for (const VerbForm& v : kVerbs)
        if (word == v.word) return &v;
    return nullptr;
}

// Reads one non-empty line into e; on failure returns the message after "input script line N: ".
bool parseLine(const Tokens& t, InputEvent& e, std::string& why) {
    // Reads t[0] without a size test, so the caller must pass at least one word.
    if (!parseDuration(t[0], e.at)) {
        why = "expected a time in seconds >= 0 first, got '" + t[0] + "'";
        return false;
    }
    if (t.size() < 2) {
        why = "expected a verb after the time (" + verbList() + ")";
        return false;
    }
    const VerbForm* form = findVerb(t[1]);
    if (!form) {
        why = "unknown verb '" + t[1] + "' (expected " + verbList() + ")";
        return false;
    }
    e.verb = form->verb;
    switch (form->parseArgs(Tokens(t.begin() + 2, t.end()), e)) {
        case ArgResult::Ok:
            return true;
        case ArgResult::Form:
            why = std::string("expected '") + form->form + "'";
            return false;
        case ArgResult::UnknownKey:
            why = "unknown key '" + e.name + "'";
            return false;
    }
    return false;
}

// The section is compared first because times in different sections count from different starts: 0
// s in section 1 must not sort ahead of 30 s in section 0.
bool earlier(const InputEvent& a, const InputEvent& b) {
    return a.section != b.section ? a.section < b.section : a.at < b.at;
}

}  // namespace

bool parseInputScript(std::string_view text, std::vector<InputEvent>& out, std::string& error) {
    // Events are collected locally and moved into out at the end, which keeps out untouched when a
    // line fails.
    std::vector<InputEvent> events;
    Tokens tokens;
    int lineNo = 0, section = 0;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        // With no newline left, eol is npos and substr takes the rest, so the last line needs no
        // line end.
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        ++lineNo;
        std::string why;
        InputEvent e;
        e.line = lineNo;
        e.section = section;
        if (!tokenize(line, tokens)) {
            why = "unclosed quote";
        } else if (!tokens.empty() && tokens[0] == "scene") {
            if (tokens.size() == 2) {
                e.verb = Verb::Scene;
                e.name = tokens[1];
                // Incremented first, so the Scene event belongs to the section it opens and the
                // first one is section 1. Its time stays 0.
                e.section = ++section;
                events.push_back(std::move(e));
                continue;
            }
            why = "expected 'scene NAME'";
        } else if (tokens.empty() || parseLine(tokens, e, why)) {
            if (!tokens.empty()) events.push_back(std::move(e));
            continue;
        }
        error = "input script line " + std::to_string(lineNo) + ": " + why;
        return false;
    }
    std::stable_sort(events.begin(), events.end(), earlier);
    out = std::move(events);
    return true;
}

bool checkInputScriptNames(const std::vector<InputEvent>& events, std::string& error) {
    // The list is in play order, so in a script written out of time order the name reported need
    // not be on the lowest line.
    for (const InputEvent& e : events) {
        const char* kind = nullptr;
        if (e.verb == InputEvent::Verb::Button && !Input::hasButton(e.name)) kind = "button";
        if (e.verb == InputEvent::Verb::Axis && !Input::hasAxis(e.name)) kind = "axis";
        if (!kind) continue;
        error = "input script line " + std::to_string(e.line) + ": unknown " + kind + " '" +
                e.name + "' (not in the built-in table or content/input.json)";
        return false;
    }
    return true;
}

ScriptedInput::ScriptedInput(std::vector<InputEvent> events) : events_(std::move(events)) {
    // Constructed from hand-made lists too, so keep the same order the parser gives.
    std::stable_sort(events_.begin(), events_.end(), earlier);
    // Section 0 starts at time 0 without waiting for a scene, so events ahead of the first scene
    // line can play at once.
    sections_.push_back({"", 0, 0, 0});
    for (size_t i = 0; i < events_.size(); ++i) {
        const InputEvent& e = events_[i];
        if (size_t(e.section) >= sections_.size()) sections_.resize(size_t(e.section) + 1);
        Section& s = sections_[size_t(e.section)];
        if (e.verb == Verb::Scene) s.scene = e.name;
        // next == end marks a section with no events yet. Three events in section 0 and three in
        // section 1 give the ranges [0, 3) and [3, 6).
        if (s.next == s.end) s.next = s.end = i;  // sorted: a section's events are one run
        s.end = i + 1;
    }
}

void ScriptedInput::sceneActivated(const std::string& name, double now) {
    // Compares with the next waiting section alone, so one activation anchors at most one section
    // and a scene named further down cannot jump the queue.
    if (nextSection_ < sections_.size() && sections_[nextSection_].scene == name)
        sections_[nextSection_++].start = now;
}

void ScriptedInput::apply(double now, InputActions& actions) {
    // Releases first: a key held until t and pressed again at t ends up down.
    runReleases(now);
    // Every section that has begun plays what is due, so a slow event of the run itself does
    // not hold back the first level's taps.
    for (Section& s : sections_) {
        if (s.start < 0) break;  // it and every later section still wait for their scenes
        while (s.next < s.end && s.start + events_[s.next].at <= now) {
            const InputEvent& e = events_[s.next++];
            // Passes the scheduled time, not now, so late frames do not stretch a hold: 1.5 s due
            // at 2.5 ends at 4.0 even if applied at 2.52.
            applyEvent(e, s.start + e.at, now, actions);
        }
    }
    runReleases(now);  // a hold of 0 s, or one that is already over at this coarse frame
    // Set last because a Shake event above still needs the time of the previous apply().
    lastApply_ = now;
}

bool ScriptedInput::finished() const {
    // Sections still waiting for their scene count too, so a script whose next scene has not come
    // is not finished.
    for (const Section& s : sections_)
        if (s.next < s.end) return false;
    return releases_.empty();
}

// A new hold of the same key (or a new move) replaces the one still running.
void ScriptedInput::schedule(Release r) {
    // Keeps at most one release per key; otherwise W held at 1 s for 2 s and again at 2 s for 2 s
    // would let go at 3 instead of 4. Moves share the key None, so they replace each other the
    // same way. A plain key event leaves a pending release in place.
    std::erase_if(releases_, [&](const Release& old) { return old.key == r.key; });
    releases_.push_back(r);
}

void ScriptedInput::runReleases(double now) {
    // The predicate does the releasing itself, which works because erase_if calls it once per
    // element.
    std::erase_if(releases_, [now](const Release& r) {
        if (r.at > now) return false;
        if (r.key == KeyCode::None) {
            Input::clearAxis("Horizontal");
            Input::clearAxis("Vertical");
        } else {
            Input::setKey(r.key, false);
        }
        return true;
    });
}

void ScriptedInput::callAction(const std::function<void(const std::string&)>& action,
                               const std::string& path, bool& warned, const char* message) {
    // Testing the callback first avoids the exception an empty std::function throws. Each verb
    // passes its own flag, so each can warn once.
    if (action) {
        action(path);
    } else if (!warned) {
        warned = true;
        Log::warning(message);
    }
}

void ScriptedInput::applyEvent(const InputEvent& e, double at, double now, InputActions& actions) {
    switch (e.verb) {
        case Verb::Scene:
            break;
        case Verb::Key:
            Input::setKey(e.key, e.down);
            break;
        case Verb::HoldKey:
            Input::setKey(e.key, true);
            schedule({at + e.seconds, e.key});
            break;
        case Verb::Button:
            Input::setButton(e.name, e.down);
            break;
        case Verb::Axis:
            Input::setAxis(e.name, e.x);
            break;
        case Verb::Pointer:
            Input::setPointer(e.x, e.y);
            break;
        case Verb::Tap:
            // A finger lands where it taps: the pointer is placed, not moved, so mouse look does
            // not read the jump as a drag. Input spreads the down and the up over two frames, so
            // both are queued now.
            Input::placePointer(e.x, e.y);
            Input::setPointerButton(0, true);
            Input::setPointerButton(0, false);
            Input::addTouch(0, e.x, e.y);
            Input::endTouch(0);
            break;
        case Verb::TapObject:
            callAction(actions.tapObject, e.path, warnedTap_,
                       "input script: tap-object needs the physics module");
            break;
        case Verb::PointAt:
            callAction(actions.pointAt, e.path, warnedPoint_,
                       "input script: point-at needs the physics module");
            break;
        case Verb::LookAt:
            callAction(actions.lookAt, e.path, warnedLook_,
                       "input script: look-at needs the camera module");
            break;
        case Verb::Move:
            Input::setAxis("Horizontal", e.x);
            Input::setAxis("Vertical", e.z);
            schedule({at + e.seconds, KeyCode::None});
            break;
        case Verb::Shake:
            // The sample interval is the time since the previous apply(), or 0 in the first one.
            // Two shakes applied in the same call report the same interval.
            Input::reportAcceleration({e.x, e.y, e.z},
                                      lastApply_ < 0 ? 0.f : float(now - lastApply_));
            break;
        case Verb::Quit:
            if (actions.quit)
                actions.quit();
            else
                Application::Quit();
            break;
    }
}

}  // namespace engine
