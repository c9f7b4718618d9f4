/*
 * Registers the notification band record with Qt's meta-type system.
 */
#include "api/objects/notifications/stNOTIF_OBJECT.h"

void registerNotificationMetaType()
{
    // The static initialiser makes only the first call register.
    static const bool registered = [] {
        qRegisterMetaType<stNOTIF_OBJECT>("stNOTIF_OBJECT");
        return true;
    }();
    Q_UNUSED(registered);
}
