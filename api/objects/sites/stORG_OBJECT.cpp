/*
 * Registers stORG_OBJECT with Qt's meta-type system, once, on the first call only.
 */
#include "api/objects/sites/stORG_OBJECT.h"

void registerOrganisationMetaType()
{
    static const bool registered = [] {
        qRegisterMetaType<stORG_OBJECT>("stORG_OBJECT");
        return true;
    }();
    Q_UNUSED(registered);
}
