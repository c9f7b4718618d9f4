#include "standin/Handlers.h"

#include "standin/StandInServer.h"

void installStandInHandlers(StandInServer& server)
{
    Q_UNUSED(server);
}
