/*
 * Gives several users the same sites and roles at once. The rows chosen in the list are copied
 * into a ReviewRunner, which loads each user's details with a worker of its own. Each reply fills
 * the panel at the same index in the scrolling users column, and each panel builds its form
 * lazily. The site and role lists fill a UserSitesEditor whose widgets signal it directly. On
 * submit, after a reason is given, every record id and the editor's organisations go out in one
 * bulk request, and success completes the page through ActionComplete.
 */
#include "Frontend/users/BulkSitesUsersWindow.h"

#include "ui_BulkSitesUsersWindow.h"

#include "Frontend/users/PageFit.h"
#include "Frontend/users/UserPanel.h"
#include "Frontend/users/UserSitesEditor.h"
#include "api/HttpWorker.h"
#include "api/objects/users/GetUserDetailObject.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "api/workers/users/BulkUserWorker.h"
#include "api/workers/users/GetUserDetailWorker.h"
#include "api/workers/users/GetUserRolesWorker.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/PageLayout.h"
#include "common/ReviewRunner.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>
#include <initializer_list>
#include <utility>

BulkSitesUsersWindow::BulkSitesUsersWindow(QWidget* parent, QString email, QModelIndexList rows,
                                           QAbstractItemModel* listModel, QString jwt)
    : QWidget(parent)
    , ui(std::make_unique<Ui::BulkSitesUsersWindow>())
    , userEmail(std::move(email))
{
    ui->setupUi(this);
    // The two halves share the width equally; if the top layout is not a box layout, the stretch
    // set in the form stays.
    if (auto* halves = qobject_cast<QBoxLayout*>(layout())) {
        halves->setStretch(0, 1);
        halves->setStretch(1, 1);
    }

    organisationsWorker = new GetOrganisationsWorker(this, jwt);
    rolesWorker = new GetUserRolesWorker(this);
    bulkWorker = new BulkUserWorker(this);
    connect(organisationsWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &BulkSitesUsersWindow::FillSitesCombo);
    connect(rolesWorker, &GetUserRolesWorker::AllUserRolesReady, this,
            &BulkSitesUsersWindow::FillRolesTables);
    connect(bulkWorker, &BulkUserWorker::UsersUpdated, this, &BulkSitesUsersWindow::ShowBulkResult);
    // Errors go straight to the shared error display, with no slot of this page in between.
    for (ManagementAPIWorker* worker :
         std::initializer_list<ManagementAPIWorker*>{organisationsWorker, rolesWorker, bulkWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this,
                [](QString error) { Outcomes::showWorkerError(error); });

    sitesEditor = new UserSitesEditor({ui->cbUserSites, ui->btnUserSiteAdd, ui->btnUserSiteRemove,
                                       ui->tbUserSites, ui->tbUserUnassignedRoles, ui->tbUserAssignedRoles,
                                       ui->btnUserUnassignedToAssigned, ui->btnUserAssignedToUnassigned},
                                      this);
    // The editor's widgets connect to it directly here, with no window slots in between.
    connect(ui->cbUserSites, &QComboBox::activated, sitesEditor, &UserSitesEditor::siteActivated);
    connect(ui->tbUserSites, &QTableView::clicked, sitesEditor, &UserSitesEditor::siteClicked);
    connect(ui->tbUserUnassignedRoles, &QTableView::clicked, sitesEditor, &UserSitesEditor::roleClicked);
    connect(ui->tbUserAssignedRoles, &QTableView::clicked, sitesEditor, &UserSitesEditor::roleClicked);
    connect(ui->tbUserUnassignedRoles, &QTableView::doubleClicked, sitesEditor,
            &UserSitesEditor::unassignedDoubleClicked);
    connect(ui->tbUserAssignedRoles, &QTableView::doubleClicked, sitesEditor,
            &UserSitesEditor::assignedDoubleClicked);
    connect(ui->btnUserUnassignedToAssigned, &QPushButton::clicked, sitesEditor,
            &UserSitesEditor::moveToAssigned);
    connect(ui->btnUserAssignedToUnassigned, &QPushButton::clicked, sitesEditor,
            &UserSitesEditor::moveToUnassigned);
    connect(ui->btnUserSiteAdd, &QPushButton::clicked, sitesEditor, &UserSitesEditor::addSite);
    connect(ui->btnUserSiteRemove, &QPushButton::clicked, sitesEditor, &UserSitesEditor::removeSite);

    // An in-place edit would change only the text shown, never the ids sent.
    for (QTableView* table : {ui->tbUserSites, ui->tbUserUnassignedRoles, ui->tbUserAssignedRoles})
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tbUserSites->horizontalHeader()->hide();
    for (QTableView* table : {ui->tbUserUnassignedRoles, ui->tbUserAssignedRoles}) {
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
    }

    // One panel is made for each copied row, so panels.at(index) matches the runner's record
    // index.
    runner = new ReviewRunner(this, ReviewRunner::copyRows(listModel, rows));
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    // Each panel's form keeps its own margins.
    columnLayout->setContentsMargins(0, 0, 0, 0);
    // Each panel builds its form when it comes into view.
    auto* loader = new LazyPanelLoader(ui->scrlUsers, this);
    const auto forms = std::make_shared<LazyFormPool<UserPanel>>();
    for (int index = 0; index < runner->count(); ++index) {
        auto* panel = new LazyUserPanel(true);
        panel->shareForms(forms);
        panels.append(panel);
        loader->add(panel);
        columnLayout->addWidget(panel);
    }
    // The stretch keeps the panels at the top when they do not fill the column.
    columnLayout->addStretch();
    ui->scrlUsers->setWidget(column);
    // The sites box needs more height than a laptop screen leaves the page: its contents scroll down
    // inside it then. Where the page is too narrow for both halves, the box goes under the users.
    PageLayout::makeScrollable(ui->gbUsersSites);
    // This is the scroll area that makeScrollable placed directly inside the sites box.
    sitesScroll = ui->gbUsersSites->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    // Layout requests from the scrolled contents run fitScrollAreas again as those contents change
    // size.
    for (QScrollArea* area : {ui->scrlUsers, sitesScroll})
        area->widget()->installEventFilter(this);
    fitScrollAreas();
    for (QPushButton* padded : {ui->btnUserSiteAdd, ui->btnUserUnassignedToAssigned})
        PageLayout::letPaddingGo(padded);
    new SideBySide(ui->horizontalLayout, this);

    // The guard lets a detail reply that arrives after the page is gone be ignored.
    QPointer<BulkSitesUsersWindow> self(this);
    runner->loadDetails(
        [](const ReviewRecord& record) {
            // Each record gets its own worker, and that worker's request carries the record's id.
            auto* worker = new GetUserDetailWorker;
            GetUserDetailObject request;
            request.setUserID(record.id);
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &GetUserDetailWorker::UserDetailsReady,
        [self](int index, bool status, const stUSR_OBJECT& user, const QString& message) {
            if (!self)
                return;
            // A failed record shows a warning and leaves its panel unfilled; the other records
            // still load.
            if (status)
                self->panels.at(index)->FillUserPanel(user);
            else
                Dialogs::warning(message);
        });

    organisationsWorker->SendRequest();
    rolesWorker->SendRequest();
}

BulkSitesUsersWindow::~BulkSitesUsersWindow() = default;

bool BulkSitesUsersWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest &&
        (watched == ui->scrlUsers->widget() || (sitesScroll && watched == sitesScroll->widget())))
        fitScrollAreas();
    return QWidget::eventFilter(watched, event);
}

// The page's scroll areas scroll down, never sideways: each is as wide as what it shows, and the users'
// column shows one panel whole at the least.
void BulkSitesUsersWindow::fitScrollAreas()
{
    int panelHeight = 0;
    // The tallest panel's hint sets the users column's minimum height. For example, hints of 300
    // and 420 with a frame width of 1 give a minimum height of 422.
    for (const LazyUserPanel* panel : std::as_const(panels))
        panelHeight = std::max(panelHeight, panel->sizeHint().height());
    for (QScrollArea* area : {ui->scrlUsers, sitesScroll}) {
        if (!area || !area->widget())
            continue;
        // For example, content 500 wide, a frame width of 1 and a 16-pixel scroll bar give 518.
        // Leaving room for the bar means that showing it never forces sideways scrolling.
        const int frame = 2 * area->frameWidth();
        const int width = area->widget()->minimumSizeHint().width() + frame +
                          area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
        // Only a changed value is set, so a repeat of the same size leaves the area alone.
        if (area->minimumWidth() != width)
            area->setMinimumWidth(width);
    }
    const int height = panelHeight + 2 * ui->scrlUsers->frameWidth();
    if (ui->scrlUsers->minimumHeight() != height)
        ui->scrlUsers->setMinimumHeight(height);
}

stUSR_BULK_OBJECT BulkSitesUsersWindow::bulkUsers() const
{
    stUSR_BULK_OBJECT bulk;
    // Every record in the runner gets the same organisations, read from the editor at the moment
    // of sending.
    for (const ReviewRecord& record : runner->records())
        bulk.UserIDs.append(record.id);
    bulk.Organisations = sitesEditor->organisations();
    return bulk;
}

void BulkSitesUsersWindow::FillSitesCombo(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    sitesEditor->setSiteList(data);
}

void BulkSitesUsersWindow::FillRolesTables(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    sitesEditor->setRoleList(data);
}

void BulkSitesUsersWindow::SubmitBulkSites()
{
    // One save at a time.
    if (bulkWorker->transport()->pendingCount() > 0)
        return;
    if (sitesEditor->userSiteCount() == 0) {
        Dialogs::information(QStringLiteral("Please add a Organisation to the user."));
        return;
    }
    // The page may be gone by the time the dialog returns; the guard then stops the request, as
    // does a cancelled dialog.
    QPointer<BulkSitesUsersWindow> self(this);
    const std::optional<QString> reason = Dialogs::askReason(
        QStringLiteral("Are you sure you want to add the site to all the selected users. ?\r\nReason:"));
    if (!self || !reason)
        return;
    BulkUserObject request;
    request.setUserEmail(userEmail);
    request.setBulkUsers(bulkUsers());
    request.setReason(*reason);
    bulkWorker->SetRequestData(request.toJson());
    bulkWorker->SendRequest();
}

void BulkSitesUsersWindow::ShowBulkResult(bool Status, QString message)
{
    // On success, completeWithSuccess is given this page and its ActionComplete signal; a failure
    // only shows the message.
    if (Status)
        Outcomes::completeWithSuccess(this, &BulkSitesUsersWindow::ActionComplete, message);
    else
        Outcomes::showFailure(message);
}
