#pragma once

#include "api/TableData.h"
#include "api/objects/controlbands/stCTRL_OBJECT.h"
#include "common/ModelFilter.h"

#include <QList>
#include <QObject>
#include <QString>

class GetNotificationsWorker;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class VisibleRowFitter;

// The notification trigger editor of the band page: every notification band of the platform with a
// search field and a site filter, and the band's linked notification bands, which are the band's
// notification triggers as they will be sent. The page keeps the named slots and forwards them here.
class ControlNotificationsEditor : public QObject
{
    Q_OBJECT
public:
    struct Widgets {
        QLineEdit* search;
        QToolButton* clearSearch;
        QComboBox* siteFilter;
        QTableView* all;
        QPushButton* add;
        QTableView* linked;
        QPushButton* remove;
    };

    ControlNotificationsEditor(const Widgets& widgets, const QString& jwt, QObject* parent);
    ~ControlNotificationsEditor() override;

    // Asks for every notification band; a list still out for an earlier request fills nothing.
    void requestNotifications();
    // The site list of the filter box; not owned.
    void setSites(QStandardItemModel* sites);
    // A fetched band's linked notification bands, in place of those listed.
    void showLinked(const QList<stCTRL_NOTIF_TRIGGER>& triggers);
    int linkedCount() const;
    QList<stCTRL_NOTIF_TRIGGER> notificationTriggers() const;

    // The operations behind the page's named slots.
    void edtControlNotifSearchReturnPressed();
    void btnControlNotifSearchClearClicked();
    void cbControlNotifOrganisationFilterActivated(const QString& text);
    void btnControlNotifAddClicked();
    void btnControlNotifRemoveClicked();

signals:
    void WorkerError(QString error);

private:
    void NotificationsReady(bool status, TableData data);
    void fitNotificationRows();

    Widgets ui;
    GetNotificationsWorker* notificationsWorker;
    QStandardItemModel* notificationsModel;
    QStandardItemModel* linkedNotificationsModel;
    // A plain member: the page's destructor takes it off its view.
    ModelFilter notificationsFilter;
    VisibleRowFitter* notificationRows;
    VisibleRowFitter* linkedRows;
};
