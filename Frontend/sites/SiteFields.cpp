/*
 * Helpers that put server values into site page widgets: combo text, a parent row found by its
 * column-0 id, ISO date-times as dates, and a freshly swapped parent model.
 */
#include "Frontend/sites/SiteFields.h"

#include "common/TableHelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QStandardItemModel>

namespace SiteFields {

void showText(QComboBox* box, const QString& text)
{
    const int row = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0) {
        box->setCurrentIndex(row);
        return;
    }
    // A fixed box cannot show text that none of its items hold, so it keeps its current item.
    if (!box->isEditable())
        return;
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

int parentRow(const QStandardItemModel* parents, int parentID)
{
    if (!parents)
        return -1;
    for (int row = 0; row < parents->rowCount(); ++row) {
        bool isNumber = false;
        // A cell that is not a whole number is skipped, so a blank id never matches a parentID of
        // 0.
        const int id = parents->index(row, 0).data(Qt::DisplayRole).toString().toInt(&isNumber);
        if (isNumber && id == parentID)
            return row;
    }
    return -1;
}

std::optional<QDate> serverDate(const QString& text)
{
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    return moment.date();
}

void showServerDate(QDateEdit* edit, const QString& text)
{
    if (const auto date = serverDate(text))
        edit->setDate(*date);
}

void showParents(QComboBox* box, QStandardItemModel*& current, const TableData& parents, QObject* owner)
{
    QStandardItemModel* replacement = tableToModel(parents);
    replacement->setParent(owner);
    // The box takes the new model before the old one is deleted, so it never points at a freed
    // model.
    box->setModel(replacement);
    delete current;
    current = replacement;
    box->setModelColumn(1);
    box->setCurrentIndex(-1);
    box->clearEditText();
}

} // namespace SiteFields
