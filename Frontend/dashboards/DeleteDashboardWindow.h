#pragma once

#include "api/objects/dashboards/stDASH_OBJECT.h"
#include "common/ReviewPage.h"

#include <QModelIndexList>
#include <QString>

#include <memory>
#include <vector>

class QAbstractItemModel;
class ReviewRunner;

namespace Ui {
class AlterDashboardGroupWindow;
}

// The review page that deletes the dashboard groups selected in the list: one read-only panel per
// group, filled by its own detail request, then one reason for all of them and one delete at a time.
// The groups are copied from the list when the page opens; a confirmation sends only those not yet
// deleted, and the page completes once every group is.
class DeleteDashboardWindow : public ReviewPage
{
    Q_OBJECT
public:
    DeleteDashboardWindow(QWidget* parent, QString userEmail, QModelIndexList selectedRows,
                          QAbstractItemModel* model);
    ~DeleteDashboardWindow() override;

    // Run by the list window's Action button; does nothing while a delete awaits its reply.
    void ConfirmAction();

    ReviewRunner* reviewRunner() const { return runner; }

private:
    QWidget* BuildDashboardGroupPanel(int index);
    static void FillDashboardGroupPanel(Ui::AlterDashboardGroupWindow& form, const stDASH_OBJECT& group);

    QString userEmail;
    ReviewRunner* runner = nullptr;
    std::vector<std::unique_ptr<Ui::AlterDashboardGroupWindow>> panelForms;
};
