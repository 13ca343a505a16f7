#include "platform/core/Json.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kReplacementChar = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed UTF-8 sequence at s[i] (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when the bytes there are not one.
size_t utf8Length(std::string_view s, size_t i) {
    const unsigned char lead = s[i];
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    const unsigned char second = s[i + 1];
    if (second < low || second > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return length;
}

// Text safe to print: every ill-formed byte becomes U+FFFD.
std::string validUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t n = utf8Length(s, i);
        out += n ? s.substr(i, n) : kReplacementChar;
        i += n ? n : 1;
    }
    return out;
}

void setError(JsonError& error, std::string message, int line = 0, int column = 0) {
    error.message = std::move(message);
    error.line = line;
    error.column = column;
}

void setErrorAt(JsonError& error, std::string_view text, size_t offset, std::string message) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const size_t lineStart = before.rfind('\n');
    const size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    const auto lines = std::count(before.begin(), before.end(), '\n');
    setError(error, std::move(message), int(lines) + 1, int(column));
}

std::string tooLargeMessage(size_t maxBytes) {
    return "document is larger than " + std::to_string(maxBytes) + " bytes";
}

// The parser's message without its "[json.exception...] parse error at line L, column C: "
// prefix: our own line and column, computed from the byte offset, are the ones shown.
std::string plainMessage(const std::string& what) {
    std::string_view s = what;
    if (s.rfind("[json.exception.", 0) == 0) {
        const size_t close = s.find("] ");
        if (close != std::string_view::npos) s.remove_prefix(close + 2);
    }
    if (s.rfind("parse error", 0) == 0) {
        const size_t colon = s.find(": ");
        if (colon != std::string_view::npos) s.remove_prefix(colon + 2);
    }
    return validUtf8(s);
}

// Offset of the opening quote of the string whose closing quote is at `close`. Inside a JSON
// string a quote is always escaped, so the first unescaped one going back is the opener.
size_t stringStart(std::string_view text, size_t close) {
    for (size_t i = close; i-- > 0;) {
        if (text[i] != '"') continue;
        size_t backslashes = 0;
        while (backslashes < i && text[i - 1 - backslashes] == '\\') ++backslashes;
        if (backslashes % 2 == 0) return i;
    }
    return close;
}

// Walks the text for the parser and records how far it has read, so the tree builder knows
// where the token it is handed ends (the parser reports positions only with syntax errors).
class TrackedIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedIterator(const char* at, const char** readTo) : at_(at), readTo_(readTo) {}
    reference operator*() const { return *at_; }
    TrackedIterator& operator++() {
        *readTo_ = ++at_;
        return *this;
    }
    TrackedIterator operator++(int) {
        TrackedIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const TrackedIterator& a, const TrackedIterator& b) {
        return a.at_ == b.at_;
    }

private:
    const char* at_;
    const char** readTo_;
};

using Json = nlohmann::json;

// Builds the Value tree straight from parser events: no intermediate tree, no recursion, and
// it stops at the first bracket past the depth limit.
class TreeBuilder {
public:
    TreeBuilder(std::string_view text, const JsonLimits& limits)
        : text_(text), readTo_(text.data()), maxDepth_(size_t(std::max(limits.maxDepth, 0))) {}

    const char** readTo() { return &readTo_; }
    Value& root() { return root_; }
    const JsonError& error() const { return error_; }

    bool null() { return add(Value()); }
    bool boolean(bool b) { return add(Value(b)); }
    bool number_integer(Json::number_integer_t i) { return add(Value(int64_t(i))); }
    bool number_unsigned(Json::number_unsigned_t u) {
        if (u <= uint64_t(std::numeric_limits<int64_t>::max())) return add(Value(int64_t(u)));
        return add(Value(double(u)));
    }
    bool number_float(Json::number_float_t d, const std::string&) { return add(Value(d)); }
    bool string(std::string& s) { return add(Value(std::move(s))); }
    bool binary(Json::binary_t&) { return failAt(tokenEnd(), "binary data is not JSON"); }

    bool start_array(size_t) { return open(Value::array()); }
    bool end_array() { return close(); }
    bool start_object(size_t) { return open(Value::object()); }
    bool key(std::string& k) {
        keyEnds_.push_back(tokenEnd());
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return checkKeysUnique() && close(); }

    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& e) {
        // `position` counts the characters read, so the offending one is just before it.
        return failAt(position > 0 ? position - 1 : 0, plainMessage(e.what()));
    }

private:
    struct Open {
        Value value;
        std::string key;  // where it goes in its parent, when that is an object
        size_t firstKey;  // index in keyEnds_ of this object's first key
    };

    // Offset of the last character the parser has read.
    size_t tokenEnd() const { return size_t(readTo_ - text_.data()) - 1; }

    bool failAt(size_t offset, std::string message) {
        setErrorAt(error_, text_, offset, std::move(message));
        return false;
    }

    bool add(Value v) {
        if (open_.empty()) {
            root_ = std::move(v);
        } else if (Value& parent = open_.back().value; parent.isArray()) {
            parent.items().push_back(std::move(v));
        } else {
            parent.members().emplace_back(std::move(key_), std::move(v));
        }
        return true;
    }

    bool open(Value container) {
        if (open_.size() >= maxDepth_)
            return failAt(tokenEnd(),
                          "nesting deeper than " + std::to_string(maxDepth_) + " levels");
        open_.push_back({std::move(container), std::move(key_), keyEnds_.size()});
        return true;
    }

    bool close() {
        Value done = std::move(open_.back().value);
        key_ = std::move(open_.back().key);
        keyEnds_.resize(open_.back().firstKey);
        open_.pop_back();
        return add(std::move(done));
    }

    // Sorting indices keeps this O(n log n) for big objects; the repeat reported is the
    // earliest second occurrence in the document.
    bool checkKeysUnique() {
        const Value::Object& members = open_.back().value.members();
        if (members.size() < 2) return true;
        order_.resize(members.size());
        for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
        std::stable_sort(order_.begin(), order_.end(),
                         [&](size_t a, size_t b) { return members[a].first < members[b].first; });
        size_t repeat = members.size();
        for (size_t i = 1; i < order_.size(); ++i)
            if (members[order_[i]].first == members[order_[i - 1]].first)
                repeat = std::min(repeat, order_[i]);
        if (repeat == members.size()) return true;
        const size_t keyEnd = keyEnds_[open_.back().firstKey + repeat];
        return failAt(stringStart(text_, keyEnd), "duplicate key " + quoted(members[repeat].first));
    }

    static std::string quoted(std::string_view key) {
        constexpr size_t kShown = 60;  // bytes of a long key worth showing
        if (key.size() <= kShown) return '"' + validUtf8(key) + '"';
        return '"' + validUtf8(key.substr(0, kShown)) + "...\"";
    }

    std::string_view text_;
    const char* readTo_;
    size_t maxDepth_;
    Value root_;
    std::vector<Open> open_;
    std::vector<size_t> keyEnds_;  // offset of each closing quote of the open objects' keys
    std::vector<size_t> order_;    // scratch for checkKeysUnique
    std::string key_;
    JsonError error_;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool readFile(const std::string& path, std::string& text, JsonError& error, size_t maxBytes) {
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        setError(error, "cannot read " + path + ": " + std::strerror(errno));
        return false;
    }
    // Reads in chunks rather than trusting a size up front: pipes and special files have none.
    char chunk[1 << 16];
    while (size_t n = std::fread(chunk, 1, sizeof chunk, file.get())) {
        if (text.size() + n > maxBytes) {
            setError(error, tooLargeMessage(maxBytes));
            return false;
        }
        text.append(chunk, n);
    }
    if (std::ferror(file.get())) {
        setError(error, "cannot read " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

class Writer {
public:
    explicit Writer(int indent) : indent_(indent) {}
    std::string take() { return std::move(out_); }

    void write(const Value& v, int depth) {
        switch (v.type()) {
            case Value::Type::Null:
                out_ += "null";
                break;
            case Value::Type::Bool:
                out_ += v.asBool() ? "true" : "false";
                break;
            case Value::Type::Int:
                out_ += std::to_string(v.asInt());
                break;
            case Value::Type::Float:
                writeFloat(v.asNumber());
                break;
            case Value::Type::String:
                writeString(v.asString());
                break;
            case Value::Type::Array:
                writeArray(v.items(), depth);
                break;
            case Value::Type::Object:
                writeObject(v.members(), depth);
                break;
        }
    }

private:
    void newline(int depth) {
        if (indent_ < 0) return;
        out_ += '\n';
        out_.append(size_t(depth) * size_t(indent_), ' ');
    }

    void writeArray(const Value::Array& items, int depth) {
        out_ += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out_ += ',';
            newline(depth + 1);
            write(items[i], depth + 1);
        }
        if (!items.empty()) newline(depth);
        out_ += ']';
    }

    void writeObject(const Value::Object& members, int depth) {
        out_ += '{';
        for (size_t i = 0; i < members.size(); ++i) {
            if (i > 0) out_ += ',';
            newline(depth + 1);
            writeString(members[i].first);
            out_ += indent_ < 0 ? ":" : ": ";
            write(members[i].second, depth + 1);
        }
        if (!members.empty()) newline(depth);
        out_ += '}';
    }

    void writeFloat(double d) {
        if (!std::isfinite(d)) {
            out_ += "null";
            return;
        }
        char buf[32];
        const std::string_view text = floatText(d, buf, sizeof buf);
        out_ += text;
        // A trailing ".0" keeps an integral float a float when read back.
        if (text.find_first_of(".e") == std::string_view::npos) out_ += ".0";
    }

    // Game data is mostly 32-bit floats widened to double, whose exact double text is noise
    // ("0.10000000149011612"). So a fractional value that is exactly a float prints in the
    // float's shortest form when that reads back (through double, as the parser does) to the
    // same float; anything else prints in the shortest form that reads back as the same double.
    // Integral values skip the float form so large whole doubles (2^53, 2^64) stay exact.
    static std::string_view floatText(double d, char* buf, size_t size) {
        if (std::fabs(d) <= double(std::numeric_limits<float>::max()) && d != std::trunc(d)) {
            const float f = float(d);
            if (double(f) == d) {
                const auto r = std::to_chars(buf, buf + size, f);
                double back = 0;
                std::from_chars(buf, r.ptr, back);
                if (float(back) == f) return {buf, size_t(r.ptr - buf)};
            }
        }
        const auto r = std::to_chars(buf, buf + size, d);
        return {buf, size_t(r.ptr - buf)};
    }

    void writeString(std::string_view s) {
        out_ += '"';
        for (size_t i = 0; i < s.size();) {
            const unsigned char c = s[i];
            if (c < 0x80) {
                writeAscii(char(c));
                ++i;
                continue;
            }
            const size_t n = utf8Length(s, i);
            out_ += n ? s.substr(i, n) : kReplacementChar;
            i += n ? n : 1;
        }
        out_ += '"';
    }

    void writeAscii(char c) {
        switch (c) {
            case '"':
                out_ += "\\\"";
                return;
            case '\\':
                out_ += "\\\\";
                return;
            case '\b':
                out_ += "\\b";
                return;
            case '\f':
                out_ += "\\f";
                return;
            case '\n':
                out_ += "\\n";
                return;
            case '\r':
                out_ += "\\r";
                return;
            case '\t':
                out_ += "\\t";
                return;
            default:
                break;
        }
        if (static_cast<unsigned char>(c) >= 0x20) {
            out_ += c;
            return;
        }
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
        out_ += buf;
    }

    int indent_;
    std::string out_;
};

}  // namespace

bool parseJson(std::string_view text, Value& out, JsonError& error, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        setError(error, tooLargeMessage(limits.maxBytes));
        return false;
    }
    // The parser takes a NUL byte for the end of the text and would ignore what follows it;
    // no valid document holds one (strings write it as \u0000).
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
        setErrorAt(error, text, nul, "a NUL byte (0x00) is not allowed in a document");
        return false;
    }
    try {
        TreeBuilder builder(text, limits);
        const TrackedIterator first(text.data(), builder.readTo());
        const TrackedIterator last(text.data() + text.size(), builder.readTo());
        const bool ok = Json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json,
                                        /*strict=*/true, /*ignore_comments=*/true);
        if (!ok) {
            error = builder.error();
            return false;
        }
        out = std::move(builder.root());
        return true;
    } catch (const std::exception& e) {
        // Only allocation can throw here; a huge document must not take the game down.
        setError(error, std::string("cannot parse: ") + e.what());
        return false;
    }
}

bool loadJsonFile(const std::string& path, Value& out, JsonError& error, const JsonLimits& limits) {
    std::string text;
    return readFile(path, text, error, limits.maxBytes) && parseJson(text, out, error, limits);
}

std::string toJson(const Value& v, int indent) {
    Writer writer(indent);
    writer.write(v, 0);
    return writer.take();
}

std::string describe(const JsonError& e) {
    if (e.line == 0) return e.message;
    return "line " + std::to_string(e.line) + ", column " + std::to_string(e.column) + ": " +
           e.message;
}

bool loadJsonFile(const std::string& path, Value& out, std::string& error,
                  const JsonLimits& limits) {
    JsonError e;
    if (loadJsonFile(path, out, e, limits)) return true;
    error = path + ": " + describe(e);
    return false;
}

}  // namespace engine
