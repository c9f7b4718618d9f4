/*
 * Registers stDASH_OBJECT with Qt once; later calls find the static already set.
 */
#include "api/objects/dashboards/stDASH_OBJECT.h"

void registerDashboardMetaType()
{
    static const bool registered = [] {
        qRegisterMetaType<stDASH_OBJECT>("stDASH_OBJECT");
        return true;
    }();
    Q_UNUSED(registered);
}
