#pragma once

#include "Frontend/notifications/NotificationTypeSlots.h"
#include "api/TableData.h"
#include "api/objects/notifications/stNOTIF_OBJECT.h"

#include <QString>
#include <QWidget>

#include <memory>

class GetNotificationDetailWorker;
class GetNotificationTypesWorker;
class QTreeWidget;

namespace Ui {
class ViewNotificationDetailsWindow;
} // namespace Ui

// One band, read-only: its details, type, trigger zones and severities with their users. The types
// come first; the band's details are asked for once they are known.
class ViewNotificationDetailsWindow : public QWidget
{
    Q_OBJECT
public:
    // The e-mail and the token are taken as by the other band pages; neither request sends them.
    ViewNotificationDetailsWindow(QWidget* parent, QString userEmail, int notificationBandID, QString jwt);
    ~ViewNotificationDetailsWindow() override;

    // Read-only preparation of a form: details disabled, both trees with their headers and wide enough
    // for their items, the details beside the trees where the width allows.
    static void prepareReadOnly(Ui::ViewNotificationDetailsWindow& form);
    // Fills a form from a band record.
    static void fillForm(Ui::ViewNotificationDetailsWindow& form, const NotificationTypeSlots& types,
                         const stNOTIF_OBJECT& record);
    static void prepareTriggerTree(QTreeWidget* tree);
    static void prepareSeverityTree(QTreeWidget* tree);

private:
    void TypesReady(bool status, TableData data);
    void ShowNotificationDetails(bool status, stNOTIF_OBJECT record, QString message);
    void showWorkerError(QString error);

    std::unique_ptr<Ui::ViewNotificationDetailsWindow> ui;
    GetNotificationDetailWorker* detailWorker = nullptr;
    GetNotificationTypesWorker* typesWorker = nullptr;
    int notificationBandID = 0;
    NotificationTypeSlots types;
};
