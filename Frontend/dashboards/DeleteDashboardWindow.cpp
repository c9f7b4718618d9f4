/*
 * Builds the page that deletes dashboard groups. The constructor copies the selected list rows
 * into a ReviewRunner and adds one read-only panel per copied row. It then gives the runner three
 * callbacks: one words an outcome, one builds a record's delete request, and one fetches a
 * record's details and fills its panel. Each panel reuses the editor's form with its editing
 * controls hidden or disabled, and is reached later through panelForms by the same index.
 * ConfirmAction asks the runner for one reason that covers every pending group.
 */
#include "Frontend/dashboards/DeleteDashboardWindow.h"

#include "ui_AlterDashboardGroupWindow.h"

#include "Frontend/dashboards/AlterDashboardWindow.h"
#include "api/objects/dashboards/DeleteDashboardGroupObject.h"
#include "api/objects/dashboards/GetDashboardGroupDetailObject.h"
#include "api/workers/dashboards/DeleteDashboardGroupWorker.h"
#include "api/workers/dashboards/GetDashboardGroupDetailWorker.h"
#include "common/Dialogs.h"
#include "common/PageLayout.h"
#include "common/ReviewRunner.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QStandardItemModel>

#include <utility>

DeleteDashboardWindow::DeleteDashboardWindow(QWidget* parent, QString userEmail, QModelIndexList selectedRows,
                                             QAbstractItemModel* model)
    : ReviewPage(parent)
    , userEmail(std::move(userEmail))
    , runner(new ReviewRunner(this, ReviewRunner::copyRows(model, selectedRows)))
{
    connect(runner, &ReviewRunner::completed, this, &ReviewPage::ActionComplete);
    scrollArea()->setWidgetResizable(true);
    // Panels are added in the runner's record order, so panel i and panelForms[i] belong to record
    // i; the detail callback relies on this when it calls panelForms.at(index).
    for (int index = 0; index < runner->count(); ++index)
        addPanel(BuildDashboardGroupPanel(index));
    showPanels();

    runner->setOutcomeText([](const ReviewRecord& record, const QString& message) {
        // For example, a record named North with the message Deleted is reported as "North:
        // Deleted".
        return record.name + QStringLiteral(": ") + message;
    });
    runner->sendEach(
        [this](const ReviewRecord& record, const QString& reason) {
            // Each record gets a fresh worker. Its request carries the record's number as the
            // group id and the single reason typed for the whole batch, and Pace::OneAtATime makes
            // the runner send these one by one.
            auto* worker = new DeleteDashboardGroupWorker;
            DeleteDashboardGroupObject request;
            request.setUserEmail(this->userEmail);
            request.setDashboardGroupID(record.number());
            request.setReason(reason);
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &DeleteDashboardGroupWorker::DashboardGroupDeleted, ReviewRunner::Pace::OneAtATime);
    runner->loadDetails(
        [](const ReviewRecord& record) {
            auto* worker = new GetDashboardGroupDetailWorker;
            GetDashboardGroupDetailObject request;
            request.setDashboardGroupID(record.number());
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &GetDashboardGroupDetailWorker::DashboardGroupDetailsReady,
        [this](int index, bool status, const stDASH_OBJECT& group, const QString& message) {
            // A failed detail fetch leaves that panel empty and only shows the message.
            if (status)
                FillDashboardGroupPanel(*panelForms.at(std::size_t(index)), group);
            else
                Dialogs::warning(message);
        });
}

DeleteDashboardWindow::~DeleteDashboardWindow() = default;

QWidget* DeleteDashboardWindow::BuildDashboardGroupPanel(int)
{
    auto* panel = new QWidget;
    auto form = std::make_unique<Ui::AlterDashboardGroupWindow>();
    form->setupUi(panel);
    AlterDashboardWindow::setUpLayoutTree(form->twDashboardLayout);
    AlterDashboardWindow::lineUpLabels(*form);
    // With more than one group, each users table is held to 200 pixels high, so the panels stacked
    // in the scroll area stay short.
    if (runner->count() > 1)
        form->tbDashboardUsers->setFixedHeight(200);
    form->edtDashboardName->setEnabled(false);
    form->cbDashboardSites->setEnabled(false);
    form->tbDashboardUsers->setEnabled(false);
    // The device picker, position box, add and remove buttons and their labels serve only editing,
    // so they are hidden rather than disabled.
    for (QWidget* placing : std::initializer_list<QWidget*>{
             form->btnDashboardAddDevice, form->btnDashboardRemoveDevice, form->cbDashboardDevice,
             form->sbDashboardDevicePosition, form->lblDashboardDevices, form->lblDashboardDevicePositions})
        placing->hide();
    form->twDashboardLayout->setEnabled(false);
    PageLayout::fitPage(panel);
    // The form object is kept beside its panel so that FillDashboardGroupPanel can reach the
    // panel's widgets when the detail reply arrives.
    panelForms.push_back(std::move(form));
    return panel;
}

void DeleteDashboardWindow::FillDashboardGroupPanel(Ui::AlterDashboardGroupWindow& form,
                                                    const stDASH_OBJECT& group)
{
    form.cbDashboardSites->setCurrentText(group.Organisation);
    form.edtDashboardName->setText(group.GroupName);
    for (const stDASH_DEVICE& device : group.DevicesInDashboardGroup)
        AlterDashboardWindow::appendLayoutItem(form.twDashboardLayout, device.Name, device.DevicePosition,
                                               device.DeviceID);
    // The model is parented to the users table, so it goes away with the panel. Column 0 holds the
    // user id and is hidden below; only the names show.
    auto* users = new QStandardItemModel(form.tbDashboardUsers);
    users->setHorizontalHeaderLabels(
        {QStringLiteral("UserID"), QStringLiteral("Firstname"), QStringLiteral("Lastname")});
    for (const stDASH_USER& user : group.UsersInDashboardGroup)
        users->appendRow({new QStandardItem(user.UserID), new QStandardItem(user.Firstname),
                          new QStandardItem(user.Lastname)});
    form.tbDashboardUsers->setModel(users);
    form.tbDashboardUsers->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    form.tbDashboardUsers->setColumnHidden(0, true);
    form.tbDashboardUsers->adjustSize();
}

void DeleteDashboardWindow::ConfirmAction()
{
    for (int index = 0; index < runner->count(); ++index) {
        // While any delete is still awaiting its reply, a press does nothing.
        if (runner->state(index) == ReviewRunner::State::InFlight)
            return;
    }
    const int pending = runner->pendingCount();
    // When no group is left pending there is nothing to confirm. Otherwise the count goes into the
    // question: with 3 groups, one already deleted, it asks to delete 2 dashboard group(s).
    if (pending == 0)
        return;
    runner->confirmAll(QStringLiteral("Are you sure you want to delete ") + QString::number(pending) +
                       QStringLiteral(" dashboard group(s)?\r\nReason:"));
}
