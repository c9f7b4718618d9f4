/*
 * Helpers the report editors share for sending list requests and for swapping the models behind
 * their combo boxes.
 */
#include "Frontend/services/ReportLists.h"

#include "api/HttpWorker.h"
#include "api/ManagementAPIWorker.h"
#include "common/TableHelpers.h"

#include <QComboBox>
#include <QStandardItemModel>

namespace ReportLists {

void sendLatest(ManagementAPIWorker* worker)
{
    // The transport's dropPending is called before the new request is sent.
    worker->transport()->dropPending();
    worker->SendRequest();
}

QString cell(const QAbstractItemModel* model, int row, int column)
{
    // A null model or a row outside it gives an empty string.
    return model ? model->index(row, column).data().toString() : QString();
}

void showModel(QComboBox* box, QStandardItemModel*& model, const TableData& data, QObject* owner)
{
    QStandardItemModel* previous = model;
    model = tableToModel(data);
    model->setParent(owner);
    box->setModel(model);
    box->setModelColumn(1);
    box->setCurrentIndex(-1);
    // The previous model is deleted only after the box holds the new one.
    delete previous;
}

void emptyModel(QComboBox* box, QStandardItemModel*& model, QObject* owner)
{
    QStandardItemModel* previous = model;
    model = new QStandardItemModel(owner);
    box->setModel(model);
    box->setModelColumn(1);
    box->setCurrentIndex(-1);
    delete previous;
}

} // namespace ReportLists
