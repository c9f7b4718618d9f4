#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QProcess;

// Runs the installer's maintenance tool: "check-updates" to learn whether a newer version is ready,
// "start-updater" to hand over to it.
class AutoUpdater : public QObject
{
    Q_OBJECT
public:
    static constexpr int CheckWaitMs = 30000;

    explicit AutoUpdater(QObject* parent = nullptr);
    ~AutoUpdater() override;

    // The configured tool (a relative setting counts from the executable's folder), else the tool beside
    // the program's executable; never the working directory, which anyone may have chosen.
    static QString ToolPath();

    // False whenever the tool is missing, fails, hangs past the wait or prints nothing. Blocks until the
    // tool has answered or the wait is over.
    bool IsUpdateAvailable();
    // The same check without blocking: CheckFinished follows once, from the event loop, never from inside
    // this call. False (and nothing follows) while an earlier check is still out.
    bool StartCheck();
    bool isChecking() const { return checking; }
    // Starts the tool detached; true when it was started.
    bool StartUpdater();

    void setCheckWait(int ms) { checkWaitMs = ms; }

    // Whether the output of "check-updates" announces an update.
    static bool ReportsUpdate(const QByteArray& output);

signals:
    void CheckFinished(bool updateAvailable);

private:
    void endCheck(bool updateAvailable);
    void stopTool();

    int checkWaitMs = CheckWaitMs;
    bool checking = false;
    bool toolFailed = false;
    QProcess* process = nullptr;
    QTimer checkLimit;
};
