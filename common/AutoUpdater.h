#pragma once

#include <QObject>
#include <QString>

// Runs the installer's maintenance tool: "check-updates" to learn whether a newer version is ready,
// "start-updater" to hand over to it.
class AutoUpdater : public QObject
{
    Q_OBJECT
public:
    static constexpr int CheckWaitMs = 30000;

    explicit AutoUpdater(QObject* parent = nullptr);

    // The configured tool (a relative setting counts from the executable's folder), else the tool beside
    // the program's executable; never the working directory, which anyone may have chosen.
    static QString ToolPath();

    // False whenever the tool is missing, fails, hangs past the wait or prints nothing.
    bool IsUpdateAvailable();
    // Starts the tool detached; true when it was started.
    bool StartUpdater();

    void setCheckWait(int ms) { checkWaitMs = ms; }

private:
    int checkWaitMs = CheckWaitMs;
};
