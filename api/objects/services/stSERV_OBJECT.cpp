/*
 * Registers the report record and the bot parameter kind with Qt's meta-type system; the static
 * initialiser runs the registration only on the first call.
 */
#include "api/objects/services/stSERV_OBJECT.h"

void registerServiceMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<stSERV_OBJECT>("stSERV_OBJECT");
        qRegisterMetaType<enSERV_BOT_PARAM_TYPES>("enSERV_BOT_PARAM_TYPES");
        return true;
    }();
    Q_UNUSED(registered);
}
