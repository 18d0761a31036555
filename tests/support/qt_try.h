#pragma once

#include <QTest>

// Waits until `actual` equals `expected` (for at most `ms` milliseconds, spinning the event
// loop), then compares them as QCOMPARE does. Qt's QTRY_COMPARE does the same, but from Qt
// 6.8 on its expansion narrows the timeout to int and trips -Wconversion in our code.
#define TALLBRIO_TRY_COMPARE_WITH_TIMEOUT(actual, expected, ms)                                    \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, ms);                         \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
#define TALLBRIO_TRY_COMPARE(actual, expected)                                                     \
    TALLBRIO_TRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
#define TALLBRIO_TRY_VERIFY_WITH_TIMEOUT(condition, ms)                                            \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return static_cast<bool>(condition); }, ms);                   \
        QVERIFY(condition);                                                                        \
    } while (false)
