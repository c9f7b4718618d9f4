/*
 * Lists users for the client from the shared seed data: either all users with their site names, or
 * only the users linked to one site, in a short or a detailed row. Each reply renames some stored
 * keys. /GetUsers sends FirstName and ContactNumber out as Firstname and Phone, while the per-site
 * lists send Lastname out as LastName.
 */
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

namespace {

// Keeps users whose sitesOfUser list contains site, in stored order. withDetails adds the e-mail,
// the site names and whether the user has more than one site.
QJsonArray usersOfSite(const QJsonObject& data, int site, bool withDetails)
{
    QJsonArray list;
    for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("users"))) {
        const QJsonObject user = entry.toObject();
        const QList<int> sites = SeedRecords::sitesOfUser(user);
        if (!sites.contains(site))
            continue;
        QJsonObject row{
            {QStringLiteral("UserID"), user.value(QStringLiteral("UserID"))},
            {QStringLiteral("FirstName"), user.value(QStringLiteral("FirstName"))},
            {QStringLiteral("LastName"), user.value(QStringLiteral("Lastname"))},
        };
        if (withDetails) {
            row.insert(QStringLiteral("Email"), user.value(QStringLiteral("Email")));
            row.insert(QStringLiteral("Organisations"), SeedRecords::siteNamesOfUser(data, user));
            // True when sitesOfUser returns more than one entry, for example for a user at sites 4
            // and 5.
            row.insert(QStringLiteral("HasMultipleOrganisations"), sites.size() > 1);
        }
        list.append(row);
    }
    return list;
}

} // namespace

void installUserHandlers(StandInServer& server)
{
    server.setHandler(QStringLiteral("/GetUsers"), [&server](const RecordedRequest&) {
        const QJsonObject& data = server.data();
        QJsonArray list;
        for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("users"))) {
            const QJsonObject user = entry.toObject();
            list.append(QJsonObject{
                {QStringLiteral("UserID"), user.value(QStringLiteral("UserID"))},
                {QStringLiteral("Email"), user.value(QStringLiteral("Email"))},
                {QStringLiteral("Title"), user.value(QStringLiteral("Title"))},
                {QStringLiteral("Firstname"), user.value(QStringLiteral("FirstName"))},
                {QStringLiteral("Lastname"), user.value(QStringLiteral("Lastname"))},
                {QStringLiteral("Phone"), user.value(QStringLiteral("ContactNumber"))},
                {QStringLiteral("Organisations"), SeedRecords::siteNamesOfUser(data, user)},
            });
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });

    server.setHandler(QStringLiteral("/GetUsersInOrganisation"), [&server](const RecordedRequest& request) {
        // The site id comes from the request body through SeedRecords::organisationIdOf. The two
        // per-site handlers differ only in withDetails.
        const int site = SeedRecords::organisationIdOf(request.json());
        return StandInServer::envelope(true, QStringLiteral("Success"),
                                       usersOfSite(server.data(), site, false));
    });

    server.setHandler(QStringLiteral("/GetUsersDetailsInOrganisation"),
                      [&server](const RecordedRequest& request) {
                          const int site = SeedRecords::organisationIdOf(request.json());
                          return StandInServer::envelope(true, QStringLiteral("Success"),
                                                         usersOfSite(server.data(), site, true));
                      });
}
