/*
 * Checks the JSON reader and writer against each other and against fixed texts. Most tests go
 * through two helpers, one that expects a text to parse and one that expects a refusal and hands
 * back the error for closer checks. Values are then printed and parsed again, which must give back
 * an equal value, or compared with the exact text. The last group repeats the reading checks on
 * real files in a temporary folder, where errors can also come from the file system.
 */
#include "platform/core/Json.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

namespace engine {
namespace {

// Uses EXPECT and not ASSERT because a function that returns a value cannot use ASSERT. After a
// failure the test goes on with whatever the value holds.
Value parsed(std::string_view text) {
    Value v;
    JsonError error;
    EXPECT_TRUE(parseJson(text, v, error)) << describe(error) << "\n in: " << text;
    return v;
}

// The output starts with a known string, so a parser that writes part of a document before failing
// is caught. Only the first 80 characters are shown, since some inputs are a million characters
// long.
JsonError failure(std::string_view text, const JsonLimits& limits = {}) {
    Value v = "untouched";
    JsonError error;
    EXPECT_FALSE(parseJson(text, v, error, limits)) << "accepted: " << text.substr(0, 80);
    EXPECT_EQ(v, Value("untouched")) << "a refused document must leave the output alone";
    return error;
}

// Wraps a 0 in the given number of levels: "[" and "]" with depth 2 give [[0]].
std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += '0';
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

TEST(ValueTest, TypeNamesReadInMessages) {
    const std::pair<Value, std::string> cases[] = {
        {Value(), "null"},
        {Value(true), "a boolean"},
        {Value(3), "an integer"},
        {Value(2.5), "a number"},
        {Value("x"), "a string"},
        {Value::array(), "an array"},
        {Value::object(), "an object"},
    };
    for (const auto& [value, name] : cases) EXPECT_EQ(value.typeName(), name);
}

TEST(JsonTest, DocumentWithEveryTypeAndCommentsRoundTrips) {
    const Value doc = parsed(R"(// a level header
        { "name": "Cellar", /* block
            comment */ "lit": false, "ok": true, "nothing": null,
          "count": -12, "scale": 0.5, "tags": ["dark", "wet", []], "empty": {},
          "nested": {"z": 1, "a": [1, 2.25, "three"]} } // trailing comment)");

    ASSERT_TRUE(doc.isObject());
    EXPECT_EQ(doc.find("name")->asString(), "Cellar");
    EXPECT_FALSE(doc.find("lit")->asBool());
    EXPECT_TRUE(doc.find("nothing")->isNull());
    EXPECT_EQ(doc.find("count")->type(), Value::Type::Int);
    EXPECT_EQ(doc.find("count")->asInt(), -12);
    EXPECT_EQ(doc.find("scale")->type(), Value::Type::Float);
    EXPECT_EQ(doc.find("tags")->size(), 3u);

    const std::string compact =
        R"({"name":"Cellar","lit":false,"ok":true,"nothing":null,"count":-12,"scale":0.5,)"
        R"("tags":["dark","wet",[]],"empty":{},"nested":{"z":1,"a":[1,2.25,"three"]}})";
    EXPECT_EQ(toJson(doc), compact) << "document order must be kept";
    // Compact, indented and zero-indent output must all read back as the same document.
    EXPECT_EQ(parsed(toJson(doc)), doc);
    EXPECT_EQ(parsed(toJson(doc, 2)), doc);
    EXPECT_EQ(parsed(toJson(doc, 0)), doc);
}

TEST(JsonTest, PrettyPrintPutsOneItemPerLine) {
    const Value doc = parsed(R"({"a": [1, {"b": null}], "c": [], "d": {}})");
    EXPECT_EQ(toJson(doc, 2),
              "{\n"
              "  \"a\": [\n"
              "    1,\n"
              "    {\n"
              "      \"b\": null\n"
              "    }\n"
              "  ],\n"
              "  \"c\": [],\n"
              "  \"d\": {}\n"
              "}");
    EXPECT_EQ(toJson(Value(7), 4), "7");
}

TEST(JsonTest, NumbersKeepIntegerOrFloatKind) {
    struct Case {
        const char* text;
        Value::Type type;
        double value;
    };
    // One step past either end of the 64-bit range turns an integer into a float instead of
    // failing. A fraction or an exponent makes a float even when the value is whole, as in 1.0 and
    // 2e3.
    const Case cases[] = {
        {"0", Value::Type::Int, 0},
        {"-7", Value::Type::Int, -7},
        {"9223372036854775807", Value::Type::Int, 9223372036854775807.0},
        {"-9223372036854775808", Value::Type::Int, -9223372036854775808.0},
        {"9223372036854775808", Value::Type::Float, 9223372036854775808.0},
        {"18446744073709551616", Value::Type::Float, 18446744073709551616.0},
        {"-9223372036854775809", Value::Type::Float, -9223372036854775809.0},
        {"1.0", Value::Type::Float, 1.0},
        {"2e3", Value::Type::Float, 2000.0},
        {"-0.25E-2", Value::Type::Float, -0.0025},
    };
    for (const auto& c : cases) {
        const Value v = parsed(c.text);
        EXPECT_EQ(v.type(), c.type) << c.text;
        EXPECT_EQ(v.asNumber(), c.value) << c.text;
    }
    // The table compares as double, where 9223372036854775807 rounds up to 9223372036854775808, so
    // the exact ends of the range are checked as integers.
    EXPECT_EQ(parsed("9223372036854775807").asInt(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(parsed("-9223372036854775808").asInt(), std::numeric_limits<int64_t>::min());
}

TEST(JsonTest, MalformedInputIsPlacedAndExplained) {
    struct Case {
        std::string_view text;
        int line;
        int column;
        const char* fragment;
    };
    // Lines and columns count from 1. Input that ends too early is placed one past its last
    // character: "[1, 2" has five characters and reports column 6. A duplicate key is placed at
    // the opening quote of its second use.
    const Case cases[] = {
        {"", 1, 1, "unexpected end of input"},
        {"[1, 2", 1, 6, "unexpected end of input; expected ']'"},
        {"{\n  \"a\": 1,\n  \"b\": 2,}", 3, 10, "parsing object key - unexpected '}'"},
        {"{\"a\" 1}", 1, 6, "expected ':'"},
        {"[1] x", 1, 5, "expected end of input"},
        {"[1]\n[2]", 2, 1, "expected end of input"},
        {{"[1]\n \0 [2]", 9}, 2, 2, "NUL byte"},  // the parser alone stops at the NUL
        {"[tru]", 1, 5, "invalid literal"},
        {"[01]", 1, 3, "expected ']'"},
        {"[\"a\nb\"]", 1, 4, "control character U+000A (LF) must be escaped"},
        {"\r\n\r\n  [\"\xff\"]", 3, 5, "ill-formed UTF-8"},
        {"[\"\xc0\xaf\"]", 1, 3, "ill-formed UTF-8"},  // overlong '/'
        {"[\"\\ud800\"]", 1, 9, "surrogate"},
        {"[\"\\q\"]", 1, 4, "forbidden character after backslash"},
        {"[1e400]", 1, 6, "number overflow"},
        {"[1] /* never closed", 1, 20, "comment"},
        {"[1] / 2", 1, 6, "comment"},
        {"{\"door\": 1,\n \"lamp\": 2, \"door\": 3}", 2, 13, "duplicate key \"door\""},
        {"[{\"a\": {\"x\": 1, \"x\": 1}}]", 1, 17, "duplicate key \"x\""},
        {"{\"a\\\"b\": 1, \"a\\\"b\": 2}", 1, 13, "duplicate key \"a\"b\""},
    };
    for (const auto& c : cases) {
        const JsonError e = failure(c.text);
        EXPECT_EQ(e.line, c.line) << c.text << "\n  " << describe(e);
        EXPECT_EQ(e.column, c.column) << c.text << "\n  " << describe(e);
        EXPECT_NE(e.message.find(c.fragment), std::string::npos) << describe(e);
        // The message must hold neither an exception name nor a position of its own, because
        // describe() puts the line and column in front.
        EXPECT_EQ(e.message.find("json.exception"), std::string::npos) << describe(e);
        EXPECT_EQ(e.message.find("parse error at"), std::string::npos) << describe(e);
    }
}

TEST(JsonTest, SameKeyInDifferentObjectsIsFine) {
    const Value v = parsed(R"([{"id": 1}, {"id": 2, "sub": {"id": 3}}])");
    // Keys are compared within one object only, so three objects may each have an "id".
    EXPECT_EQ(v[1].find("sub")->find("id")->asInt(), 3);
}

TEST(JsonTest, DescribeShowsPositionOnlyWhenKnown) {
    EXPECT_EQ(describe({"bad thing", 3, 14}), "line 3, column 14: bad thing");
    EXPECT_EQ(describe({"bad thing", 0, 0}), "bad thing");
}

TEST(JsonTest, NestingIsLimitedAtTheOffendingBracket) {
    struct Case {
        std::string open, close;
    };
    const Case kinds[] = {{"[", "]"}, {"{\"k\":", "}"}};
    // The first number limits the bytes, the second the depth.
    const JsonLimits limits{1 << 20, 5};
    for (const auto& kind : kinds) {
        parsed(nested(kind.open, kind.close, 128));  // the default limit is inclusive
        Value v;
        JsonError error;
        EXPECT_TRUE(parseJson(nested(kind.open, kind.close, 5), v, error, limits)) << kind.open;

        const JsonError e = failure(nested(kind.open, kind.close, 6), limits);
        EXPECT_EQ(e.message, "nesting deeper than 5 levels");
        EXPECT_EQ(e.line, 1);
        // Five opening texts fit and the sixth is refused at its bracket: column 6 for "[", and 5
        // * 5 + 1 = 26 for the five-character object opening.
        EXPECT_EQ(e.column, int(5 * kind.open.size() + 1)) << kind.open;
    }
    EXPECT_EQ(failure(nested("[", "]", 129)).message, "nesting deeper than 128 levels");
    // Depth counts the brackets open at that point, not all seen so far. The closed [1] no longer
    // counts, so the third level is first reached at column 8.
    EXPECT_EQ(failure("[[1], [[2]]]", {1 << 20, 2}).column, 8);
}

TEST(JsonTest, AMillionOpenBracketsAreRefusedWithoutRecursing) {
    const JsonError e = failure(std::string(1000000, '['));
    EXPECT_EQ(e.message, "nesting deeper than 128 levels");
    // The error sits at the first bracket over the limit and not at the end of the input, so the
    // depth check comes before the missing closing brackets matter.
    EXPECT_EQ(e.column, 129);
    // An object cannot start with another brace, so this input is malformed at its second
    // character as well. Only the refusal and the line are checked.
    EXPECT_EQ(failure(std::string(1000000, '{')).line, 1);
}

TEST(JsonTest, BracketsInsideStringsAndCommentsAreNotNesting) {
    // Far more than the default 128 levels, so counting brackets in any of the three places would
    // refuse the document.
    const std::string deep(1000, '[');
    const Value v = parsed("[\"" + deep + "\", // " + deep + "\n /* " + deep + " */ 1]");
    EXPECT_EQ(v[0].asString(), deep);
    EXPECT_EQ(v[1].asInt(), 1);
}

TEST(JsonTest, DocumentsOverTheSizeLimitAreRefused) {
    const JsonLimits limits{8, 128};
    Value v;
    JsonError error;
    // This text is exactly 8 bytes; the one below has 9.
    EXPECT_TRUE(parseJson("[1,2,33]", v, error, limits)) << "the limit is inclusive";
    const JsonError e = failure("[1,2,333]", limits);
    EXPECT_EQ(e.message, "document is larger than 8 bytes");
    EXPECT_EQ(e.line, 0);
}

TEST(JsonTest, FloatsPrintShortAndReadBackExactly) {
    struct Case {
        double value;
        const char* text;
    };
    // Whole values keep a ".0" so that they read back as floats and not as integers. A double that
    // is no exact float gets as many digits as it needs, which is why the two thirds differ in
    // length.
    const Case cases[] = {
        {0.1f, "0.1"},  // exactly a float: shortest form that gives back the float
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1.0f / 3.0f, "0.33333334"},
        {1.0, "1.0"},
        {-0.0, "-0.0"},
        {100.0, "100.0"},
        {1e20, "1e+20"},
        {-2.5e-8, "-2.5e-08"},
        {9007199254740992.0, "9007199254740992.0"},  // 2^53 is a float too, but whole
    };
    for (const auto& c : cases) EXPECT_EQ(toJson(Value(c.value)), c.text) << c.value;

    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already rounded to
    // 16777216 here.
    const float floats[] = {0.1f,         1.0f / 3.0f, FLT_MAX,   FLT_MIN,
                            FLT_TRUE_MIN, 16777217.0f, -123.456f, 3.4e-30f};
    for (float f : floats) {
        const Value back = parsed(toJson(Value(f)));
        EXPECT_EQ(back.type(), Value::Type::Float) << f;
        // The short text of a float can name a slightly different double: 0.1f prints as 0.1,
        // which reads back as the double 0.1. Only after narrowing are the two equal.
        EXPECT_EQ(float(back.asNumber()), f) << toJson(Value(f));
    }
    // Not exactly floats (or whole), so they must come back as the very same double.
    const double doubles[] = {0.1,         1.0 / 3.0,          DBL_MAX,
                              DBL_MIN,     DBL_TRUE_MIN,       1e300,
                              -123.456789, 9007199254740992.0, 18446744073709551616.0};
    for (double d : doubles) EXPECT_EQ(parsed(toJson(Value(d))).asNumber(), d) << toJson(Value(d));
}

TEST(JsonTest, NonFiniteNumbersPrintAsNull) {
    const double values[] = {std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    // JSON has no text for infinity or NaN. The result is null and not [null] because push() gives
    // back the added element, not the array.
    for (double d : values) EXPECT_EQ(toJson(Value::array().push(d)), "null");
    // A default value is null and becomes an array at the first push.
    Value list;
    list.push(std::nan(""));
    list.push(1);
    EXPECT_EQ(toJson(list), "[null,1]");
}

TEST(JsonTest, StringsAreEscapedAndReadBackEqual) {
    struct Case {
        std::string value;
        std::string text;
    };
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
        {std::string("nul\0x\x1f\x7f", 7), "\"nul\\u0000x\\u001f\x7f\""},
        {"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x95\xaf",
         "\"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x95\xaf\""},
        {"/", R"("/")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toJson(Value(c.value)), c.text);
        EXPECT_EQ(parsed(toJson(Value(c.value))).asString(), c.value) << c.text;
    }
    // The first set() turns the null value into an object. Keys are escaped like other strings.
    Value obj;
    obj.set("k\"ey", 1);
    EXPECT_EQ(toJson(obj), R"({"k\"ey":1})");
}

TEST(JsonTest, InvalidUtf8PrintsAsReplacementSoOutputAlwaysParses) {
    // In order: a byte that never occurs in UTF-8, a sequence cut short, an encoded surrogate, a
    // code point above U+10FFFF, and a lead byte followed by a plain character. The bytes looked
    // for below are U+FFFD.
    const std::string bad[] = {"\xff", "a\xc3", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x28\xa1"};
    for (const auto& s : bad) {
        const std::string text = toJson(Value(s));
        EXPECT_NE(text.find("\xef\xbf\xbd"), std::string::npos) << text;
        EXPECT_TRUE(parsed(text).isString()) << text;
    }
    // A sequence cut short becomes one replacement character, and the text before it is kept.
    EXPECT_EQ(toJson(Value("a\xc3")), "\"a\xef\xbf\xbd\"");
}

class JsonFileTest : public ::testing::Test {
protected:
    // One folder per test and process: CTest runs these tests side by side.
    std::filesystem::path dir_ =
        std::filesystem::path(::testing::TempDir()) /
        ("json_file_test_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir_); }
    // Runs even when an ASSERT ended the test early, so the folder does not stay behind.
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& text) {
        const auto path = (dir_ / name).string();
        // Binary mode keeps the bytes as given, so sizes and columns match the text. The temporary
        // stream closes at the end of this statement, so the file is complete before its path is
        // used.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(JsonFileTest, ReadsAFile) {
    Value v;
    JsonError error;
    // ASSERT, because the lookup below would follow a null pointer if the key were absent.
    ASSERT_TRUE(loadJsonFile(write("a.json", "// prefs\n{\"volume\": 0.8}"), v, error))
        << describe(error);
    EXPECT_EQ(float(v.find("volume")->asNumber()), 0.8f);
}

TEST_F(JsonFileTest, UnreadableFilesNameThePath) {
    const auto missing = (dir_ / "missing.json").string();
    // A folder given as a path must be reported as well, with the system's own reason after the
    // path.
    const std::pair<std::string, std::string> cases[] = {
        {missing, "cannot read " + missing + ": No such file or directory"},
        {dir_.string(), "cannot read " + dir_.string() + ": Is a directory"},
    };
    for (const auto& [path, message] : cases) {
        Value v = 5;
        JsonError error;
        EXPECT_FALSE(loadJsonFile(path, v, error));
        EXPECT_EQ(error.message, message);
        EXPECT_EQ(error.line, 0);
        EXPECT_EQ(v, Value(5));
    }
}

TEST_F(JsonFileTest, ParseErrorsAndLimitsApplyToFiles) {
    Value v;
    JsonError error;
    EXPECT_FALSE(loadJsonFile(write("bad.json", "{\n  \"a\": [1,,2]\n}"), v, error));
    EXPECT_EQ(error.line, 2);
    // The second comma, where a value should stand, is the eleventh character of that line.
    EXPECT_EQ(error.column, 11);

    // The spaces count towards the size: 100000 of them and one digit are one byte over the limit.
    EXPECT_FALSE(
        loadJsonFile(write("big.json", std::string(100000, ' ') + "1"), v, error, {100000, 128}));
    EXPECT_EQ(error.message, "document is larger than 100000 bytes");
}

}  // namespace
}  // namespace engine
