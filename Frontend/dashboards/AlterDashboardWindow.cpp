/*
 * The dashboard group editor: it creates a group, or edits or shows an existing one. The
 * constructor asks for the sites, and once every reply counted by requestsSent has arrived, an
 * edit fetches the group's details. Those details fill the name, site and layout, remember the
 * member users and request that site's users and devices; UsersReady then selects the members. In
 * create, choosing a site sends the same two requests. The layout tree is the store of the group's
 * devices (name, position, hidden id), kept in position order by AddDevice and RemoveDevice, and
 * SubmitDashboardGroup checks the form and sends one create or edit. RefitOnPolish filters
 * recompute minimum widths whenever fonts or style change.
 */
#include "Frontend/dashboards/AlterDashboardWindow.h"

#include "ui_AlterDashboardGroupWindow.h"

#include "api/HttpWorker.h"
#include "api/objects/dashboards/AlterDashboardGroupObject.h"
#include "api/objects/dashboards/GetDashboardGroupDetailObject.h"
#include "api/objects/devices/GetDevicesInOrganisationObject.h"
#include "api/objects/users/GetUsersInOrganisationObject.h"
#include "api/workers/dashboards/AlterDashboardGroupWorker.h"
#include "api/workers/dashboards/GetDashboardGroupDetailWorker.h"
#include "api/workers/devices/GetDevicesInOrganisationWorker.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "api/workers/users/GetUsersInOrganisationWorker.h"
#include "common/ComboChoice.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSet>
#include <QStandardItemModel>
#include <QStyle>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>

namespace {

// Puts a new model on a combo box and frees the one it replaces.
void replaceComboModel(QComboBox* box, QStandardItemModel*& model, QStandardItemModel* fresh, QObject* owner)
{
    // The fresh model is parented to the page, and the old one is deleted only after the box has
    // switched to the fresh one, so the box never shows a freed model.
    fresh->setParent(owner);
    box->setModel(fresh);
    // Column 1 is shown; column 0 holds the id that the page reads with index(row, 0).
    box->setModelColumn(1);
    delete model;
    model = fresh;
    showNoChoice(box);
}

int positionOf(const QTreeWidgetItem* item)
{
    // The position comes from the item's text; text that is not a number counts as 0.
    return item->text(1).toInt();
}

// Runs a size rule again whenever the widgets it measures get their final font and style.
class RefitOnPolish : public QObject
{
public:
    // The first measured widget becomes the parent, so the filter is deleted with it; the list
    // must not be empty, since begin() is dereferenced.
    RefitOnPolish(std::initializer_list<QWidget*> measured, std::function<void()> rule)
        : QObject(*measured.begin())
        , rule(std::move(rule))
    {
        for (QWidget* widget : measured)
            widget->installEventFilter(this);
        // Run once now, so the sizes are right before any of the watched events arrives.
        this->rule();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::Show:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            rule();
            break;
        default:
            break;
        }
        // The filter only observes: every event still goes on to the widget.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> rule;
};

void keepLabelsEqual(QLabel* first, QLabel* second)
{
    new RefitOnPolish({first, second}, [first, second] {
        // Both labels take the wider minimum hint: hints of 80 and 120 give both labels 120.
        const int width = std::max(first->minimumSizeHint().width(), second->minimumSizeHint().width());
        for (QLabel* label : {first, second}) {
            // Set only when it differs, so a rerun with unchanged sizes changes nothing.
            if (label->minimumWidth() != width)
                label->setMinimumWidth(width);
        }
    });
}

} // namespace

AlterDashboardWindow::AlterDashboardWindow(QWidget* parent, QString userEmail, bool isEdit, bool viewOnly,
                                           int dashboardGroupID, QString jwt)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AlterDashboardGroupWindow>())
    , userEmail(std::move(userEmail))
    , isEdit(isEdit)
    , viewOnly(isEdit && viewOnly)
    , dashboardGroupID(dashboardGroupID)
{
    ui->setupUi(this);

    organisationsWorker = new GetOrganisationsWorker(this, jwt);
    devicesWorker = new GetDevicesInOrganisationWorker(this);
    usersWorker = new GetUsersInOrganisationWorker(this, jwt);
    detailWorker = new GetDashboardGroupDetailWorker(this);
    alterWorker = new AlterDashboardGroupWorker(this, isEdit);
    connect(organisationsWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &AlterDashboardWindow::SitesReady);
    connect(devicesWorker, &GetDevicesInOrganisationWorker::AllDevicesInOrgReady, this,
            &AlterDashboardWindow::DevicesReady);
    connect(usersWorker, &GetUsersInOrganisationWorker::AllUsersInOrgReady, this,
            &AlterDashboardWindow::UsersReady);
    connect(detailWorker, &GetDashboardGroupDetailWorker::DashboardGroupDetailsReady, this,
            &AlterDashboardWindow::ShowDashboardGroupDetails);
    connect(alterWorker, &AlterDashboardGroupWorker::DashboardGroupAltered, this,
            &AlterDashboardWindow::AlterFinished);
    // The same handler shows the errors of all five workers.
    for (ManagementAPIWorker* worker : std::initializer_list<ManagementAPIWorker*>{
             organisationsWorker, devicesWorker, usersWorker, detailWorker, alterWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &AlterDashboardWindow::showWorkerError);

    connect(ui->cbDashboardSites, qOverload<int>(&QComboBox::activated), this,
            &AlterDashboardWindow::SiteActivated);
    connect(ui->cbDashboardDevice, qOverload<int>(&QComboBox::activated), this,
            &AlterDashboardWindow::DeviceChosen);
    connect(ui->btnDashboardAddDevice, &QPushButton::clicked, this, &AlterDashboardWindow::AddDevice);
    connect(ui->btnDashboardRemoveDevice, &QPushButton::clicked, this, &AlterDashboardWindow::RemoveDevice);
    connect(ui->twDashboardLayout, &QTreeWidget::itemClicked, this, &AlterDashboardWindow::LayoutItemClicked);

    setUpLayoutTree(ui->twDashboardLayout);
    lineUpLabels(*ui);
    // Typed text is never a new row.
    ui->cbDashboardSites->setInsertPolicy(QComboBox::NoInsert);
    ui->cbDashboardDevice->setInsertPolicy(QComboBox::NoInsert);

    sitesModel = new QStandardItemModel(this);
    devicesModel = new QStandardItemModel(this);
    usersModel = new QStandardItemModel;
    ui->cbDashboardSites->setModel(sitesModel);
    ui->cbDashboardDevice->setModel(devicesModel);
    Outcomes::replaceModel(ui->tbDashboardUsers, usersModel);

    // Add stays disabled until a device is chosen, and Remove until a layout item is clicked.
    ui->btnDashboardAddDevice->setEnabled(false);
    ui->btnDashboardRemoveDevice->setEnabled(false);
    ui->tbDashboardUsers->clearSelection();
    // In create the device list waits for a site; an edit enables it at once, because the group
    // fixes the site.
    ui->cbDashboardDevice->setEnabled(false);

    if (isEdit) {
        ui->cbDashboardDevice->setEnabled(true);
        // The site is locked in an edit; the submit uses organisationID from the details, not the
        // combo.
        ui->cbDashboardSites->setEnabled(false);
        if (viewOnly) {
            ui->edtDashboardName->setEnabled(false);
            ui->tbDashboardUsers->setEnabled(false);
            ui->btnDashboardAddDevice->hide();
            ui->btnDashboardRemoveDevice->hide();
            ui->cbDashboardDevice->hide();
            ui->sbDashboardDevicePosition->hide();
            ui->lblDashboardDevices->hide();
            ui->lblDashboardDevicePositions->hide();
            ui->twDashboardLayout->setEnabled(false);
        }
    }

    organisationsWorker->SendRequest();
    // CheckEditInformationReady compares this count with the replies before it fetches the
    // details.
    requestsSent += 1;
}

AlterDashboardWindow::~AlterDashboardWindow() = default;

void AlterDashboardWindow::setUpLayoutTree(QTreeWidget* tree)
{
    tree->setHeaderLabels({QStringLiteral("Devices In Group:"), QStringLiteral("Device Position:"),
                           QStringLiteral("DeviceID")});
    tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    // The hidden id column is still read by AddDevice's duplicate check and by the submit.
    tree->setColumnHidden(2, true);
    // Two short columns in a narrow box: the tree keeps room for both titles beside a scroll bar.
    QHeaderView* header = tree->header();
    new RefitOnPolish({header}, [tree, header] {
        // Width is both frame edges, plus a scroll bar, plus each visible column's hint: frame 1,
        // bar 16 and hints 120 and 110 give 2 + 16 + 230 = 248.
        int width =
            2 * tree->frameWidth() + tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
        for (int column = 0; column < header->count(); ++column) {
            if (!header->isSectionHidden(column))
                width += header->sectionSizeHint(column);
        }
        if (tree->minimumWidth() != width)
            tree->setMinimumWidth(width);
    });
}

void AlterDashboardWindow::lineUpLabels(Ui::AlterDashboardGroupWindow& form)
{
    // Each pair of labels keeps one width, so the fields beside them line up.
    keepLabelsEqual(form.lblKelvaronStringRating, form.lblKelvaronPanelDirection);
    keepLabelsEqual(form.lblDashboardDevices, form.lblDashboardDevicePositions);
}

void AlterDashboardWindow::appendLayoutItem(QTreeWidget* tree, const QString& name, int position,
                                            const QString& deviceID)
{
    // Column 1 holds the position as text, and the hidden column 2 holds the device id.
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{name, QString::number(position), deviceID}));
}

void AlterDashboardWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}

void AlterDashboardWindow::SitesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // Only a successful reply is counted, so after a failed site list the details are never
    // requested.
    replaceComboModel(ui->cbDashboardSites, sitesModel, tableToModel(data), this);
    repliesReceived += 1;
    CheckEditInformationReady();
}

void AlterDashboardWindow::CheckEditInformationReady()
{
    // A create never fetches details; an edit fetches them only when every request sent has been
    // answered.
    if (repliesReceived != requestsSent || !isEdit)
        return;
    GetDashboardGroupDetailObject request;
    request.setDashboardGroupID(dashboardGroupID);
    detailWorker->SetRequestData(request.toJson());
    detailWorker->SendRequest();
}

// Only sets the request data; each caller sends both requests itself.
void AlterDashboardWindow::requestSiteLists(int siteID)
{
    // A reply still out belongs to the site chosen before: it fills nothing.
    devicesWorker->transport()->dropPending();
    usersWorker->transport()->dropPending();
    GetUsersInOrganisationObject users;
    users.setOrganisationID(siteID);
    usersWorker->SetRequestData(users.toJson());
    GetDevicesInOrganisationObject devices;
    devices.setOrganisationID(siteID);
    devicesWorker->SetRequestData(devices.toJson());
}

void AlterDashboardWindow::SiteActivated(int index)
{
    // An index outside the model, or a site id of 0 or less, sends nothing.
    if (index < 0 || index >= sitesModel->rowCount())
        return;
    const int siteID = sitesModel->index(index, 0).data().toString().toInt();
    if (siteID <= 0)
        return;
    requestSiteLists(siteID);
    devicesWorker->SendRequest();
    usersWorker->SendRequest();
    ui->cbDashboardDevice->setEnabled(true);
}

void AlterDashboardWindow::DevicesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // The fresh model leaves the combo without a choice; Add may stay enabled, but AddDevice
    // refuses without a chosen row.
    replaceComboModel(ui->cbDashboardDevice, devicesModel, tableToModel(data), this);
}

void AlterDashboardWindow::UsersReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    usersModel = tableToModel(data);
    Outcomes::replaceModel(ui->tbDashboardUsers, usersModel);
    ui->tbDashboardUsers->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Hidden column 0 holds the user id, which is matched against the members here and sent on
    // submit.
    ui->tbDashboardUsers->setColumnHidden(0, true);
    // In an edit the users are requested only after the details have set memberUsers, so the
    // members are known when this reply comes.
    if (!isEdit || memberUsers.isEmpty())
        return;
    QSet<QString> members;
    for (const stDASH_USER& user : std::as_const(memberUsers))
        members.insert(user.UserID);
    QItemSelectionModel* selection = ui->tbDashboardUsers->selectionModel();
    // Each row whose id is a member is selected whole; member ids missing from the list are passed
    // over.
    for (int row = 0; row < usersModel->rowCount(); ++row) {
        if (members.contains(usersModel->index(row, 0).data().toString()))
            selection->select(usersModel->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void AlterDashboardWindow::ShowDashboardGroupDetails(bool Status, stDASH_OBJECT group, QString msg)
{
    if (!Status) {
        Outcomes::showFailure(msg);
        return;
    }
    // Only the site's name is shown here; organisationID keeps its id for the requests and the
    // submit.
    ui->cbDashboardSites->setCurrentText(group.Organisation);
    ui->edtDashboardName->setText(group.GroupName);
    organisationID = group.OrganisationID;
    memberUsers = group.UsersInDashboardGroup;
    // Devices go into the tree in the order received, with the positions as sent.
    for (const stDASH_DEVICE& device : std::as_const(group.DevicesInDashboardGroup))
        appendLayoutItem(ui->twDashboardLayout, device.Name, device.DevicePosition, device.DeviceID);
    // Without a valid site id, the users and devices are not requested.
    if (organisationID <= 0)
        return;
    requestSiteLists(organisationID);
    usersWorker->SendRequest();
    devicesWorker->SendRequest();
}

void AlterDashboardWindow::DeviceChosen(int)
{
    ui->btnDashboardAddDevice->setEnabled(true);
}

void AlterDashboardWindow::LayoutItemClicked(QTreeWidgetItem* item, int column)
{
    // A click on the name or position picks the item that Remove takes.
    if (column == 0 || column == 1) {
        selectedLayoutItem = item;
        ui->btnDashboardRemoveDevice->setEnabled(true);
    } else {
        ui->btnDashboardRemoveDevice->setEnabled(false);
    }
}

void AlterDashboardWindow::AddDevice()
{
    const int row = chosenRow(ui->cbDashboardDevice);
    // A row outside the model counts as no choice, so an empty or stale combo adds nothing.
    if (row < 0 || row >= devicesModel->rowCount()) {
        Dialogs::information(QStringLiteral("Please select a device."));
        return;
    }
    const QString name = ui->cbDashboardDevice->itemText(row);
    const int position = ui->sbDashboardDevicePosition->text().toInt();
    const QString deviceID = devicesModel->index(row, 0).data().toString();

    QTreeWidget* tree = ui->twDashboardLayout;
    // Devices are told apart by their ids: two devices may share a name.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(2) == deviceID) {
            Dialogs::information(QStringLiteral("The device is allready assigned to this group."));
            return;
        }
    }

    auto* item = new QTreeWidgetItem(QStringList{name, QString::number(position), deviceID});
    // A new device goes before the item that already has its position, and that item and every
    // later one move up one. With positions 1, 2, 3, adding at 2 gives 1, 2 (new), 3, 4. With no
    // item at that position it is appended: adding 5 to 1, 2 gives 1, 2, 5.
    int insertAt = -1;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(1) == QString::number(position)) {
            insertAt = i;
            break;
        }
    }
    if (insertAt < 0) {
        tree->addTopLevelItem(item);
    } else {
        for (int i = insertAt; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* later = tree->topLevelItem(i);
            later->setText(1, QString::number(positionOf(later) + 1));
        }
        tree->insertTopLevelItem(insertAt, item);
    }

    // The spin box moves on by one, so the next add goes after this device.
    ui->sbDashboardDevicePosition->setValue(ui->sbDashboardDevicePosition->value() + 1);
    showNoChoice(ui->cbDashboardDevice);
}

void AlterDashboardWindow::RemoveDevice()
{
    QTreeWidget* tree = ui->twDashboardLayout;
    // indexOfTopLevelItem gives -1 when the item is no longer in the tree, and then nothing is
    // removed.
    const int index = selectedLayoutItem ? tree->indexOfTopLevelItem(selectedLayoutItem) : -1;
    if (index >= 0) {
        delete tree->takeTopLevelItem(index);
        // Items after the removed one move down a position: removing 2 from 1, 2, 3, 4 gives 1, 2,
        // 3.
        for (int i = index; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* later = tree->topLevelItem(i);
            later->setText(1, QString::number(positionOf(later) - 1));
        }
    }
    selectedLayoutItem = nullptr;
    ui->btnDashboardRemoveDevice->setEnabled(false);
}

void AlterDashboardWindow::SubmitDashboardGroup()
{
    // One save at a time: while a create or edit is out, Action sends nothing.
    if (viewOnly || alterWorker->transport()->pendingCount() > 0)
        return;
    const QString name = ui->edtDashboardName->text();
    if (name.isEmpty()) {
        Dialogs::information(QStringLiteral("Please add a group name."));
        return;
    }
    QItemSelectionModel* selection = ui->tbDashboardUsers->selectionModel();
    const QModelIndexList users = selection ? selection->selectedRows(0) : QModelIndexList();
    if (users.isEmpty()) {
        Dialogs::information(QStringLiteral("Please select users to be in this group."));
        return;
    }
    QTreeWidget* tree = ui->twDashboardLayout;
    if (tree->topLevelItemCount() == 0) {
        Dialogs::information(QStringLiteral("Please add devices to the group."));
        return;
    }

    stDASH_OBJECT group;
    // An edit keeps the group's id and the site from its details; a create takes the id in column
    // 0 of the chosen site row.
    if (isEdit) {
        group.DashboardGroupID = dashboardGroupID;
        group.OrganisationID = organisationID;
    } else {
        const int row = ui->cbDashboardSites->currentIndex();
        group.OrganisationID = row >= 0 ? sitesModel->index(row, 0).data().toString().toInt() : 0;
    }
    // A create with no site chosen, or an edit whose details had no site, is refused here.
    if (group.OrganisationID <= 0) {
        Dialogs::information(QStringLiteral("Please select a site."));
        return;
    }

    // A create sends this fixed reason; an edit asks for one.
    QString reason = QStringLiteral("New Dashboard Grouping");
    if (isEdit) {
        QPointer<AlterDashboardWindow> self(this);
        const std::optional<QString> answer =
            Dialogs::askReason(QStringLiteral("Are you sure you want to ") + QStringLiteral(" update the ") +
                               name + QStringLiteral(" dashboard group?\r\nReason:"));
        // A cancelled question, or a page destroyed while it was open, sends nothing; an empty
        // answer is sent as the reason.
        if (!self || !answer)
            return;
        reason = *answer;
    }

    group.GroupName = name.trimmed();
    // Each selected user goes by its id from column 0, with the other two fields left empty.
    for (const QModelIndex& user : users)
        group.UsersInDashboardGroup.append({user.data().toString(), QString(), QString()});
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree->topLevelItem(i);
        // Devices go in tree order, each with its hidden id and its position.
        group.DevicesInDashboardGroup.append({item->text(2), positionOf(item), QString()});
    }

    // The request object lives only until its JSON has been handed to the worker.
    auto* request = new AlterDashboardGroupObject(this, isEdit);
    request->setUserEmail(userEmail);
    request->setDashboardGroup(group);
    request->setReason(reason);
    alterWorker->SetRequestData(request->toJson());
    alterWorker->SendRequest();
    delete request;
}

void AlterDashboardWindow::AlterFinished(bool Status, QString message)
{
    // Success goes to Outcomes together with the ActionComplete signal; a failure shows the
    // message and the page stays open.
    if (Status)
        Outcomes::completeWithSuccess(this, &AlterDashboardWindow::ActionComplete, message);
    else
        Outcomes::showFailure(message);
}
