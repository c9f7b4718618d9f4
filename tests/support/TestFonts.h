#pragma once

#include <QApplication>
#include <QString>
#include <QTest>

// The fonts a test that measures text runs with, so that its result does not depend on the machine's.
// A font set is a fontconfig configuration of a few known font files, written to a temporary folder and
// named in FONTCONFIG_FILE; it must be chosen before the application object exists.
//   "dejavu"        DejaVu Sans only: every family, Arial included, resolves to it.
//   "arial-metric"  DejaVu Sans and Liberation Sans: Arial resolves to Liberation Sans, which has Arial's
//                   metrics, and every other family to DejaVu Sans.
namespace TestFonts {

// Chooses the set named by KUMBRA_TEST_FONTS, or defaultSet. Returns an empty string on success, else
// what is missing; the caller stops the run then.
QString install(const char* defaultSet);

// The set in use ("dejavu" or "arial-metric"), and the face Arial should resolve to under it.
QString currentSet();
QString expectedArialFace();

// Checks that the fonts in use are the chosen set's: empty when they are, else what differs.
QString verify();

} // namespace TestFonts

// A test's main() with the font set chosen before the application exists (cf. QTEST_MAIN).
#define KUMBRA_TEST_MAIN_WITH_FONTS(TestObject, defaultSet)                                                  \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        const QString missing = TestFonts::install(defaultSet);                                              \
        if (!missing.isEmpty()) {                                                                            \
            qCritical("%s", qPrintable(missing));                                                            \
            return 1;                                                                                        \
        }                                                                                                    \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
