/*
 * Shows one band read-only through a chain of two requests. The constructor prepares the form and
 * asks for the type list; TypesReady turns that list into slots, captions the type boxes, and only
 * then asks for the band's details. ShowNotificationDetails then fills the form using those slots.
 * prepareReadOnly and fillForm are static and work on any form of this kind, but the slots must be
 * filled first or no type box is checked. Errors from either worker go to the same error display.
 */
#include "Frontend/notifications/ViewNotificationDetailsWindow.h"

#include "ui_ViewNotificationDetailsWindow.h"

#include "Frontend/notifications/NotificationLayout.h"
#include "api/objects/notifications/GetNotificationDetailObject.h"
#include "api/workers/notifications/GetNotificationDetailWorker.h"
#include "api/workers/notifications/GetNotificationTypesWorker.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"

#include <QHeaderView>
#include <QLocale>
#include <QTreeWidget>

#include <initializer_list>

namespace {

// Clearing first lets a tree be prepared again without keeping old rows. Only the first two
// columns stay visible; the later ones hold ids and raw values that are kept on each item but not
// shown. Stretch shares the header width among the columns that are shown.
void prepareTree(QTreeWidget* tree, const QStringList& labels)
{
    tree->clear();
    tree->setHeaderLabels(labels);
    tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    for (int column = 2; column < labels.size(); ++column)
        tree->setColumnHidden(column, true);
}

// Six significant digits for the range that is shown: 12.3456789 reads 12.3457, and 1234567 reads
// 1.23457e+06.
QString bound(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

ViewNotificationDetailsWindow::ViewNotificationDetailsWindow(QWidget* parent, QString userEmail,
                                                             int notificationBandID, QString jwt)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ViewNotificationDetailsWindow>())
    , notificationBandID(notificationBandID)
{
    Q_UNUSED(userEmail);
    Q_UNUSED(jwt);
    ui->setupUi(this);
    detailWorker = new GetNotificationDetailWorker(this);
    connect(detailWorker, &GetNotificationDetailWorker::NotificationDetailsReady, this,
            &ViewNotificationDetailsWindow::ShowNotificationDetails);
    connect(detailWorker, &ManagementAPIWorker::WorkerError, this,
            &ViewNotificationDetailsWindow::showWorkerError);
    typesWorker = new GetNotificationTypesWorker(this);
    connect(typesWorker, &GetNotificationTypesWorker::AllNotificationTypesReady, this,
            &ViewNotificationDetailsWindow::TypesReady);
    connect(typesWorker, &ManagementAPIWorker::WorkerError, this,
            &ViewNotificationDetailsWindow::showWorkerError);
    // The form is prepared before the first request is sent, so it is ready whenever a reply is
    // handled.
    prepareReadOnly(*ui);
    typesWorker->SendRequest();
}

ViewNotificationDetailsWindow::~ViewNotificationDetailsWindow() = default;

void ViewNotificationDetailsWindow::prepareTriggerTree(QTreeWidget* tree)
{
    prepareTree(tree, {QStringLiteral("Parameter:"), QStringLiteral("Trigger:"),
                       QStringLiteral("ParameterID"), QStringLiteral("TriggerBelow"),
                       QStringLiteral("TriggerAbove"), QStringLiteral("TriggerZoneID")});
}

void ViewNotificationDetailsWindow::prepareSeverityTree(QTreeWidget* tree)
{
    prepareTree(tree,
                {QStringLiteral("Name of Severity & Users:"), QStringLiteral("Count Before Next Severity:"),
                 QStringLiteral("Severity Level:"), QStringLiteral("Description:"), QStringLiteral("UserID"),
                 QStringLiteral("SeverityID")});
}

void ViewNotificationDetailsWindow::prepareReadOnly(Ui::ViewNotificationDetailsWindow& form)
{
    // Only these detail inputs are disabled; the two trees are not in the list and stay enabled.
    for (QWidget* input : std::initializer_list<QWidget*>{
             form.edtNotificationTitle, form.edtNotificationMessage, form.cbNotificationSite,
             form.sbNotificationHysteresis, form.sbNotificationIgnore, form.sbNotificationMax,
             form.chbNotificationType1, form.chbNotificationType2, form.chbNotificationType3})
        input->setEnabled(false);
    prepareTriggerTree(form.twNotificationTriggers);
    prepareSeverityTree(form.twNotificationSeverities);
    for (QTreeWidget* tree : {form.twNotificationTriggers, form.twNotificationSeverities})
        NotificationLayout::keepItemsWhole(tree);
    NotificationLayout::sideBySideWhereRoom(form.horizontalLayout);
}

void ViewNotificationDetailsWindow::TypesReady(bool status, TableData data)
{
    // On failure the details are never requested, so the form stays empty.
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // Kept in the member so that fillForm can check the band's type when the details arrive.
    types = NotificationTypeSlots::fromTable(data);
    types.label({ui->chbNotificationType1, ui->chbNotificationType2, ui->chbNotificationType3});
    GetNotificationDetailObject request;
    request.setNotificationBandID(notificationBandID);
    // The band id given to the constructor selects the record to fetch.
    detailWorker->SetRequestData(request.toJson());
    detailWorker->SendRequest();
}

void ViewNotificationDetailsWindow::ShowNotificationDetails(bool status, stNOTIF_OBJECT record,
                                                            QString message)
{
    if (!status) {
        Dialogs::critical(message);
        return;
    }
    fillForm(*ui, types, record);
}

void ViewNotificationDetailsWindow::fillForm(Ui::ViewNotificationDetailsWindow& form,
                                             const NotificationTypeSlots& types, const stNOTIF_OBJECT& record)
{
    form.edtNotificationTitle->setText(record.Title);
    form.edtNotificationMessage->setText(record.Message);
    form.sbNotificationHysteresis->setValue(record.Hysteresis);
    form.sbNotificationIgnore->setValue(record.Ignore);
    form.sbNotificationMax->setValue(record.MaxNotifications);
    // The site is shown as the combo's edit text, without choosing a row from any list.
    form.cbNotificationSite->setEditText(record.Organisation);
    types.check({form.chbNotificationType1, form.chbNotificationType2, form.chbNotificationType3},
                record.NotificationTypeID);

    // Each trigger zone is one flat row: device and parameter with the range in the visible
    // columns, and the ids and exact bounds in the hidden ones.
    for (const stNOTIF_TRIGGER_ZONE& zone : record.TriggerZones) {
        auto* item = new QTreeWidgetItem(form.twNotificationTriggers);
        item->setText(0, zone.DeviceName + QStringLiteral(" | ") + zone.Parameter);
        // TriggerAbove is written as the lower end: with above 10 and below 20, the row reads "10
        // <= x <= 20".
        item->setText(1, bound(zone.TriggerAbove) + QStringLiteral(" <= x <= ") + bound(zone.TriggerBelow));
        item->setText(2, QString::number(zone.ParameterID));
        // The hidden columns read back to the exact bounds.
        item->setText(3, QString::number(zone.TriggerBelow, 'g', QLocale::FloatingPointShortest));
        item->setText(4, QString::number(zone.TriggerAbove, 'g', QLocale::FloatingPointShortest));
        item->setText(5, QString::number(zone.TriggerZoneID));
    }
    // Each severity is a top-level row with its users as children. Column 3 marks which kind a row
    // is ("Severity" or "User"), column 4 holds a user's id and column 5 a severity's id; column 2
    // is left empty.
    for (const stNOTIF_SEVERITY& severity : record.Severities) {
        auto* item = new QTreeWidgetItem(form.twNotificationSeverities);
        item->setText(0, severity.Name);
        item->setText(1, QString::number(severity.CountBeforeNextSeverity));
        item->setText(3, QStringLiteral("Severity"));
        item->setText(5, QString::number(severity.SeverityID));
        for (const stNOTIF_USER& user : severity.UsersInSeverity) {
            auto* member = new QTreeWidgetItem(item);
            member->setText(0, user.Firstname + QStringLiteral(" ") + user.Lastname);
            member->setText(3, QStringLiteral("User"));
            member->setText(4, user.UserID);
        }
    }
    // Expanded so that every user shows under its severity without a click.
    form.twNotificationSeverities->expandAll();
}

void ViewNotificationDetailsWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}
