/*
 * Writes the bulk role assignment body: the user id texts as a JSON string array, and each site
 * with its role ids.
 */
#include "api/objects/users/BulkUserObject.h"

#include <QJsonArray>

QString BulkUserObject::toJson() const
{
    const stUSR_ORG_JSON_KEYS orgKeys;
    const stUSR_ROLE_JSON_KEYS roleKeys;

    QJsonArray organisations;
    // Uses the same site and role shape as AlterUserObject's writer; an empty UserIDs list still
    // sends an empty array.
    for (const stUSR_ORGANISATION& organisation : bulkUsers.Organisations) {
        QJsonArray roles;
        for (const stUSR_ROLE& role : organisation.Roles)
            roles.append(QJsonObject{{roleKeys.RoleID, role.RoleID}});
        organisations.append(QJsonObject{
            {orgKeys.OrganisationID, organisation.OrganisationID},
            {orgKeys.Roles, roles},
        });
    }
    const QJsonObject users{
        {QStringLiteral("UserIDs"), QJsonArray::fromStringList(bulkUsers.UserIDs)},
        {stUSR_JSON_KEYS().Organisations, organisations},
    };
    return changeJson(QJsonObject{{QStringLiteral("UserObject"), users}});
}
