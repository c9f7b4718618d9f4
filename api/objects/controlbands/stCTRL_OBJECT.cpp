/*
 * Holds the one registration routine for the control band records and their enumerations; it runs
 * its registrations once, however often it is called.
 */
#include "api/objects/controlbands/stCTRL_OBJECT.h"

void registerControlBandMetaTypes()
{
    // A function-local static set by a lambda: the language runs its initializer on the first call
    // only, and concurrent first callers wait for it.
    static const bool registered = [] {
        qRegisterMetaType<stCTRL_OBJECT>("stCTRL_OBJECT");
        qRegisterMetaType<stCTRL_IO_OBJECT>("stCTRL_IO_OBJECT");
        qRegisterMetaType<stCTRL_CONF_OBJECT>("stCTRL_CONF_OBJECT");
        qRegisterMetaType<stCTRL_TIME_OBJECT>("stCTRL_TIME_OBJECT");
        qRegisterMetaType<stCTRL_RF_OBJECT>("stCTRL_RF_OBJECT");
        qRegisterMetaType<stCTRL_SUNSYNCDEYE_OBJECT>("stCTRL_SUNSYNCDEYE_OBJECT");
        qRegisterMetaType<enCTRL_TYPES>("enCTRL_TYPES");
        qRegisterMetaType<enCTRL_TRIGGER_TYPES>("enCTRL_TRIGGER_TYPES");
        qRegisterMetaType<enCTRL_TARGETS>("enCTRL_TARGETS");
        qRegisterMetaType<enCTRL_SCHEDULE_TYPES>("enCTRL_SCHEDULE_TYPES");
        return true;
    }();
    Q_UNUSED(registered);
}
