/*
 * Reads a user detail reply object into stUSR_OBJECT, and registers that record with Qt's
 * meta-type system. Two local helpers read values defensively. text accepts only JSON strings.
 * wholeNumber accepts only JSON numbers that are whole and fit in an int. readUserRecord walks the
 * user's sites, and each site's roles, in reply order.
 */
#include "api/objects/users/stUSR_OBJECT.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace {

// Whole numbers only: 2.5 or "7" read as 0, like every id the lists read.
int wholeNumber(const QJsonValue& value)
{
    // The range is checked before the cast, because converting an out-of-range double to int is
    // undefined. For example, 3e9 exceeds the int maximum and reads as 0, while 42.0 reads as 42.
    const double number = value.toDouble();
    if (!value.isDouble() || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max() || number != std::trunc(number))
        return 0;
    return static_cast<int>(number);
}

QString text(const QJsonValue& value)
{
    return value.isString() ? value.toString() : QString();
}

} // namespace

void registerUserMetaType()
{
    static const bool registered = [] {
        qRegisterMetaType<stUSR_OBJECT>("stUSR_OBJECT");
        return true;
    }();
    Q_UNUSED(registered);
}

stUSR_OBJECT readUserRecord(const QJsonObject& details)
{
    const stUSR_JSON_KEYS userKeys;
    const stUSR_ORG_JSON_KEYS orgKeys;
    const stUSR_ROLE_JSON_KEYS roleKeys;

    stUSR_OBJECT user;
    user.UserID = text(details.value(userKeys.UserID));
    user.FirstName = text(details.value(userKeys.FirstName));
    user.Lastname = text(details.value(userKeys.Lastname));
    user.Email = text(details.value(userKeys.Email));
    user.Title = text(details.value(userKeys.Title));
    user.ContactNumber = text(details.value(userKeys.ContactNumber));
    // A missing or non-array Organisations value yields no sites. A non-object entry still becomes
    // a site, with id 0 and an empty name.
    for (const QJsonValue& siteValue : details.value(userKeys.Organisations).toArray()) {
        const QJsonObject site = siteValue.toObject();
        stUSR_ORGANISATION organisation;
        organisation.OrganisationID = wholeNumber(site.value(orgKeys.OrganisationID));
        organisation.Organisation = text(site.value(orgKeys.Organisation));
        for (const QJsonValue& roleValue : site.value(orgKeys.Roles).toArray()) {
            const QJsonObject role = roleValue.toObject();
            organisation.Roles.append(
                stUSR_ROLE{wholeNumber(role.value(roleKeys.RoleID)), text(role.value(roleKeys.Name))});
        }
        user.Organisations.append(organisation);
    }
    return user;
}
