#pragma once

#include "api/TableData.h"

#include <QString>

class ManagementAPIWorker;
class QAbstractItemModel;
class QComboBox;
class QObject;
class QStandardItemModel;

// The lookup lists of the report page and its editors: column 0 of a row holds the id, column 1 is shown.
namespace ReportLists {

// Sends a worker's request so that only its reply fills the page: a reply to an earlier choice still out is
// forgotten.
void sendLatest(ManagementAPIWorker* worker);

QString cell(const QAbstractItemModel* model, int row, int column);

inline int number(const QString& text)
{
    return text.toInt();
}

// Puts a new list (owned by `owner`) in a combo box without a current row; the previous list goes.
void showModel(QComboBox* box, QStandardItemModel*& model, const TableData& data, QObject* owner);
// The same with an empty list.
void emptyModel(QComboBox* box, QStandardItemModel*& model, QObject* owner);

} // namespace ReportLists
