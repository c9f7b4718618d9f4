/*
 * Declares the main window that owns the session values: email, full name, admin flag and token.
 * These are passed to each list page when it is created. The pages are held as raw pointers and
 * parented to the window. The generated form is held in a unique_ptr, and the address opener can
 * be replaced. Logout and CheckUpdates are emitted for the window's owner to act on.
 */
#pragma once

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

class ControlWindow;
class DashboardGroupsWindow;
class DevicesWindow;
class DisplayForm;
class KelvaronWindow;
class NotificationsWindow;
class OrganisationsWindow;
class QPushButton;
class QUrl;
class ServicesWindow;
class UsersWindow;

namespace Ui {
class MainWindow;
}

// The window of a logged-in user: the eight list pages behind their page buttons, and the menus.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Asks the desktop to open an address; false when it could not.
    using UrlOpener = std::function<bool(const QUrl&)>;

    MainWindow(QWidget* parent, QString userEmail, QString fullName, bool isAdmin, QString jwt);
    // The destructor is defaulted in the source file, where Ui::MainWindow is a complete type, so
    // the unique_ptr can delete it.
    ~MainWindow() override;

    void setUrlOpener(UrlOpener opener) { urlOpener = std::move(opener); }

signals:
    void Logout();
    void CheckUpdates(bool displayMessage);

private:
    void addPage(QPushButton* button, DisplayForm* page);
    void showPage(DisplayForm* page);
    void showAbout();
    void showAboutQt();
    void reportBug();

    std::unique_ptr<Ui::MainWindow> ui;
    QString userEmail;
    QString fullName;
    bool isAdmin = false;
    QString jwt;
    OrganisationsWindow* organisationsWindow = nullptr;
    UsersWindow* usersWindow = nullptr;
    DevicesWindow* devicesWindow = nullptr;
    NotificationsWindow* notificationsWindow = nullptr;
    ServicesWindow* servicesWindow = nullptr;
    KelvaronWindow* kelvaronWindow = nullptr;
    DashboardGroupsWindow* dashboardGroupsWindow = nullptr;
    ControlWindow* controlWindow = nullptr;
    UrlOpener urlOpener;
};
