/*
 * Registers the parameter and device records with Qt once; later calls find the static already
 * set.
 */
#include "api/objects/devices/stDEVICE_OBJECT.h"

void registerDeviceMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<stPARAM_OBJECT>("stPARAM_OBJECT");
        qRegisterMetaType<stDEVICE_OBJECT>("stDEVICE_OBJECT");
        return true;
    }();
    Q_UNUSED(registered);
}
