/*
 * Runs tests on a virtual display, created before the Qt application and destroyed after it;
 * merely listing them needs neither.
 */
#include "support/virtual_display.h"

#include <QGuiApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const lb::test::VirtualDisplay display;
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
