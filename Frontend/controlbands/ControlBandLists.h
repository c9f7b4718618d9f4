#pragma once

#include "api/TableData.h"

class QComboBox;
class QObject;
class QStandardItemModel;

// The lookup lists of the band page and its editors: column 0 of a row holds the id, column 1 is shown.
namespace ControlBandLists {

// Replaces a combo box's list: the previous model goes, the new one shows column 1 without a choice.
void replaceComboModel(QComboBox* box, QStandardItemModel*& model, const TableData& data, QObject* owner);

// The first row whose column 0 holds the id (read as an integer); -1 when none does.
int rowOfId(const QStandardItemModel* model, int id);

// The id of a row; 0 outside the list.
int idAt(const QStandardItemModel* model, int row);

} // namespace ControlBandLists
