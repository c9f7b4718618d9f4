/*
 * Builds a private fontconfig setup for tests: links to known font files in a temporary folder,
 * and a fonts.conf naming that folder, a cache folder and the family rules, with FONTCONFIG_FILE
 * pointed at it. install stores the chosen set in a file-level variable that currentSet,
 * expectedArialFace and verify read, so it has to run first, before any fonts are loaded. verify
 * asks Qt which family Arial and Segoe UI actually resolve to and compares them with what the set
 * promises.
 */
#include "TestFonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Set by install and read by the other TestFonts functions; empty until install has run.
QString chosenSet;

// The folders Debian's font packages install into.
const char* const dejavuFolders[] = {"/usr/share/fonts/truetype/dejavu"};
// The liberation2 folder is tried first, since findFont returns the first folder, in array order,
// that holds the file.
const char* const liberationFolders[] = {"/usr/share/fonts/truetype/liberation2",
                                         "/usr/share/fonts/truetype/liberation"};

// An empty string stands for a file found in none of the folders, which install then checks for.
template <size_t N> QString findFont(const char* const (&folders)[N], const QString& file)
{
    for (const char* folder : folders) {
        const QString path = QDir(QString::fromLatin1(folder)).filePath(file);
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}

QTemporaryDir& folder()
{
    // A function-local static creates the folder once on first use and removes it at program exit,
    // so the links and the config stay in place for the whole run.
    static QTemporaryDir dir;
    return dir;
}

// Escapes only & and < before a path goes into the XML text of fonts.conf; & is replaced first so
// the entity written for < is not escaped a second time.
QString xmlEscaped(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"));
}

} // namespace

namespace TestFonts {

QString install(const char* defaultSet)
{
    // A set named in the environment takes precedence over the default the test passes.
    chosenSet = qEnvironmentVariable("KUMBRA_TEST_FONTS", QString::fromLatin1(defaultSet));
    if (chosenSet != QLatin1String("dejavu") && chosenSet != QLatin1String("arial-metric"))
        return QStringLiteral("Unknown font set \"%1\" (dejavu or arial-metric).").arg(chosenSet);
    if (!folder().isValid())
        return QStringLiteral("No temporary folder for the fonts.");

    QStringList files;
    // The DejaVu Sans files are needed by both sets, since DejaVu Sans is the fallback face in
    // each.
    for (const char* name :
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"})
        files.append(findFont(dejavuFolders, QString::fromLatin1(name)));
    if (chosenSet == QLatin1String("arial-metric")) {
        for (const char* name : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                 "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"})
            files.append(findFont(liberationFolders, QString::fromLatin1(name)));
    }
    // Each unfound file leaves an empty string in the list, and a single one is enough to refuse
    // the set.
    if (files.contains(QString()))
        return QStringLiteral("The test fonts are missing: scripts/install-deps.sh installs them "
                              "(fonts-dejavu-core, fonts-liberation2).");

    // Only these files are seen: the folder holds links to them and nothing else.
    const QDir dir(folder().path());
    dir.mkpath(QStringLiteral("fonts"));
    dir.mkpath(QStringLiteral("cache"));
    // Each link keeps the font file's own name inside the fonts subfolder.
    for (const QString& file : std::as_const(files))
        QFile::link(file, dir.filePath(QStringLiteral("fonts/") + QFileInfo(file).fileName()));

    // As the usual metric aliases do: Arial is taken by Liberation Sans where it is there. Every family
    // not found falls back to DejaVu Sans.
    QString config =
        QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                       "  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n")
            .arg(xmlEscaped(dir.filePath(QStringLiteral("fonts"))),
                 xmlEscaped(dir.filePath(QStringLiteral("cache"))));
    // binding same gives the appended Liberation Sans the same strength as the Arial it matched,
    // so it is preferred to any other face.
    if (chosenSet == QLatin1String("arial-metric")) {
        config += QStringLiteral("  <match target=\"pattern\">\n"
                                 "    <test name=\"family\"><string>Arial</string></test>\n"
                                 "    <edit name=\"family\" mode=\"append\" "
                                 "binding=\"same\"><string>Liberation Sans</string></edit>\n"
                                 "  </match>\n");
    }
    // append_last puts DejaVu Sans at the end of every family list, so it is used only when
    // nothing earlier in the list is available.
    config +=
        QStringLiteral("  <match target=\"pattern\">\n"
                       "    <edit name=\"family\" mode=\"append_last\"><string>DejaVu Sans</string></edit>\n"
                       "  </match>\n"
                       "</fontconfig>\n");
    QFile file(dir.filePath(QStringLiteral("fonts.conf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0)
        return QStringLiteral("Cannot write %1.").arg(file.fileName());
    file.close();
    // FONTCONFIG_PATH is cleared so that fontconfig resolves its configuration from this file and
    // no other configuration folder.
    qputenv("FONTCONFIG_FILE", QFile::encodeName(file.fileName()));
    qunsetenv("FONTCONFIG_PATH");
    return QString();
}

QString currentSet()
{
    return chosenSet;
}

QString expectedArialFace()
{
    return chosenSet == QLatin1String("arial-metric") ? QStringLiteral("Liberation Sans")
                                                      : QStringLiteral("DejaVu Sans");
}

QString verify()
{
    QStringList wrong;
    // QFontInfo reports the family that was actually matched, not the one requested.
    const QString arial = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    if (arial != expectedArialFace())
        wrong.append(QStringLiteral("Arial resolves to %1, not %2").arg(arial, expectedArialFace()));
    // Segoe UI stands in for any family the set lacks; under both sets it should fall back to
    // DejaVu Sans.
    const QString other = QFontInfo(QFont(QStringLiteral("Segoe UI"))).family();
    if (other != QLatin1String("DejaVu Sans"))
        wrong.append(QStringLiteral("Segoe UI resolves to %1, not DejaVu Sans").arg(other));
    // Each mismatch becomes one part of the message; with no mismatches the result is empty.
    return wrong.join(QLatin1String("; "));
}

} // namespace TestFonts
