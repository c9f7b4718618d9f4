#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

// Rows of text: row 0 the column titles, each later row one record with its id in column 0.
// A failed list is one row with one cell, the server's message. Receivers only read it.
using TableData = std::shared_ptr<QList<QList<QString>>>;

Q_DECLARE_METATYPE(TableData)

inline TableData makeTable()
{
    return std::make_shared<QList<QList<QString>>>();
}

// Registers the shared result types under the names that queued connections and tests look up.
void registerApiMetaTypes();
