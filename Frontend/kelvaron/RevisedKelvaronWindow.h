#pragma once

#include "api/objects/kelvaron/stKELVARON_METADATA_OBJECT.h"
#include "common/ReviewPage.h"

#include <QList>
#include <QModelIndexList>
#include <QString>

#include <memory>

class QAbstractItemModel;
class ReviewRunner;

namespace Ui {
class AlterKelvaronWindow;
} // namespace Ui

// The review page of the Kelvaron devices selected in the list: one read-only panel of details per
// device, filled one detail request at a time; the Action button deletes the devices one request at a
// time (mode 1) or enables and disables them in one request (mode 0).
class RevisedKelvaronWindow : public ReviewPage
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

private:
    QWidget* BuildKelvaronPanel();

    QString userEmail;
    bool isDelete;
    ReviewRunner* runner = nullptr;
    QList<std::shared_ptr<Ui::AlterKelvaronWindow>> panelForms;
};
