#pragma once

#include "common/ReviewPage.h"

#include <QList>
#include <QModelIndexList>
#include <QString>

class QAbstractItemModel;
class ReviewRunner;
class LazyUserPanel;

// Deletes the selected users, one reason each. A user who is the only member of a band or the only
// recipient of a report can be deleted together with that band or report.
class DeleteUsersWindow : public ReviewPage
{
    Q_OBJECT
public:
    DeleteUsersWindow(QWidget* parent, QString userEmail, QModelIndexList rows, QAbstractItemModel* listModel,
                      QString jwt = QString());
    ~DeleteUsersWindow() override;

    // Run by the list window's Action button.
    void ConfirmAction();

    ReviewRunner* reviewRunner() const { return runner; }

private:
    QString userEmail;
    ReviewRunner* runner = nullptr;
    QList<LazyUserPanel*> panels;
};
