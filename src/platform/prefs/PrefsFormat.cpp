/*
 * Turns preference entries into the bytes of a file and back. Writing goes from encode through
 * entryLine for each entry to seal, which adds the end line. Reading runs the other way in decode,
 * and each stage relies on the one before: size limits, end line with length and checksum, JSON
 * syntax, then the shape of the document and its entries. The helpers report failure by returning
 * false with a text in `reason` or `what`, and the first failure ends the decode. The sole shared
 * state is the CRC table, built once and then just read.
 */
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/prefs/PrefsFile.h"

namespace engine::prefsfile {

namespace {

using nlohmann::json;

// The trailing space is part of the tag, so what parseEndLine has left after removing it starts
// right at the length.
constexpr std::string_view kEndTag = "lowlight-prefs-end ";
constexpr std::string_view kVersionKey = "lowlight-prefs";
// documentFrom accepts exactly this number. After a change here, files written with the old number
// decode as damaged unless documentFrom is taught to take them too.
constexpr int kVersion = 1;
// The largest accepted file, 16777216 bytes, needs eight digits, so ten leave room.
constexpr size_t kMaxLengthDigits = 10;
constexpr size_t kCrcDigits = 8;

// Each entry is the effect of one byte value on the CRC, worked out bit by bit from the low end,
// with the polynomial in reflected form. For i = 128, seven steps shift the single bit down to 1
// and the eighth gives table[128] = 0xEDB88320.
std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// The indent of -1 keeps the output on one line, and a newline inside the text is written as an
// escape, so an entry takes exactly one line of the file.
std::string jsonText(std::string_view text) {
    // The store only holds valid UTF-8; replace is a guard so that writing never throws.
    return json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Nine significant digits bring every float back exactly, even through a double. Non-finite
// values have no JSON number, so they are words.
std::string floatText(float f) {
    if (std::isnan(f)) return "\"nan\"";
    if (std::isinf(f)) return f > 0 ? "\"inf\"" : "\"-inf\"";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", double(f));
    // 0.1f gives "0.100000001" and stays as it is, while 3.0f gives "3" and becomes "3.0". -0.0f
    // gives "-0", which would be read back as the integer 0 without the added ".0".
    std::string text = buf;
    // Keeps the value a JSON float, which also keeps the sign of -0.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// The type name serves as the JSON member name that valueFrom looks up, so both sides must use the
// same words. Just one of the three get_if calls matches, because the variant holds one type at a
// time.
std::string entryLine(const PrefEntry& e) {
    std::string line =
        "{\"key\": " + jsonText(e.key) + ", \"" + prefTypeName(prefTypeOf(e.value)) + "\": ";
    if (auto* i = std::get_if<int32_t>(&e.value)) line += std::to_string(*i);
    if (auto* f = std::get_if<float>(&e.value)) line += floatText(*f);
    if (auto* s = std::get_if<std::string>(&e.value)) line += jsonText(*s);
    return line + "}";
}

// Also true for empty input, which is why decode tests for that first.
bool allZero(std::string_view bytes) {
    return bytes.find_first_not_of('\0') == std::string_view::npos;
}

// "lowlight-prefs-end LENGTH CRC" (no newline): LENGTH decimal, CRC 8 lowercase hex digits.
bool parseEndLine(std::string_view line, size_t& length, uint32_t& crc) {
    if (line.substr(0, kEndTag.size()) != kEndTag) return false;
    line.remove_prefix(kEndTag.size());
    size_t space = line.find(' ');
    // Rejects a missing length and one of more than ten digits before any number is parsed.
    if (space == std::string_view::npos || space == 0 || space > kMaxLengthDigits) return false;
    std::string_view digits = line.substr(0, space), hex = line.substr(space + 1);
    // Exactly eight lowercase digits, as seal writes them. They fit 32 bits, so the from_chars
    // call for the checksum cannot fail and its result needs no test.
    if (hex.size() != kCrcDigits || hex.find_first_not_of("0123456789abcdef") != hex.npos)
        return false;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    if (ec != std::errc() || p != digits.data() + digits.size()) return false;
    std::from_chars(hex.data(), hex.data() + hex.size(), crc, 16);
    return true;
}

// Checks the end line, length and checksum; on success `body` is the JSON part.
bool checkSeal(std::string_view bytes, std::string_view& body, std::string& reason) {
    // back() needs at least one byte; decode has already turned away empty input.
    if (bytes.back() != '\n') {
        reason = "no end line: cut short, or not a preferences file";
        return false;
    }
    // The search starts before the final newline to find where the last line begins. With no
    // earlier newline the whole input is taken as the end line and the body is empty. For a lone
    // "\n" the start position wraps round to npos, the newline itself is found, and the end line
    // comes out empty and is refused.
    size_t lineStart = bytes.rfind('\n', bytes.size() - 2);
    lineStart = lineStart == bytes.npos ? 0 : lineStart + 1;
    size_t length = 0;
    uint32_t crc = 0;
    if (!parseEndLine(bytes.substr(lineStart, bytes.size() - 1 - lineStart), length, crc)) {
        reason = "no end line: cut short, or not a preferences file";
        return false;
    }
    body = bytes.substr(0, lineStart);
    if (length != body.size()) {
        reason = "length mismatch: the end line says " + std::to_string(length) +
                 " bytes, the body has " + std::to_string(body.size());
        return false;
    }
    if (crc32(body) != crc) {
        reason = "checksum mismatch";
        return false;
    }
    return true;
}

bool intFrom(const json& j, PrefValue& out, std::string& what) {
    if (!j.is_number_integer()) {
        what = "\"int\" is not an integer";
        return false;
    }
    // The JSON library keeps non-negative integers as unsigned, and these must be compared as
    // such: 18446744073709551615 read as int64 would become -1 and pass. So 2147483647 fits,
    // 2147483648 does not, and -2147483648 is still accepted.
    bool fits = j.is_number_unsigned()
                    ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                    : j.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                          j.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) {
        what = "\"int\" " + j.dump() + " is out of the int32 range";
        return false;
    }
    out = int32_t(j.get<int64_t>());
    return true;
}

bool floatFrom(const json& j, PrefValue& out, std::string& what) {
    if (j.is_string()) {
        const std::string& word = j.get_ref<const std::string&>();
        if (word == "nan")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (word == "inf")
            out = std::numeric_limits<float>::infinity();
        else if (word == "-inf")
            out = -std::numeric_limits<float>::infinity();
        else {
            what = "\"float\" is not a number";
            return false;
        }
        return true;
    }
    // Integers count as numbers here, so a handwritten {"key": "Volume", "float": 1} is read as
    // 1.0.
    if (!j.is_number()) {
        what = "\"float\" is not a number";
        return false;
    }
    // Doubles from here up round to infinity as floats.
    const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    double d = j.get<double>();
    // The limit lies halfway between the largest float, 2^128 - 2^104, and 2^128. A value just
    // above the largest float still rounds down to it and is accepted, while 3.5e38 is refused.
    if (!(std::fabs(d) < limit)) {
        what = "\"float\" " + j.dump() + " is out of the float range";
        return false;
    }
    out = float(d);
    return true;
}

bool stringFrom(const json& j, PrefValue& out, std::string& what) {
    if (!j.is_string()) {
        what = "\"string\" is not a string";
        return false;
    }
    out = j.get<std::string>();
    return true;
}

bool valueFrom(const json& entry, PrefValue& out, std::string& what) {
    // entryFrom has already found "key", so a size of two leaves room for exactly one value
    // member. An entry with both "int" and "float" has three members and falls through to the
    // error.
    if (entry.size() == 2) {
        if (auto it = entry.find("int"); it != entry.end()) return intFrom(*it, out, what);
        if (auto it = entry.find("float"); it != entry.end()) return floatFrom(*it, out, what);
        if (auto it = entry.find("string"); it != entry.end()) return stringFrom(*it, out, what);
    }
    what = "must hold \"key\" and exactly one of \"int\", \"float\", \"string\"";
    return false;
}

bool entryFrom(const json& entry, size_t index, PrefEntry& out, std::string& reason) {
    std::string where = "entry " + std::to_string(index);
    auto key = entry.is_object() ? entry.find("key") : entry.end();
    // The order of the tests matters: `key` may be followed only once the entry is known to be an
    // object that has the member.
    if (!entry.is_object() || key == entry.end() || !key->is_string()) {
        reason = where + " has no string \"key\"";
        return false;
    }
    out.key = key->get<std::string>();
    std::string what;
    if (!valueFrom(entry, out.value, what)) {
        reason = where + " (key " + jsonText(out.key) + "): " + what;
        return false;
    }
    return true;
}

bool documentFrom(const json& doc, std::vector<PrefEntry>& out, std::string& reason) {
    auto version = doc.is_object() ? doc.find(kVersionKey) : doc.end();
    // Two members means the version and one other, which must turn out to be "entries" below;
    // extra members are refused.
    if (version == doc.end() || !version->is_number_integer() || doc.size() != 2) {
        reason = "not a preferences document";
        return false;
    }
    if (version->get<int64_t>() != kVersion) {
        reason = "unknown format version " + version->dump();
        return false;
    }
    auto entries = doc.find("entries");
    if (entries == doc.end() || !entries->is_array()) {
        reason = "\"entries\" is not a list";
        return false;
    }
    // A key may appear once per document. The JSON parser cannot notice a repeat, since the
    // entries are separate objects in a list.
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < entries->size(); ++i) {
        PrefEntry e;
        if (!entryFrom((*entries)[i], i, e, reason)) return false;
        if (!seen.insert(e.key).second) {
            reason = "key " + jsonText(e.key) + " appears twice";
            return false;
        }
        out.push_back(std::move(e));
    }
    return true;
}

}  // namespace

// The usual CRC-32 with all bits set at the start and inverted at the end: "123456789" gives
// cbf43926 and empty input gives 0.
uint32_t crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = makeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string seal(std::string_view body) {
    char crc[16];
    // Padding to eight digits is required by parseEndLine: a checksum of abc is written as
    // 00000abc.
    std::snprintf(crc, sizeof crc, "%08x", unsigned(crc32(body)));
    std::string out(body);
    out += kEndTag;
    out += std::to_string(body.size()) + " " + crc + "\n";
    return out;
}

std::string encode(const std::vector<PrefEntry>& entries) {
    std::string body =
        "{\"" + std::string(kVersionKey) + "\": " + std::to_string(kVersion) + ", \"entries\": [\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        body += entryLine(entries[i]);
        // JSON allows no comma after the last entry. An empty list skips the loop and still gives
        // a valid document.
        body += i + 1 < entries.size() ? ",\n" : "\n";
    }
    body += "]}\n";
    return seal(body);
}

Decoded decode(std::string_view bytes) {
    Decoded d;
    std::string_view body;
    if (bytes.empty())
        d.reason = "empty";
    else if (allZero(bytes))
        d.reason = "only zero bytes";
    else if (bytes.size() > kMaxFileBytes)
        d.reason = "larger than 16 MiB: " + std::to_string(bytes.size()) + " bytes";
    // Runs checkSeal only when the tests above found nothing, so its call to back() is never made
    // on empty bytes.
    if (!d.reason.empty() || !checkSeal(bytes, body, d.reason)) return d;
    // The false argument turns off exceptions: bad syntax comes back as a discarded value.
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded()) {
        d.reason = "not valid JSON";
        return d;
    }
    d.ok = documentFrom(doc, d.entries, d.reason);
    // documentFrom may have added entries before it met a bad one; a failed decode must not hand
    // out part of a file.
    if (!d.ok) d.entries.clear();
    return d;
}

}  // namespace engine::prefsfile
