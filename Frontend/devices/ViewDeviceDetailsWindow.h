#pragma once

#include "api/TableData.h"
#include "api/objects/devices/stDEVICE_OBJECT.h"

#include <QModelIndex>
#include <QString>
#include <QWidget>

class GetDeviceDetailWorker;
class GetDeviceLatestPostWorker;
class GetParameterLatestPostsWorker;
class QStandardItemModel;

namespace Ui {
class ViewDeviceDetailsWindow;
}

// A read-only page of one device: its particulars and parameters above, below the latest post of each
// parameter or, after a click on a parameter, that parameter's recent posts. Refresh asks for the
// latest posts again; Export writes what the lower table shows.
class ViewDeviceDetailsWindow : public QWidget
{
    Q_OBJECT
public:
    ViewDeviceDetailsWindow(QWidget* parent, QString userEmail, QString deviceID, QString jwt);
    ~ViewDeviceDetailsWindow() override;

    void RefreshLatestPost();

private:
    void RequestLatestPost(QString deviceID);
    void RequestParameterPosts(QModelIndex index);
    void ShowDeviceDetails(bool status, stDEVICE_OBJECT device, QString message);
    void ShowLatestPosts(bool status, TableData data);
    void ExportLatestPosts();
    void showWorkerError(QString error);
    // Both post requests fill the lower table: a new one makes any reply still owed to either stale.
    void dropPendingPosts();

    Ui::ViewDeviceDetailsWindow* ui;
    QString deviceID;
    QString userEmail;
    GetDeviceDetailWorker* detailWorker;
    GetDeviceLatestPostWorker* latestPostWorker;
    GetParameterLatestPostsWorker* parameterPostsWorker;
    QStandardItemModel* latestPostModel;
    QStandardItemModel* parametersModel;
};
