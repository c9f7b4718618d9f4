/*
 * Tests the update check of AutoUpdater and of the login window that drives it, by pointing
 * KUMBRA_MAINTENANCE_TOOL at a shell script written into a fresh temporary directory for each
 * test. The script logs every argument list and working directory it runs with, and control files
 * beside it choose what a run prints and how it ends. init makes new work and tool directories,
 * makes the work directory current and selects the script; cleanup clears the variable, restores
 * the starting directory and only then deletes both directories. Tests judge a check by the
 * dialogs ScriptedDialogs recorded, the quit count and the script's logs.
 */
#include "ScriptedDialogs.h"

#include "Frontend/login/UserLogin.h"
#include "api/ApiSettings.h"
#include "common/AutoUpdater.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A stand-in maintenance tool: appends its arguments to argv.txt and its working directory to cwd.txt
// beside itself. "check-updates" prints output.txt; the files "hang" and "vanish" make it hang, or
// delete itself so that it cannot be started a second time; "exitcode" sets its exit code; "slow" makes
// it sleep until a file "release" appears (a minute at most); "crash" makes it die by a signal after
// printing.
const QByteArray StubTool = R"sh(#!/bin/sh
dir=$(dirname "$0")
printf '%s\n' "$*" >> "$dir/argv.txt"
pwd >> "$dir/cwd.txt"
if [ "$1" = "check-updates" ]; then
    if [ -f "$dir/hang" ]; then exec sleep 30; fi
    if [ -f "$dir/slow" ]; then
        n=0
        while [ ! -f "$dir/release" ] && [ $n -lt 1200 ]; do sleep 0.05; n=$((n + 1)); done
    fi
    if [ -f "$dir/output.txt" ]; then cat "$dir/output.txt"; fi
    if [ -f "$dir/crash" ]; then kill -KILL $$; fi
    if [ -f "$dir/vanish" ]; then rm -f "$0"; fi
fi
if [ -f "$dir/exitcode" ]; then exit "$(cat "$dir/exitcode")"; fi
exit 0
)sh";

const QString UpdateOutput =
    QStringLiteral("<updates>\n  <update name=\"Kumbra\" version=\"1.31\"/>\n</updates>\n");
const QString QuestionText =
    QStringLiteral("A new version is available.\n\nWould you like to install the new version?");
const QString StartText =
    QStringLiteral("The update will start soon.\n\nPlease follow the steps displayed on screen and "
                   "re-launch the application once all the updates are complete.");
const QString StopText =
    QStringLiteral("Please install the latest update.\n\nThe program will now be stopped.");
const QString LatestText = QStringLiteral("The latest version of the application is installed: V1.30");

// Truncates any earlier content; false when the file cannot be opened or the write falls short.
bool writeFile(const QString& name, const QByteArray& data)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(data) == data.size();
}

// A missing file gives an empty list, so "the tool never ran" compares as empty; blank lines are
// dropped.
QStringList linesOf(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Starts a second and a third check while the update question is open, as the timer and the main
// window's menu could.
class ReenteringDialogs : public ScriptedDialogs
{
public:
    // Must point at the login before any question is asked; the two calls run before the recorded
    // answer is given, so they land while the question is still open.
    UserLogin* login = nullptr;
    bool question(const QString& title, const QString& text) override
    {
        login->CheckForUpdates();
        login->CheckForUpdates(true);
        return ScriptedDialogs::question(title, text);
    }
};

} // namespace

class TestAutoUpdater : public QObject
{
    Q_OBJECT
private:
    // Held by pointer so init can make new directories per test and cleanup can delete them by
    // reset.
    std::unique_ptr<QTemporaryDir> toolDir;
    std::unique_ptr<QTemporaryDir> workDir;
    // Captured once, before any init moves the current directory into a temporary directory that
    // cleanup deletes.
    QString startDir;
    QString tool;
    // Counted by the quit action each login gets, so a check that stops the program only raises
    // this.
    int quits = 0;

    QString inTools(const QString& name) const { return QDir(toolDir->path()).filePath(name); }

    // ApiSettings is reloaded after every change of the variable, so the tests rely on ToolPath
    // following it.
    void useTool(const QString& path)
    {
        qputenv("KUMBRA_MAINTENANCE_TOOL", path.toUtf8());
        ApiSettings::reload();
    }

    void toolPrints(const QString& output)
    {
        QVERIFY(writeFile(inTools(QStringLiteral("output.txt")), output.toUtf8()));
    }

    // A login window whose own timer stays out of the way of the checks a test starts itself.
    std::unique_ptr<UserLogin> quietLogin()
    {
        auto login = std::make_unique<UserLogin>();
        login->setQuitAction([this] { ++quits; });
        // Stopped so that only the checks a test starts run the tool.
        login->updateCheckTimer()->stop();
        return login;
    }

private slots:
    void initTestCase() { startDir = QDir::currentPath(); }

    void init()
    {
        quits = 0;
        workDir = std::make_unique<QTemporaryDir>();
        toolDir = std::make_unique<QTemporaryDir>();
        QVERIFY(workDir->isValid() && toolDir->isValid());
        // Files written by relative name, as in workingDirectoryToolIsNeverRun, land in this empty
        // directory.
        QVERIFY(QDir::setCurrent(workDir->path()));
        tool = inTools(QStringLiteral("maintenancetool"));
        QVERIFY(writeFile(tool, StubTool));
        // Owner read, write and execute; backgroundFailuresAreNoUpdate drops ExeOwner to make a
        // tool that cannot start.
        QVERIFY(QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        useTool(tool);
    }

    void cleanup()
    {
        qunsetenv("KUMBRA_MAINTENANCE_TOOL");
        ApiSettings::reload();
        QVERIFY(QDir::setCurrent(startDir));
        workDir.reset();
        toolDir.reset();
    }

    void timerIntervals()
    {
        // A path under a directory that does not exist, so the first tick finds no tool.
        useTool(inTools(QStringLiteral("missing/maintenancetool")));
        ScriptedDialogs dialogs;
        UserLogin login;
        login.setQuitAction([this] { ++quits; });
        const QTimer* timer = login.updateCheckTimer();
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        // The first check comes one second (1000 ms) after the window opens, then repeats; 3600000
        // ms below is one hour.
        QCOMPARE(timer->interval(), 1000);

        // The first tick finds no tool: no update, and checks from now on come hourly.
        QTRY_COMPARE(timer->interval(), 3600000);
        QVERIFY(timer->isActive());
        QCOMPARE(dialogs.count(), 0);
        QCOMPARE(quits, 0);
    }

    void manualCheckMovesTheNextCheck()
    {
        ScriptedDialogs dialogs;
        UserLogin login;
        login.setQuitAction([this] { ++quits; });
        // No QTRY follows, so a manual check has shown its dialog and rearmed the timer by the
        // time it returns.
        login.CheckForUpdates(true);
        QCOMPARE(login.updateCheckTimer()->interval(), 3600000);
        QVERIFY(login.updateCheckTimer()->isActive());
        // More than 3590000 ms left of the hour means the timer was restarted within the last ten
        // seconds, by this check.
        QVERIFY(login.updateCheckTimer()->remainingTime() > 3590000);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().kind, ScriptedDialogs::Kind::Information);
        QCOMPARE(dialogs.last().title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs.last().text, LatestText);
        QCOMPARE(linesOf(inTools(QStringLiteral("argv.txt"))), QStringList{QStringLiteral("check-updates")});
    }

    void automaticCheckWithoutUpdateShowsNothing()
    {
        ScriptedDialogs dialogs;
        auto login = quietLogin();
        login->CheckForUpdates();
        // An automatic check returns before the tool ends, so the test waits for it to stop being
        // busy.
        QTRY_VERIFY(!login->updateCheckBusy());
        QCOMPARE(dialogs.count(), 0);
        QCOMPARE(login->updateCheckTimer()->interval(), 3600000);
        QVERIFY(login->updateCheckTimer()->isActive());
    }

    // The rows expect an update only when both an opening and a closing updates marker appear, in
    // any letter case; a self-closing element, one marker alone or other text is no update, and a
    // nonzero exit code does not cancel one.
    void detection_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("available");
        QTest::newRow("updates element") << UpdateOutput << 0 << true;
        QTest::newRow("capital markers") << "<UPDATES>\n<UPDATE NAME=\"Kumbra\"/>\n</UPDATES>" << 0 << true;
        QTest::newRow("mixed case markers") << "<Updates></uPdates>" << 0 << true;
        QTest::newRow("exit code ignored") << UpdateOutput << 1 << true;
        QTest::newRow("self-closing element") << "<updates/>\n" << 0 << false;
        QTest::newRow("opening marker only") << "<updates>\n" << 0 << false;
        QTest::newRow("closing marker only") << "</updates>\n" << 0 << false;
        QTest::newRow("no output") << "" << 0 << false;
        QTest::newRow("other text") << "Cannot retrieve remote tree.\n" << 0 << false;
    }

    void detection()
    {
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        QFETCH(bool, available);
        toolPrints(output);
        // The exit code file is written in every row, 0 in most.
        QVERIFY(writeFile(inTools(QStringLiteral("exitcode")), QByteArray::number(exitCode)));
        AutoUpdater updater;
        QCOMPARE(updater.IsUpdateAvailable(), available);
        QCOMPARE(linesOf(inTools(QStringLiteral("argv.txt"))), QStringList{QStringLiteral("check-updates")});
    }

    void hangingToolIsNoUpdate()
    {
        toolPrints(UpdateOutput);
        QVERIFY(writeFile(inTools(QStringLiteral("hang")), QByteArray()));
        AutoUpdater updater;
        // A 300 ms wait against the script's 30-second sleep, so the check must give up and report
        // no update.
        updater.setCheckWait(300);
        QCOMPARE(updater.IsUpdateAvailable(), false);
    }

    void toolLookup()
    {
        // Unset, the tool is looked for beside the application; a relative value is resolved
        // against the application directory, not the working directory; an absolute one is kept.
        const QDir programDir(QCoreApplication::applicationDirPath());
        qunsetenv("KUMBRA_MAINTENANCE_TOOL");
        ApiSettings::reload();
        QCOMPARE(AutoUpdater::ToolPath(), programDir.filePath(QStringLiteral("maintenancetool")));
        useTool(QStringLiteral("tools/maintenancetool"));
        QCOMPARE(AutoUpdater::ToolPath(), programDir.filePath(QStringLiteral("tools/maintenancetool")));
        useTool(tool);
        QCOMPARE(AutoUpdater::ToolPath(), tool);
    }

    void workingDirectoryToolIsNeverRun()
    {
        // A tool planted in the working directory, under both names, that would report an update.
        for (const QString& name :
             {QStringLiteral("maintenancetool"), QStringLiteral("maintenancetool.exe")}) {
            // Both copies and output.txt sit in the current directory, so if either copy ran it
            // would report an update and log into argv.txt there.
            QVERIFY(writeFile(name, StubTool));
            QVERIFY(QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        QVERIFY(writeFile(QStringLiteral("output.txt"), UpdateOutput.toUtf8()));
        qunsetenv("KUMBRA_MAINTENANCE_TOOL");
        ApiSettings::reload();
        // With the variable unset, the tool path must lead to where no tool exists, so neither
        // check nor start can run anything.
        QVERIFY(!QFile::exists(AutoUpdater::ToolPath()));

        ScriptedDialogs dialogs;
        auto login = quietLogin();
        login->CheckForUpdates(true);
        QCOMPARE(dialogs.count(ScriptedDialogs::Kind::Question), 0);
        QCOMPARE(dialogs.last().text, LatestText);
        AutoUpdater updater;
        QVERIFY(!updater.StartUpdater());
        QVERIFY(!QFile::exists(QStringLiteral("argv.txt")));
    }

    void missingToolIsNoUpdate()
    {
        // With no tool both calls fail, yet a manual check still answers that the latest version
        // is installed.
        useTool(inTools(QStringLiteral("missing/maintenancetool")));
        AutoUpdater updater;
        QVERIFY(!updater.IsUpdateAvailable());
        QVERIFY(!updater.StartUpdater());

        ScriptedDialogs dialogs;
        auto login = quietLogin();
        login->CheckForUpdates(true);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().text, LatestText);
        QCOMPARE(login->updateCheckTimer()->interval(), 3600000);
    }

    void answerYesStartsTheUpdater()
    {
        toolPrints(UpdateOutput);
        ScriptedDialogs dialogs;
        dialogs.answer(true);
        auto login = quietLogin();
        login->CheckForUpdates();
        QTRY_VERIFY(!login->updateCheckBusy());

        QCOMPARE(dialogs.count(), 2);
        QCOMPARE(dialogs.shown().at(0).kind, ScriptedDialogs::Kind::Question);
        QCOMPARE(dialogs.shown().at(0).title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs.shown().at(0).text, QuestionText);
        QCOMPARE(dialogs.shown().at(1).kind, ScriptedDialogs::Kind::Information);
        QCOMPARE(dialogs.shown().at(1).title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs.shown().at(1).text, StartText);
        QCOMPARE(quits, 1);
        // Started detached: the check returned without waiting for it.
        QTRY_COMPARE(linesOf(inTools(QStringLiteral("argv.txt"))),
                     (QStringList{QStringLiteral("check-updates"), QStringLiteral("start-updater")}));
        QTRY_COMPARE(linesOf(inTools(QStringLiteral("cwd.txt"))).size(), 2);
        // canonicalPath resolves links in the temporary path, so the comparison shows the updater
        // ran with the tool's own directory as its working directory.
        QCOMPARE(QDir(linesOf(inTools(QStringLiteral("cwd.txt"))).at(1)).canonicalPath(),
                 QDir(toolDir->path()).canonicalPath());
        // After starting the updater the timer is back at one second.
        QCOMPARE(login->updateCheckTimer()->interval(), 1000);
    }

    void answerNoStopsTheProgram()
    {
        toolPrints(UpdateOutput);
        ScriptedDialogs dialogs;
        dialogs.answer(false);
        auto login = quietLogin();
        login->CheckForUpdates();
        QTRY_VERIFY(!login->updateCheckBusy());

        QCOMPARE(dialogs.count(), 2);
        QCOMPARE(dialogs.shown().at(0).text, QuestionText);
        QCOMPARE(dialogs.shown().at(1).kind, ScriptedDialogs::Kind::Critical);
        QCOMPARE(dialogs.shown().at(1).title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs.shown().at(1).text, StopText);
        QCOMPARE(quits, 1);
        // The updater is never started when the answer is no; only the check ran.
        QCOMPARE(linesOf(inTools(QStringLiteral("argv.txt"))), QStringList{QStringLiteral("check-updates")});
    }

    void updaterThatCannotStartKeepsTheProgram()
    {
        toolPrints(UpdateOutput);
        // The check run deletes the script, so the start-updater run that follows cannot be
        // started.
        QVERIFY(writeFile(inTools(QStringLiteral("vanish")), QByteArray()));
        ScriptedDialogs dialogs;
        dialogs.answer(true);
        auto login = quietLogin();
        login->CheckForUpdates(true);

        // The failure is said once, and the question does not come back a second later.
        QCOMPARE(dialogs.count(), 3);
        QCOMPARE(dialogs.shown().at(1).text, StartText);
        QCOMPARE(dialogs.shown().at(2).kind, ScriptedDialogs::Kind::Critical);
        QCOMPARE(dialogs.shown().at(2).text, QStringLiteral("The updater could not be started."));
        QCOMPARE(quits, 0);
        QCOMPARE(login->updateCheckTimer()->interval(), 3600000);
        // The missing script shows the check run did reach the vanish step.
        QVERIFY(!QFile::exists(tool));
    }

    void noSecondCheckWhileABoxIsOpen()
    {
        toolPrints(UpdateOutput);
        ReenteringDialogs dialogs;
        dialogs.answer(false);
        auto login = quietLogin();
        dialogs.login = login.get();
        login->CheckForUpdates();
        QTRY_VERIFY(!login->updateCheckBusy());

        // Only one tool run and one question despite the two extra calls made while the question
        // was open.
        QCOMPARE(linesOf(inTools(QStringLiteral("argv.txt"))), QStringList{QStringLiteral("check-updates")});
        QCOMPARE(dialogs.count(), 2);
        QCOMPARE(dialogs.count(ScriptedDialogs::Kind::Question), 1);
        QCOMPARE(dialogs.count(ScriptedDialogs::Kind::Critical), 1);
        QCOMPARE(quits, 1);

        // Once the check has ended, the next one runs the tool again.
        dialogs.login = nullptr;
        // Without output.txt the next run reports no update, so the manual check ends with the
        // latest-version notice and a second logged run.
        QVERIFY(QFile::remove(inTools(QStringLiteral("output.txt"))));
        ScriptedDialogs plain;
        login->CheckForUpdates(true);
        QCOMPARE(linesOf(inTools(QStringLiteral("argv.txt"))).size(), 2);
        QCOMPARE(plain.last().text, LatestText);
    }

    // Reuses the synchronous rows so both paths must agree on every output.
    void backgroundDetection_data() { detection_data(); }

    void backgroundDetection()
    {
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        QFETCH(bool, available);
        toolPrints(output);
        QVERIFY(writeFile(inTools(QStringLiteral("exitcode")), QByteArray::number(exitCode)));
        AutoUpdater updater;
        QSignalSpy finished(&updater, &AutoUpdater::CheckFinished);
        // StartCheck returns at once: the check is running, and the result arrives only through
        // CheckFinished, whose first argument is whether an update exists.
        QVERIFY(updater.StartCheck());
        QVERIFY(updater.isChecking());
        QCOMPARE(finished.count(), 0);
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), available);
        QVERIFY(!updater.isChecking());
        QCOMPARE(linesOf(inTools(QStringLiteral("argv.txt"))), QStringList{QStringLiteral("check-updates")});
    }

    void backgroundFailuresAreNoUpdate_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("missing tool") << "missing";
        QTest::newRow("cannot be started") << "not executable";
        QTest::newRow("killed after printing") << "crash";
        QTest::newRow("runs past the limit") << "hang";
    }

    void backgroundFailuresAreNoUpdate()
    {
        QFETCH(QString, failure);
        toolPrints(UpdateOutput);
        // Each failure is made by a missing path, by dropping execute permission, or by a control
        // file named like the failure (crash, hang) beside the script.
        if (failure == QLatin1String("missing"))
            useTool(inTools(QStringLiteral("missing/maintenancetool")));
        else if (failure == QLatin1String("not executable"))
            QVERIFY(QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner));
        else
            QVERIFY(writeFile(inTools(failure), QByteArray()));
        AutoUpdater updater;
        // 300 ms is enough for the crash case, which prints at once, and ends the hang case long
        // before its 30-second sleep.
        updater.setCheckWait(300);
        QSignalSpy finished(&updater, &AutoUpdater::CheckFinished);
        QVERIFY(updater.StartCheck());
        QCOMPARE(finished.count(), 0);
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(!updater.isChecking());
        // Nothing more arrives from the ended run, and the next check runs.
        QVERIFY(QFile::remove(inTools(QStringLiteral("output.txt"))));
        QVERIFY(updater.StartCheck());
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.count(), 2);
        QCOMPARE(finished.last().first().toBool(), false);
    }

    void windowsKeepWorkingWhileTheToolRuns()
    {
        // The script then polls every 0.05 s, up to 1200 times (about a minute), until a release
        // file appears.
        QVERIFY(writeFile(inTools(QStringLiteral("slow")), QByteArray()));
        ScriptedDialogs dialogs;
        auto login = quietLogin();
        login->CheckForUpdates();
        // The call came back while the tool sleeps, and events go on being handled meanwhile.
        QVERIFY(login->updateCheckBusy());
        QTRY_COMPARE(linesOf(inTools(QStringLiteral("argv.txt"))),
                     QStringList{QStringLiteral("check-updates")});
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        // At least ten 10 ms ticks means about 100 ms of events were handled while the tool was
        // still sleeping.
        ticker.start(10);
        QTRY_VERIFY(ticks >= 10);
        QVERIFY(login->updateCheckBusy());

        // A menu check meanwhile neither blocks nor runs the tool again: the running check answers it.
        login->CheckForUpdates(true);
        login->CheckForUpdates();
        QCOMPARE(dialogs.count(), 0);
        QVERIFY(login->updateCheckBusy());

        QVERIFY(writeFile(inTools(QStringLiteral("release")), QByteArray()));
        QTRY_VERIFY(!login->updateCheckBusy());
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().kind, ScriptedDialogs::Kind::Information);
        QCOMPARE(dialogs.last().text, LatestText);
        QCOMPARE(linesOf(inTools(QStringLiteral("argv.txt"))), QStringList{QStringLiteral("check-updates")});
        QCOMPARE(login->updateCheckTimer()->interval(), 3600000);

        // The next automatic check reports nothing again.
        QVERIFY(QFile::remove(inTools(QStringLiteral("slow"))));
        login->CheckForUpdates();
        QTRY_VERIFY(!login->updateCheckBusy());
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(linesOf(inTools(QStringLiteral("argv.txt"))).size(), 2);
    }

    void checksPastTheLimitAreNoUpdate()
    {
        toolPrints(UpdateOutput);
        QVERIFY(writeFile(inTools(QStringLiteral("hang")), QByteArray()));
        ScriptedDialogs dialogs;
        auto login = quietLogin();
        // A 300 ms limit against the hanging script, so the check ends as no update without a
        // dialog or a quit.
        login->setUpdateCheckWait(300);
        login->CheckForUpdates();
        QTRY_VERIFY(!login->updateCheckBusy());
        QCOMPARE(dialogs.count(), 0);
        QCOMPARE(login->updateCheckTimer()->interval(), 3600000);
        QCOMPARE(quits, 0);

        // The manual check runs the tool again, and when it hangs past the limit it is answered
        // with the latest-version notice.
        login->CheckForUpdates(true);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().text, LatestText);
        QCOMPARE(linesOf(inTools(QStringLiteral("argv.txt"))).size(), 2);
    }
};

// The moc output is included because the test class with Q_OBJECT is declared in this file.
QTEST_MAIN(TestAutoUpdater)
#include "tst_autoupdater.moc"
