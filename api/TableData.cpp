/*
 * Registers the shared result types under their extra lookup names.
 */
#include "api/TableData.h"

void registerApiMetaTypes()
{
    // The static initializer runs on the first call only, so later calls do nothing.
    static const bool registered = [] {
        qRegisterMetaType<TableData>("shared_ptr<QList<QList<QString>>>");
        qRegisterMetaType<TableData>("shared_ptr<QVector<QVector<QString>>>");
        qRegisterMetaType<QList<int>>("QVector");
        return true;
    }();
    Q_UNUSED(registered);
}
