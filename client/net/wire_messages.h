// Preprocessor helpers that expand the message list (wire_messages.def)
// into functions and tables, and the tables themselves.
//
// WIRE_EACH(prefix, kinds...) expands to prefix##KIND(position) for every
// argument kind, with positions counted from 1:
//   WIRE_EACH(WIRE_PARAM_, INT, STR) -> WIRE_PARAM_INT(1) WIRE_PARAM_STR(2)
// Messages carry at most 17 arguments.
#pragma once

#define WIRE_CAT(a, b) WIRE_CAT_(a, b)
#define WIRE_CAT_(a, b) a##b

#define WIRE_COUNT(...) \
    WIRE_COUNT_(__VA_ARGS__ __VA_OPT__(, ) 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define WIRE_COUNT_(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, n, ...) n

#define WIRE_EACH(p, ...) WIRE_CAT(WIRE_EACH_, WIRE_COUNT(__VA_ARGS__))(p __VA_OPT__(, ) __VA_ARGS__)
#define WIRE_EACH_0(p)
#define WIRE_EACH_1(p, a) p##a(1)
#define WIRE_EACH_2(p, a, b) WIRE_EACH_1(p, a) p##b(2)
#define WIRE_EACH_3(p, a, b, c) WIRE_EACH_2(p, a, b) p##c(3)
#define WIRE_EACH_4(p, a, b, c, d) WIRE_EACH_3(p, a, b, c) p##d(4)
#define WIRE_EACH_5(p, a, b, c, d, e) WIRE_EACH_4(p, a, b, c, d) p##e(5)
#define WIRE_EACH_6(p, a, b, c, d, e, f) WIRE_EACH_5(p, a, b, c, d, e) p##f(6)
#define WIRE_EACH_7(p, a, b, c, d, e, f, g) WIRE_EACH_6(p, a, b, c, d, e, f) p##g(7)
#define WIRE_EACH_8(p, a, b, c, d, e, f, g, h) WIRE_EACH_7(p, a, b, c, d, e, f, g) p##h(8)
#define WIRE_EACH_9(p, a, b, c, d, e, f, g, h, i) WIRE_EACH_8(p, a, b, c, d, e, f, g, h) p##i(9)
#define WIRE_EACH_10(p, a, b, c, d, e, f, g, h, i, j) WIRE_EACH_9(p, a, b, c, d, e, f, g, h, i) p##j(10)
#define WIRE_EACH_11(p, a, b, c, d, e, f, g, h, i, j, k) \
    WIRE_EACH_10(p, a, b, c, d, e, f, g, h, i, j) p##k(11)
#define WIRE_EACH_12(p, a, b, c, d, e, f, g, h, i, j, k, l) \
    WIRE_EACH_11(p, a, b, c, d, e, f, g, h, i, j, k) p##l(12)
#define WIRE_EACH_13(p, a, b, c, d, e, f, g, h, i, j, k, l, m) \
    WIRE_EACH_12(p, a, b, c, d, e, f, g, h, i, j, k, l) p##m(13)
#define WIRE_EACH_14(p, a, b, c, d, e, f, g, h, i, j, k, l, m, n) \
    WIRE_EACH_13(p, a, b, c, d, e, f, g, h, i, j, k, l, m) p##n(14)
#define WIRE_EACH_15(p, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o) \
    WIRE_EACH_14(p, a, b, c, d, e, f, g, h, i, j, k, l, m, n) p##o(15)
#define WIRE_EACH_16(p, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, q) \
    WIRE_EACH_15(p, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o) p##q(16)
#define WIRE_EACH_17(p, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, q, r) \
    WIRE_EACH_16(p, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, q) p##r(17)

// A parameter list after the connection handle: ", int a1, const char* a2".
#define WIRE_PARAM_INT(n) , int a##n
#define WIRE_PARAM_STR(n) , const char* a##n
#define WIRE_PARAMS(...) WIRE_EACH(WIRE_PARAM_, __VA_ARGS__)

// The kinds as text: "is" for (INT, STR).
#define WIRE_KIND_INT(n) "i"
#define WIRE_KIND_STR(n) "s"
#define WIRE_KINDS(...) "" WIRE_EACH(WIRE_KIND_, __VA_ARGS__)

enum {
    WIRE_MAX_ARGS = 17,
    WIRE_CLIENT_CALLS = 73,
    WIRE_SERVER_MESSAGES = 100,
};

// One entry of either table: the message name and its argument kinds, one
// letter per argument ('i' integer, 's' text).
struct WireMessageInfo {
    const char* name;
    const char* kinds;
};

// The client calls in list order.
extern const WireMessageInfo clientCallTable[WIRE_CLIENT_CALLS];
