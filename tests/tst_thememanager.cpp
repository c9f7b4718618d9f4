/*
 * Tests ThemeManager, which works on files in the current directory: Themes.txt lists the theme
 * names one per line, and CurrentTheme.txt holds the chosen name. setTheme stores a name without
 * applying it, and applyTheme loads the named style sheet into the application. Each test runs
 * inside its own temporary directory with a known application style sheet, so leftover files and
 * sheets cannot carry over; cleanup restores the directory and clears the sheet.
 */
#include "common/ThemeManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A failed check here is recorded but ends only this helper, so the calling test runs on.
void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// "<missing>" tells a file that does not exist apart from an empty one.
QByteArray contentsOf(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Set before each test, so a test can tell "left unchanged" from "cleared".
const QString StartSheet = QStringLiteral("QWidget { color: #333333; }");

} // namespace

class TestThemeManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void currentIndex_data();
    void currentIndex();
    void noFilesNoThemes();
    void applyWithoutCurrentFileCreatesItAndChangesNothing();
    void applyNamedStyleSheet();
    void applyMissingStyleSheetClearsTheStyle();
    void setThemeStoresTheNameOnly();
    void setThemeOutsideTheListChangesNothing();

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString startDir;
};

void TestThemeManager::init()
{
    startDir = QDir::currentPath();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // ThemeManager's relative file names now resolve inside the temporary directory.
    QVERIFY(QDir::setCurrent(dir->path()));
    qApp->setStyleSheet(StartSheet);
}

void TestThemeManager::cleanup()
{
    qApp->setStyleSheet(QString());
    QDir::setCurrent(startDir);
    // The directory is removed only after the process has left it.
    dir.reset();
}

void TestThemeManager::currentIndex_data()
{
    QTest::addColumn<QByteArray>("themesFile");
    QTest::addColumn<QByteArray>("currentFile");
    QTest::addColumn<QStringList>("themes");
    QTest::addColumn<int>("index");

    // A trailing newline adds no entry, so this list has three themes.
    const QByteArray three("Light.qss\nDark.qss\nBlue.qss\n");
    const QStringList threeThemes{"Light.qss", "Dark.qss", "Blue.qss"};
    QTest::newRow("second of three") << three << QByteArray("Dark.qss") << threeThemes << 1;
    // A missing name, a name differing only in case, and an empty current file all give index 0.
    QTest::newRow("name not in the list") << three << QByteArray("Green.qss") << threeThemes << 0;
    QTest::newRow("case counts") << three << QByteArray("dark.qss") << threeThemes << 0;
    QTest::newRow("empty current file") << three << QByteArray() << threeThemes << 0;
    QTest::newRow("CR LF lines and an empty line")
        << QByteArray("A.qss\r\n\r\nB.qss") << QByteArray("B.qss") << QStringList{"A.qss", "", "B.qss"} << 2;
    // Theme names are read as UTF-8.
    QTest::newRow("UTF-8 name") << QByteArray("A.qss\nGr\xc3\xbcn.qss\n") << QByteArray("Gr\xc3\xbcn.qss")
                                << QStringList{QStringLiteral("A.qss"), QStringLiteral("Grün.qss")} << 1;
}

void TestThemeManager::currentIndex()
{
    QFETCH(QByteArray, themesFile);
    QFETCH(QByteArray, currentFile);
    QFETCH(QStringList, themes);
    QFETCH(int, index);

    writeFile(QStringLiteral("Themes.txt"), themesFile);
    writeFile(QStringLiteral("CurrentTheme.txt"), currentFile);
    ThemeManager manager(nullptr);
    QCOMPARE(manager.getThemes(), themes);
    QCOMPARE(manager.getCurrentThemeIndex(), index);
}

void TestThemeManager::noFilesNoThemes()
{
    ThemeManager manager(nullptr);
    QVERIFY(manager.getThemes().isEmpty());
    QCOMPARE(manager.getCurrentThemeIndex(), 0);
    // Reading creates nothing.
    QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());
}

void TestThemeManager::applyWithoutCurrentFileCreatesItAndChangesNothing()
{
    ThemeManager manager(nullptr);
    // Without CurrentTheme.txt, applying creates it empty and leaves the style sheet as it was.
    manager.applyTheme();
    QCOMPARE(contentsOf(QStringLiteral("CurrentTheme.txt")), QByteArray());
    QCOMPARE(qApp->styleSheet(), StartSheet);
}

void TestThemeManager::applyNamedStyleSheet()
{
    // Style sheets are read as Latin-1.
    writeFile(QStringLiteral("Dark.qss"), QByteArray("QLabel { color: #ffffff; } /* \xe9 */"));
    writeFile(QStringLiteral("CurrentTheme.txt"), QByteArray("Dark.qss"));
    ThemeManager manager(nullptr);
    manager.applyTheme();
    // The byte 0xE9, read as Latin-1, becomes U+00E9.
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel { color: #ffffff; } /* \u00e9 */"));
}

void TestThemeManager::applyMissingStyleSheetClearsTheStyle()
{
    writeFile(QStringLiteral("CurrentTheme.txt"), QByteArray("Gone.qss"));
    ThemeManager manager(nullptr);
    manager.applyTheme();
    // A named sheet that is missing clears the style, unlike a missing CurrentTheme.txt, which
    // changes nothing.
    QCOMPARE(qApp->styleSheet(), QString());
}

void TestThemeManager::setThemeStoresTheNameOnly()
{
    writeFile(QStringLiteral("Themes.txt"), QByteArray("Light.qss\nDark.qss\n"));
    // The longer old name checks that storing a shorter one leaves no tail of the old text behind.
    writeFile(QStringLiteral("CurrentTheme.txt"), QByteArray("a much longer previous name.qss"));
    writeFile(QStringLiteral("Dark.qss"), QByteArray("QLabel { color: red; }"));
    ThemeManager manager(nullptr);
    QCOMPARE(manager.getCurrentThemeIndex(), 0);

    manager.setTheme(1);
    QCOMPARE(contentsOf(QStringLiteral("CurrentTheme.txt")), QByteArray("Dark.qss"));
    QCOMPARE(manager.getCurrentThemeIndex(), 1);
    // setTheme only stores the choice; the sheet changes only when applyTheme runs.
    QCOMPARE(qApp->styleSheet(), StartSheet);

    manager.applyTheme();
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel { color: red; }"));
    // A new manager reads the stored choice back.
    QCOMPARE(ThemeManager(nullptr).getCurrentThemeIndex(), 1);
}

void TestThemeManager::setThemeOutsideTheListChangesNothing()
{
    writeFile(QStringLiteral("Themes.txt"), QByteArray("Light.qss\nDark.qss\n"));
    writeFile(QStringLiteral("CurrentTheme.txt"), QByteArray("Dark.qss"));
    ThemeManager manager(nullptr);
    // Index 2 is one past the end of the two-theme list, and -1 is before its start; both are
    // ignored.
    manager.setTheme(2);
    manager.setTheme(-1);
    QCOMPARE(contentsOf(QStringLiteral("CurrentTheme.txt")), QByteArray("Dark.qss"));
    QCOMPARE(manager.getCurrentThemeIndex(), 1);
}

// Builds the application whose style sheet the tests read and set, then runs every private slot as
// a test.
QTEST_MAIN(TestThemeManager)
#include "tst_thememanager.moc"
