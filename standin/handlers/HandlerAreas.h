#pragma once

#include <QByteArray>
#include <QString>

class StandInServer;

// One install function per area of the management API; installStandInHandlers calls them all.
void installAuthHandlers(StandInServer& server);
void installSiteHandlers(StandInServer& server);
void installSiteChangeHandlers(StandInServer& server);
void installSiteDeleteHandlers(StandInServer& server);
void installUserHandlers(StandInServer& server);
void installUserChangeHandlers(StandInServer& server);
void installUserDeleteHandlers(StandInServer& server);
void installDeviceHandlers(StandInServer& server);
void installDeviceLookupHandlers(StandInServer& server);
void installDeviceChangeHandlers(StandInServer& server);
void installDeviceListHandlers(StandInServer& server);
void installDevicePostHandlers(StandInServer& server);
void installDeviceDeleteHandlers(StandInServer& server);
void installMaintenanceHandlers(StandInServer& server);
void installNotificationHandlers(StandInServer& server);
void installNotificationDetailHandlers(StandInServer& server);
void installServiceHandlers(StandInServer& server);
void installServiceDetailHandlers(StandInServer& server);
void installDashboardHandlers(StandInServer& server);
void installControlBandHandlers(StandInServer& server);
// Lookups, details, changes, delete and enable/disable of control bands; installed by the above.
void installControlBandDetailHandlers(StandInServer& server);
void installKelvaronHandlers(StandInServer& server);
void installKelvaronSetupHandlers(StandInServer& server);
// Puts a check of the body's shape in front of every change path's handler; installed last.
void installBodyChecks(StandInServer& server);
// Why a change path's body does not have its shape; empty when it does (or the path has none).
QString changeBodyProblem(const QString& path, const QByteArray& body);
