#include "Frontend/login/UserLogin.h"
#include "ui_UserLogin.h"

#include "api/TableData.h"
#include "api/UserAuthenticate.h"
#include "common/AutoUpdater.h"
#include "common/Dialogs.h"
#include "common/PageLayout.h"
#include "common/Version.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <utility>

UserLogin::UserLogin(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::UserLogin>())
    , quitAction([] { QCoreApplication::quit(); })
    , updateCheckWaitMs(AutoUpdater::CheckWaitMs)
{
    ui->setupUi(this);
    // The background image is set on this window itself, which a QWidget subclass only paints when asked.
    setAttribute(Qt::WA_StyledBackground);
    setWindowTitle(Version::WindowTitle);
    PageLayout::fitWindowToScreen(this);

    registerApiMetaTypes();

    auth = std::make_unique<UserAuthenticate>();
    connect(auth.get(), &UserAuthenticate::AuthenticationComplete, this, &UserLogin::ProcessAuthentication);
    connect(auth.get(), &UserAuthenticate::AuthenticateError, this, &UserLogin::AuthenticateError);
    connect(ui->btnLoginUserLogin, &QPushButton::clicked, this, &UserLogin::btnLoginUserLoginclicked);
    connect(ui->edtLoginUserPass, &QLineEdit::returnPressed, this, &UserLogin::edtLoginUserPassReturnPressed);
    connect(ui->edtLoginUserEmail, &QLineEdit::returnPressed, this,
            &UserLogin::edtLoginUserEmailReturnPressed);

    userFile = QStringLiteral("user.txt");
    userEmail.clear();
    readUserFile();

    backgroundUpdater = new AutoUpdater(this);
    connect(backgroundUpdater, &AutoUpdater::CheckFinished, this, &UserLogin::backgroundCheckFinished);

    updateTimer = new QTimer(this);
    connect(updateTimer, &QTimer::timeout, this, qOverload<>(&UserLogin::CheckForUpdates));
    updateTimer->start(FirstUpdateCheckMs);
}

UserLogin::~UserLogin()
{
    delete mainWindow;
}

void UserLogin::setLoginTimeout(int ms)
{
    auth->SetTimeout(ms);
}

void UserLogin::readUserFile()
{
    // ReadWrite creates the file on the first start.
    QFile file(userFile);
    if (!file.open(QIODevice::ReadWrite))
        return;
    ui->edtLoginUserEmail->setText(QString::fromUtf8(file.readAll()));
    file.close();
    ui->edtLoginUserEmail->setFocus();
}

void UserLogin::writeUserFile(const QString& email)
{
    QFile file(userFile);
    if (!file.open(QIODevice::ReadWrite))
        return;
    file.resize(0);
    file.write(email.toUtf8());
    file.flush();
    file.close();
}

void UserLogin::setUpdateCheckWait(int ms)
{
    updateCheckWaitMs = ms;
    backgroundUpdater->setCheckWait(ms);
}

bool UserLogin::updateCheckBusy() const
{
    return updateCheckRunning || backgroundUpdater->isChecking();
}

void UserLogin::CheckForUpdates(bool DisplayMessage)
{
    // The boxes below run their own event loops, in which the timer keeps ticking.
    if (updateCheckRunning)
        return;
    if (backgroundUpdater->isChecking()) {
        // The tool is being asked already; its answer serves this request too.
        reportLatestVersion = reportLatestVersion || DisplayMessage;
        return;
    }
    if (!DisplayMessage) {
        // The automatic checks wait for the tool in the background, so the windows go on working.
        reportLatestVersion = false;
        backgroundUpdater->StartCheck();
        return;
    }

    AutoUpdater updater;
    updater.setCheckWait(updateCheckWaitMs);
    decideOnUpdate(updater.IsUpdateAvailable(), DisplayMessage);
}

void UserLogin::backgroundCheckFinished(bool updateAvailable)
{
    decideOnUpdate(updateAvailable, std::exchange(reportLatestVersion, false));
}

void UserLogin::decideOnUpdate(bool updateAvailable, bool displayMessage)
{
    updateCheckRunning = true;
    if (updateAvailable) {
        if (Dialogs::question(
                tr("A new version is available.\n\nWould you like to install the new version?"))) {
            Dialogs::information(
                tr("The update will start soon.\n\nPlease follow the steps displayed on screen "
                   "and re-launch the application once all the updates are complete."));
            AutoUpdater updater;
            if (updater.StartUpdater()) {
                quitAction();
            } else {
                // Asking again every second would only repeat the question the user already answered.
                Dialogs::critical(tr("The updater could not be started."));
                updateTimer->start(UpdateCheckMs);
            }
        } else {
            Dialogs::critical(tr("Please install the latest update.\n\nThe program will now be stopped."));
            quitAction();
        }
    } else {
        if (displayMessage)
            Dialogs::information(tr("The latest version of the application is installed: ") +
                                 Version::Number);
        updateTimer->start(UpdateCheckMs);
    }
    updateCheckRunning = false;
}

void UserLogin::CheckForUpdates()
{
    CheckForUpdates(false);
}

void UserLogin::ProcessAuthentication(QString UserName, QString JWT, bool IsDorvikAdmin)
{
    const QString email = ui->edtLoginUserEmail->text();
    writeUserFile(email);
    userEmail = email;

    // A second reply (Login pressed twice) must not leave an earlier window behind, unreachable by Logout.
    if (mainWindow)
        mainWindow->deleteLater();
    mainWindow = mainWindowFactory(this, userEmail, UserName, IsDorvikAdmin, JWT);

    // Shown before this window closes, so that the program never has no visible window and quits.
    mainWindow->showMaximized();
    close();
}

bool UserLogin::ValidateInput()
{
    if (ui->edtLoginUserEmail->text().isEmpty() || ui->edtLoginUserPass->text().isEmpty()) {
        Dialogs::information(QStringLiteral("Please add username and password."));
        return false;
    }
    return true;
}

void UserLogin::AuthenticateError(QString error)
{
    Dialogs::critical(error);
}

void UserLogin::Login()
{
    if (!ValidateInput())
        return;
    auth->SetCredentials(ui->edtLoginUserEmail->text(), ui->edtLoginUserPass->text());
    auth->Authenticate();
}

void UserLogin::Logout()
{
    show();
    // Logout arrives from inside the main window's own signal, so it may not be deleted right here.
    if (mainWindow) {
        mainWindow->hide();
        mainWindow->deleteLater();
        mainWindow = nullptr;
    }
    ui->edtLoginUserPass->clear();
}

void UserLogin::btnLoginUserLoginclicked()
{
    Login();
}

void UserLogin::edtLoginUserPassReturnPressed()
{
    Login();
}

void UserLogin::edtLoginUserEmailReturnPressed()
{
    Login();
}
