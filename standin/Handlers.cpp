#include "standin/Handlers.h"

#include "standin/StandInServer.h"
#include "standin/handlers/HandlerAreas.h"

void installStandInHandlers(StandInServer& server)
{
    // If two of these calls set a handler for the same path, setHandler keeps the later one, so
    // the order of the calls decides which answers.
    installAuthHandlers(server);
    installSiteHandlers(server);
    installSiteChangeHandlers(server);
    installSiteDeleteHandlers(server);
    installUserHandlers(server);
    installUserChangeHandlers(server);
    installUserDeleteHandlers(server);
    installDeviceHandlers(server);
    installDeviceLookupHandlers(server);
    installDeviceChangeHandlers(server);
    installDeviceListHandlers(server);
    installDevicePostHandlers(server);
    installDeviceDeleteHandlers(server);
    installMaintenanceHandlers(server);
    installNotificationHandlers(server);
    installNotificationDetailHandlers(server);
    installServiceHandlers(server);
    installServiceDetailHandlers(server);
    installDashboardHandlers(server);
    installControlBandHandlers(server);
    installKelvaronHandlers(server);
    installKelvaronSetupHandlers(server);
    installBodyChecks(server);
}
