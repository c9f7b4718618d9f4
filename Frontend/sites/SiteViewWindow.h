#pragma once

#include "api/TableData.h"
#include "api/objects/sites/stORG_OBJECT.h"

#include <QString>
#include <QWidget>

#include <memory>

class GetOrganisationDetailWorker;
class GetOrganisationsAndParentsWorker;
class GetParentsWorker;
class NotificationSetupReportWorker;
class QStandardItemModel;
class QTreeWidgetItem;

namespace Ui {
class SiteViewWindow;
}

// A read-only page of one site or parent: its details, its family in the entity tree (a click shows
// another member) and a button that asks for the shown entity's notification setup report.
class SiteViewWindow : public QWidget
{
    Q_OBJECT
public:
    SiteViewWindow(QWidget* parent, QString userEmail, int organisationID, QString jwt);
    ~SiteViewWindow() override;

    int currentOrganisationID() const { return organisationID; }

private:
    void ParentsReady(bool status, TableData data);
    void RequestOrganisationDetails();
    void ShowOrganisationDetails(bool status, stORG_OBJECT organisation, QString message);
    void EntitiesReady(bool status, TableData data);
    void EntityClicked(QTreeWidgetItem* item);
    void RequestNotificationSetupReport();
    void ReportRequestFinished(bool Status, QString message);
    void showWorkerError(QString error);

    void connectDetailWorker();
    void sendDetailRequest();
    bool detailPending = false;

    std::unique_ptr<Ui::SiteViewWindow> ui;
    QStandardItemModel* parentsModel = nullptr;
    GetParentsWorker* parentsWorker = nullptr;
    GetOrganisationDetailWorker* detailWorker = nullptr;
    GetOrganisationsAndParentsWorker* entitiesWorker = nullptr;
    NotificationSetupReportWorker* reportWorker = nullptr;
    int organisationID;
    QString userEmail;
};
