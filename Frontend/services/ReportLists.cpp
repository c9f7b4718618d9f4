#include "Frontend/services/ReportLists.h"

#include "api/HttpWorker.h"
#include "api/ManagementAPIWorker.h"
#include "common/TableHelpers.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStandardItemModel>

namespace ReportLists {

void sendLatest(ManagementAPIWorker* worker)
{
    worker->transport()->dropPending();
    worker->SendRequest();
}

QString cell(const QAbstractItemModel* model, int row, int column)
{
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

void hideAndStretch(QHeaderView* header, std::initializer_list<int> hidden)
{
    // A section hidden while the header stretches keeps its width there, and every shown section after
    // it would start that far to the right: sections are hidden while the header is interactive.
    header->setSectionResizeMode(QHeaderView::Interactive);
    for (int section : hidden)
        header->hideSection(section);
    header->setSectionResizeMode(QHeaderView::Stretch);
}

} // namespace ReportLists
