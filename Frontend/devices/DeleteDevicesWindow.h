#pragma once

#include "common/ReviewPage.h"

#include <QList>
#include <QModelIndexList>
#include <QString>

class LazyDevicePanel;
class QAbstractItemModel;
class ReviewRunner;

// Deletes the selected devices, one reason each. A device that is the only device of a band, a data
// plot, a report attachment or a report can be deleted together with that item.
class DeleteDevicesWindow : public ReviewPage
{
    Q_OBJECT
public:
    // The UIDs (column 0) and serial numbers (column 1) of the rows are copied here; the model is not
    // read again.
    DeleteDevicesWindow(QWidget* parent, QString userEmail, QModelIndexList selectedRows,
                        QAbstractItemModel* model, QString jwt = QString());
    ~DeleteDevicesWindow() override;

    // Run by the list window's Action button: asks about every device neither deleted nor in flight.
    void ConfirmAction();

    ReviewRunner* reviewRunner() const { return runner; }

private:
    // The four follow-ups: the item is deleted with the device's own reason, then the device's delete
    // is sent again.
    template <typename Worker, typename Object, typename Setter>
    void askAboutItem(int index, int itemID, const QString& question, Setter setID,
                      void (Worker::*done)(bool, QString), const QString& failurePrefix);

    QString userEmail;
    ReviewRunner* runner = nullptr;
    QList<LazyDevicePanel*> panels;
};
