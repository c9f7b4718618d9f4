/*
 * Writes the create or edit body for one user from a stUSR_OBJECT. It sends the personal fields,
 * then every site with its role ids, all wrapped under UserObject by changeJson.
 */
#include "api/objects/users/AlterUserObject.h"

#include <QJsonArray>

AlterUserObject::AlterUserObject(QObject* parent, bool isEdit)
    : ChangeRequestObject(parent)
    , isEdit(isEdit)
{
}

QString AlterUserObject::toJson() const
{
    const stUSR_JSON_KEYS userKeys;
    const stUSR_ORG_JSON_KEYS orgKeys;
    const stUSR_ROLE_JSON_KEYS roleKeys;

    QJsonObject user{
        {userKeys.FirstName, User.FirstName},
        {userKeys.Lastname, User.Lastname},
        {userKeys.Email, User.Email},
        {userKeys.Title, User.Title},
        {userKeys.ContactNumber, User.ContactNumber},
    };
    if (isEdit)
        user.insert(userKeys.UserID, User.UserID);

    QJsonArray organisations;
    // Each site becomes {OrganisationID, Roles} and each role only {RoleID}. A site with no roles
    // sends an empty Roles array, and a user with no sites sends an empty Organisations array.
    for (const stUSR_ORGANISATION& organisation : User.Organisations) {
        QJsonArray roles;
        for (const stUSR_ROLE& role : organisation.Roles)
            roles.append(QJsonObject{{roleKeys.RoleID, role.RoleID}});
        organisations.append(QJsonObject{
            {orgKeys.OrganisationID, organisation.OrganisationID},
            {orgKeys.Roles, roles},
        });
    }
    user.insert(userKeys.Organisations, organisations);

    return changeJson(QJsonObject{{QStringLiteral("UserObject"), user}});
}
