/*
 * Builds the main window for a logged-in user and routes between its list pages. The constructor
 * loads a stylesheet, stores the session values and connects the menu actions to the about
 * dialogs, the bug-report link and the CheckUpdates and Logout signals. It then creates eight
 * pages, each given the user's email and token. Each page goes through addPage, which adds it to
 * the stacked widget and ties its button to showPage. The first page is refreshed and shown
 * directly.
 */
#include "Frontend/MainWindow/MainWindow.h"

#include "ui_MainWindow.h"

#include "Frontend/controlbands/ControlWindow.h"
#include "Frontend/dashboards/DashboardGroupsWindow.h"
#include "Frontend/devices/DevicesWindow.h"
#include "Frontend/kelvaron/KelvaronWindow.h"
#include "Frontend/notifications/NotificationsWindow.h"
#include "Frontend/services/ServicesWindow.h"
#include "Frontend/sites/OrganisationsWindow.h"
#include "Frontend/users/UsersWindow.h"
#include "api/ApiSettings.h"
#include "common/Dialogs.h"
#include "common/PageLayout.h"
#include "common/Version.h"

#include <QButtonGroup>
#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>

// The default opener hands the address to the desktop; setUrlOpener can replace it before
// reportBug runs.
MainWindow::MainWindow(QWidget* parent, QString userEmail, QString fullName, bool isAdmin, QString jwt)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MainWindow>())
    , urlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    ui->setupUi(this);

    // The stylesheet comes from the Qt resource system. If it fails to load, the failure is only
    // logged and the window keeps its default look.
    QFile styleSheet(QStringLiteral(":/Frontend/MainWindow/mainwindows.qss"));
    if (styleSheet.open(QIODevice::ReadOnly | QIODevice::Text)) {
        setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
        styleSheet.close();
    } else {
        qDebug() << "Failed to load stylesheet file.";
    }

    setWindowTitle(Version::WindowTitle);

    // The parameters are moved into members here, so the page constructors below must read the
    // members through this->, not the moved-from parameters.
    this->userEmail = std::move(userEmail);
    this->fullName = std::move(fullName);
    this->isAdmin = isAdmin;
    this->jwt = std::move(jwt);

    connect(ui->actionAboutKumbra, &QAction::triggered, this, &MainWindow::showAbout);
    connect(ui->actionAboutQT, &QAction::triggered, this, &MainWindow::showAboutQt);
    // The update check started from the menu always sends true as displayMessage.
    connect(ui->actionCheck_For_Updates, &QAction::triggered, this, [this] { emit CheckUpdates(true); });
    connect(ui->actionReport_Bug, &QAction::triggered, this, &MainWindow::reportBug);
    connect(ui->actionLogout, &QAction::triggered, this, [this] { emit Logout(); });

    // The order of the addPage calls sets the stack indices, so the organisations page is index 0,
    // which is what setCurrentIndex(0) below selects.
    organisationsWindow = new OrganisationsWindow(this, this->userEmail, this->jwt);
    addPage(ui->btnMainEntities, organisationsWindow);
    usersWindow = new UsersWindow(this, this->userEmail, this->isAdmin, this->jwt);
    addPage(ui->btnMainUsers, usersWindow);
    devicesWindow = new DevicesWindow(this, this->userEmail, this->isAdmin, this->jwt);
    addPage(ui->btnMainDevices, devicesWindow);
    notificationsWindow = new NotificationsWindow(this, this->userEmail, this->jwt);
    addPage(ui->btnMainNotifications, notificationsWindow);
    servicesWindow = new ServicesWindow(this, this->userEmail, this->jwt);
    addPage(ui->btnMainReports, servicesWindow);
    kelvaronWindow = new KelvaronWindow(this, this->userEmail, this->jwt);
    addPage(ui->btnMainKelvaron, kelvaronWindow);
    dashboardGroupsWindow = new DashboardGroupsWindow(this, this->userEmail, this->jwt);
    addPage(ui->btnMainDashboard, dashboardGroupsWindow);
    controlWindow = new ControlWindow(this, this->userEmail, this->jwt);
    addPage(ui->btnMainControl, controlWindow);

    // A list window in the background, with whatever page it has open, asks for no room.
    PageLayout::sizeToCurrentPage(ui->swMain);

    // An exclusive group keeps exactly one page button checked. The group is parented to the
    // window, which frees it.
    auto* pageButtons = new QButtonGroup(this);
    for (QPushButton* button :
         {ui->btnMainEntities, ui->btnMainUsers, ui->btnMainDevices, ui->btnMainNotifications,
          ui->btnMainReports, ui->btnMainKelvaron, ui->btnMainDashboard, ui->btnMainControl})
        pageButtons->addButton(button);
    pageButtons->setExclusive(true);

    // The first page is not opened through showPage, so it is refreshed here and its filters are
    // not cleared.
    organisationsWindow->refresh();
    ui->swMain->setCurrentIndex(0);
    ui->btnMainEntities->setChecked(true);
    PageLayout::fitWindowToScreen(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::addPage(QPushButton* button, DisplayForm* page)
{
    // The lambda captures the page pointer. Each click refreshes the page and clears its filters
    // before showing it again.
    connect(button, &QPushButton::clicked, this, [this, page] { showPage(page); });
    ui->swMain->addWidget(page);
}

void MainWindow::showPage(DisplayForm* page)
{
    page->refresh();
    page->clearFilters();
    ui->swMain->setCurrentWidget(page);
}

void MainWindow::showAbout()
{
    Dialogs::about(Version::WindowTitle + QStringLiteral("\n\nLogged in user: ") + fullName +
                       QStringLiteral("\n\nDorvik\nCopyright 2026 Dorvik. All rights reserved."),
                   QStringLiteral("About Kumbra"));
}

void MainWindow::showAboutQt()
{
    Dialogs::aboutQt(QStringLiteral("About Qt"));
}

void MainWindow::reportBug()
{
    // If the opener reports failure, an error dialog is shown. Nothing else is retried.
    if (!urlOpener(QUrl(ApiSettings::instance().bugReportUrl())))
        Dialogs::critical(QStringLiteral("Unable to open the report a bug link."));
}
