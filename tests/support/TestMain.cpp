// Test main for the core layers: a Qt core application for QLocale and
// QDateTime, English as the locale so that day names are known, and a
// temporary device root per test (see DeviceRootFixture).
#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
