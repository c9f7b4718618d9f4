/*
 * Runs the maintenance tool that ToolPath finds with "check-updates" and looks in its standard
 * output for an <updates>…</updates> element. IsUpdateAvailable blocks until the tool answers,
 * while StartCheck holds one QProcess at a time. An asynchronous check ends in endCheck, which is
 * reached from the tool's finished signal, a failure to start, or the single-shot checkLimit
 * timer. endCheck stops the timer, kills and releases the process, then queues CheckFinished.
 * StartUpdater launches the same tool detached with "start-updater".
 */
#include "common/AutoUpdater.h"

#include "api/ApiSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <utility>

namespace {

#ifdef Q_OS_WIN
const QString ToolName = QStringLiteral("maintenancetool.exe");
#else
const QString ToolName = QStringLiteral("maintenancetool");
#endif

const QString CheckArgument = QStringLiteral("check-updates");

// How long a killed tool is given to be reaped; a killed process ends at once.
constexpr int ReapMs = 2000;

} // namespace

AutoUpdater::AutoUpdater(QObject* parent)
    : QObject(parent)
{
    checkLimit.setSingleShot(true);
    // The wait ran out before the tool answered: this counts as no update, and endCheck kills the
    // tool.
    connect(&checkLimit, &QTimer::timeout, this, [this] { endCheck(false); });
}

AutoUpdater::~AutoUpdater()
{
    stopTool();
}

QString AutoUpdater::ToolPath()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString configured = ApiSettings::instance().maintenanceTool();
    // An absolute setting stays as it is, because absoluteFilePath ignores the folder for it;
    // cleanPath folds any "..". Example: the setting "tools/mt" gives the program's folder
    // followed by /tools/mt.
    return QDir::cleanPath(programDir.absoluteFilePath(configured.isEmpty() ? ToolName : configured));
}

bool AutoUpdater::ReportsUpdate(const QByteArray& output)
{
    if (output.isEmpty())
        return false;
    const QString text = QString::fromUtf8(output);
    // Both tags must appear, in any letter case; their order is not checked.
    return text.contains(QLatin1String("<updates>"), Qt::CaseInsensitive) &&
           text.contains(QLatin1String("</updates>"), Qt::CaseInsensitive);
}

bool AutoUpdater::IsUpdateAvailable()
{
    const QFileInfo tool(ToolPath());
    if (!tool.isFile())
        return false;

    QProcess process;
    bool failed = false;
    connect(&process, &QProcess::errorOccurred, this, [&failed](QProcess::ProcessError) { failed = true; });
    process.setWorkingDirectory(tool.absolutePath());
    process.start(tool.absoluteFilePath(), {CheckArgument});
    const bool finished = process.waitForFinished(checkWaitMs);
    // Only a tool that is still running is killed; one that failed to start is already NotRunning.
    if (!finished && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    if (!finished || failed || process.exitStatus() != QProcess::NormalExit)
        return false;
    return ReportsUpdate(process.readAllStandardOutput());
}

bool AutoUpdater::StartCheck()
{
    if (checking)
        return false;
    checking = true;
    toolFailed = false;

    const QFileInfo tool(ToolPath());
    if (!tool.isFile()) {
        // A missing tool still reports through the queued CheckFinished(false), so the caller sees
        // the same single, later result.
        endCheck(false);
        return true;
    }
    process = new QProcess(this);
    process->setWorkingDirectory(tool.absolutePath());
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        toolFailed = true;
        // A tool that started reports its end through finished(); one that did not start never will.
        if (error == QProcess::FailedToStart)
            endCheck(false);
    });
    connect(process, &QProcess::finished, this, [this](int, QProcess::ExitStatus status) {
        // toolFailed may already be set by a crash or read error reported before finished.
        const bool failed = toolFailed || status != QProcess::NormalExit;
        endCheck(!failed && ReportsUpdate(process->readAllStandardOutput()));
    });
    // Armed before the start, so the limit covers the whole run of the tool.
    checkLimit.start(checkWaitMs);
    process->start(tool.absoluteFilePath(), {CheckArgument});
    return true;
}

void AutoUpdater::endCheck(bool updateAvailable)
{
    checkLimit.stop();
    // Disconnects and frees the process, so a late finished or errorOccurred cannot reach endCheck
    // a second time.
    stopTool();
    // Queued, so that the receiver may open boxes or start the next check outside the process's signals
    // and outside StartCheck itself.
    QMetaObject::invokeMethod(
        this,
        [this, updateAvailable] {
            // Cleared only here, so StartCheck keeps refusing until the result has been delivered.
            checking = false;
            emit CheckFinished(updateAvailable);
        },
        Qt::QueuedConnection);
}

void AutoUpdater::stopTool()
{
    // The member is emptied before the kill, so nothing reached while killing sees the old
    // process.
    QProcess* ended = std::exchange(process, nullptr);
    if (!ended)
        return;
    // Removes this object's lambdas, so the kill below triggers no endCheck.
    ended->disconnect(this);
    if (ended->state() != QProcess::NotRunning) {
        ended->kill();
        ended->waitForFinished(ReapMs);
    }
    // Deleted later, because stopTool may run inside one of this process's own signals.
    ended->deleteLater();
}

bool AutoUpdater::StartUpdater()
{
    const QFileInfo tool(ToolPath());
    if (!tool.isFile())
        return false;
    // Detached, so the tool keeps running after this program exits; it runs in the tool's own
    // folder.
    return QProcess::startDetached(tool.absoluteFilePath(), {QStringLiteral("start-updater")},
                                   tool.absolutePath());
}
