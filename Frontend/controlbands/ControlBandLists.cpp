/*
 * Swaps and searches the id-and-name models behind the page's combo boxes.
 */
#include "Frontend/controlbands/ControlBandLists.h"

#include "common/ComboChoice.h"
#include "common/TableHelpers.h"

#include <QComboBox>
#include <QStandardItemModel>

namespace ControlBandLists {

void replaceComboModel(QComboBox* box, QStandardItemModel*& model, const TableData& data, QObject* owner)
{
    // The new model is parented to owner and installed before the old one is deleted, so the box
    // never holds a deleted model.
    QStandardItemModel* fresh = tableToModel(data);
    fresh->setParent(owner);
    box->setModel(fresh);
    box->setModelColumn(1);
    delete model;
    model = fresh;
    showNoChoice(box);
}

int rowOfId(const QStandardItemModel* model, int id)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        bool ok = false;
        // ok must hold as well, so a non-numeric cell, which reads as 0, never matches id 0.
        if (model->index(row, 0).data().toString().toInt(&ok) == id && ok)
            return row;
    }
    return -1;
}

int idAt(const QStandardItemModel* model, int row)
{
    if (!model || row < 0 || row >= model->rowCount())
        return 0;
    return model->index(row, 0).data().toString().toInt();
}

} // namespace ControlBandLists
