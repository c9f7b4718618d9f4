#pragma once

#include "api/TableData.h"
#include "api/objects/kelvaron/stKELVARON_METADATA_OBJECT.h"

#include <QList>
#include <QModelIndexList>
#include <QString>
#include <QWidget>

#include <memory>

class DeleteKelvaronWorker;
class EnableDisableKelvaronWorker;
class QAbstractItemModel;

namespace Ui {
class AlterKelvaronWindow;
class DeleteWindow;
} // namespace Ui

// The review page of the Kelvaron devices selected in the list: one read-only panel of details per
// device; the Action button deletes them one request at a time (mode 1) or enables and disables them
// in one request (mode 0).
class RevisedKelvaronWindow : public QWidget
{
    Q_OBJECT
public:
    RevisedKelvaronWindow(QWidget* parent, QString userEmail, QModelIndexList selectedRows, int mode,
                          QAbstractItemModel* listModel);
    ~RevisedKelvaronWindow() override;

    // Asks for the reason, then deletes the devices not yet deleted, or enables/disables them all.
    void ConfirmAction();

    // Fills the details box of a panel; the lookups' names are shown as the combos' texts.
    static void FillKelvaronPanel(Ui::AlterKelvaronWindow& form, const stKELVARON_METADATA_OBJECT& record);

signals:
    void ActionComplete();

private:
    struct Device {
        QString deviceUID;
        QString friendlyName;
        bool deleted = false;
    };

    void BuildPanels();
    QWidget* BuildKelvaronPanel(int index);
    // Asks for the details of the next panel still empty; one request at a time, in selection order.
    void loadNextPanel();
    void DeleteNextKelvaron();
    void ShowDeleteResult(bool status, QString message);
    void ShowEnableDisableResult(bool status, TableData table);
    void showWorkerError(QString error);
    int remainingDevices() const;

    std::unique_ptr<Ui::DeleteWindow> ui;
    DeleteKelvaronWorker* deleteWorker = nullptr;
    EnableDisableKelvaronWorker* enableDisableWorker = nullptr;
    QString userEmail;
    bool isDelete;
    QString reason;
    QList<Device> selectedDevices;
    QList<std::shared_ptr<Ui::AlterKelvaronWindow>> panelForms;
    int nextPanel = 0;
    // Indexes into selectedDevices still to delete in this run, first first, and the one in flight.
    QList<int> deleteQueue;
    int currentDelete = -1;
    QString currentLabel;
    bool enableDisablePending = false;
};
