#pragma once

#include "Frontend/login/MainWindowFactory.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class AutoUpdater;
class QTimer;
class UserAuthenticate;

namespace Ui {
class UserLogin;
}

// The program's first window: signs the user in, opens the window of the logged-in user, takes the user
// back after a logout, and runs the update check.
class UserLogin : public QWidget
{
    Q_OBJECT
public:
    static constexpr int FirstUpdateCheckMs = 1000;
    static constexpr int UpdateCheckMs = 3600000;

    explicit UserLogin(QWidget* parent = nullptr);
    ~UserLogin() override;

    void setMainWindowFactory(MainWindowFactory factory) { mainWindowFactory = std::move(factory); }
    // What an update decision does to end the program.
    void setQuitAction(std::function<void()> quit) { quitAction = std::move(quit); }
    void setLoginTimeout(int ms);
    QTimer* updateCheckTimer() const { return updateTimer; }
    // The longest the maintenance tool may take to answer a check.
    void setUpdateCheckWait(int ms);
    // True from the start of a check until its last box has closed.
    bool updateCheckBusy() const;

public slots:
    void CheckForUpdates(bool DisplayMessage);
    void CheckForUpdates();
    void ProcessAuthentication(QString UserName, QString JWT, bool IsDorvikAdmin);
    bool ValidateInput();
    void AuthenticateError(QString error);
    void Login();
    void Logout();
    void btnLoginUserLoginclicked();
    void edtLoginUserPassReturnPressed();
    void edtLoginUserEmailReturnPressed();

private:
    void readUserFile();
    void writeUserFile(const QString& email);
    void backgroundCheckFinished(bool updateAvailable);
    void decideOnUpdate(bool updateAvailable, bool displayMessage);

    std::unique_ptr<Ui::UserLogin> ui;
    std::unique_ptr<UserAuthenticate> auth;
    QPointer<QWidget> mainWindow;
    QString userEmail;
    QString userFile;
    QTimer* updateTimer = nullptr;
    bool updateCheckRunning = false;
    // Runs the automatic checks without blocking the windows.
    AutoUpdater* backgroundUpdater = nullptr;
    // A menu check asked for while the automatic one was running: its result is reported when it ends.
    bool reportLatestVersion = false;
    MainWindowFactory mainWindowFactory = createMainWindow;
    std::function<void()> quitAction;
    int updateCheckWaitMs;
};
