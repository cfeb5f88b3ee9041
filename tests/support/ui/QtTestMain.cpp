// SPDX-License-Identifier: GPL-3.0-or-later
// The main program of every window test: an application object on Qt's
// offscreen platform (unless the environment chose another), then the tests.

#include <cstdlib>

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
