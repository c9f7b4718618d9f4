#include "common/AutoUpdater.h"

#include "api/ApiSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

#ifdef Q_OS_WIN
const QString ToolName = QStringLiteral("maintenancetool.exe");
#else
const QString ToolName = QStringLiteral("maintenancetool");
#endif

} // namespace

AutoUpdater::AutoUpdater(QObject* parent)
    : QObject(parent)
{
}

QString AutoUpdater::ToolPath()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString configured = ApiSettings::instance().maintenanceTool();
    return QDir::cleanPath(programDir.absoluteFilePath(configured.isEmpty() ? ToolName : configured));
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
    process.start(tool.absoluteFilePath(), {QStringLiteral("check-updates")});
    const bool finished = process.waitForFinished(checkWaitMs);
    if (!finished && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    if (!finished || failed || process.exitStatus() != QProcess::NormalExit)
        return false;

    const QByteArray output = process.readAllStandardOutput();
    if (output.isEmpty())
        return false;
    const QString text = QString::fromUtf8(output);
    return text.contains(QLatin1String("<updates>"), Qt::CaseInsensitive) &&
           text.contains(QLatin1String("</updates>"), Qt::CaseInsensitive);
}

bool AutoUpdater::StartUpdater()
{
    const QFileInfo tool(ToolPath());
    if (!tool.isFile())
        return false;
    return QProcess::startDetached(tool.absoluteFilePath(), {QStringLiteral("start-updater")},
                                   tool.absolutePath());
}
