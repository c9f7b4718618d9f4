/*
 * Registers the Kelvaron metadata record with Qt's meta-type system.
 */
#include "api/objects/kelvaron/stKELVARON_METADATA_OBJECT.h"

void registerKelvaronMetaType()
{
    // The static initialiser runs the lambda only on the first call, so later calls do nothing.
    static const bool registered = [] {
        qRegisterMetaType<stKELVARON_METADATA_OBJECT>("stKELVARON_METADATA_OBJECT");
        return true;
    }();
    Q_UNUSED(registered);
}
