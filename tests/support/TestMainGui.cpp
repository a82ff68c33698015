// Test main for the screen layers: a widget application on the offscreen
// platform, English as the locale. No dialog ever waits for a user: one that
// no test script answers fails the running test with its text.
#include "app/dialogs/DialogSeam.h"

#include <QApplication>
#include <QLocale>

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DialogSeam::SetFailureHook([](const std::string& message) { ADD_FAILURE() << message; });
    DialogSeam::RequireScript(true);
    DialogSeam::InstallCoreMessageBoxes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
