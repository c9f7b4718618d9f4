#pragma once

#include "api/TableData.h"

#include <QList>
#include <QModelIndexList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class BulkDeviceWorker;
class LazyDevicePanel;
class GetOrganisationsWorker;
class QAbstractItemModel;
class QStandardItemModel;
class ReviewRunner;

namespace Ui {
class BulkSitesDeviceWindow;
}

// Moves several devices to one site in one request; each device is shown read-only.
class BulkSiteDevicesWindow : public QWidget
{
    Q_OBJECT
public:
    // The UIDs of the rows (column 0) are copied here, in the order given; the model is not read again.
    BulkSiteDevicesWindow(QWidget* parent, QString userEmail, QModelIndexList rows, QAbstractItemModel* model,
                          QString jwt);
    ~BulkSiteDevicesWindow() override;

    // Run by the list window's Action button.
    void SubmitBulkSites();

    const QStringList& devices() const { return deviceIDs; }
    ReviewRunner* reviewRunner() const { return runner; }

signals:
    void ActionComplete();

private:
    void FillSitesCombo(bool status, TableData data);
    void ShowBulkResult(bool Status, QString message);
    // The site row that the box's text names; -1 when the text names none.
    int chosenSiteRow() const;

    std::unique_ptr<Ui::BulkSitesDeviceWindow> ui;
    GetOrganisationsWorker* organisationsWorker = nullptr;
    BulkDeviceWorker* bulkWorker = nullptr;
    QString userEmail;
    QStringList deviceIDs;
    int organisationID = 0;
    QString organisation;
    QStandardItemModel* sitesModel = nullptr;
    ReviewRunner* runner = nullptr;
    QList<LazyDevicePanel*> panels;
};
