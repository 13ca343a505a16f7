/*
 * Recursion by rescanning: each scan lets ENGINE_FOR_EACH_HELPER handle one more argument.
 */
#pragma once
// Preprocessor helpers for the reflection macros: a for-each over up to 256 arguments and a
// join of up to 8 parts.

#define ENGINE_PARENS ()
// Four nested levels of four give 4 * 4 * 4 * 4 = 256 innermost scans.
#define ENGINE_EXPAND(...) \
    ENGINE_EXPAND4(ENGINE_EXPAND4(ENGINE_EXPAND4(ENGINE_EXPAND4(__VA_ARGS__))))
#define ENGINE_EXPAND4(...) \
    ENGINE_EXPAND3(ENGINE_EXPAND3(ENGINE_EXPAND3(ENGINE_EXPAND3(__VA_ARGS__))))
#define ENGINE_EXPAND3(...) \
    ENGINE_EXPAND2(ENGINE_EXPAND2(ENGINE_EXPAND2(ENGINE_EXPAND2(__VA_ARGS__))))
#define ENGINE_EXPAND2(...) \
    ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(__VA_ARGS__))))
#define ENGINE_EXPAND1(...) __VA_ARGS__

#define ENGINE_FOR_EACH(macro, ...) \
    __VA_OPT__(ENGINE_EXPAND(ENGINE_FOR_EACH_HELPER(macro, __VA_ARGS__)))
// A macro cannot expand inside itself, so ENGINE_FOR_EACH_AGAIN is left apart from its parentheses
// until the next scan.
#define ENGINE_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(ENGINE_FOR_EACH_AGAIN ENGINE_PARENS(macro, __VA_ARGS__))
#define ENGINE_FOR_EACH_AGAIN() ENGINE_FOR_EACH_HELPER

// The empty arguments fill missing parts.
#define ENGINE_JOIN(...) ENGINE_JOIN_(__VA_ARGS__, , , , , , , , )
#define ENGINE_JOIN_(a, b, c, d, e, f, g, h, ...) a b c d e f g h

#define ENGINE_STR_(x) #x
// The extra step expands x before # quotes it.
#define ENGINE_STR(x) ENGINE_STR_(x)
