#pragma once

class StandInServer;

// Installs the handlers of every path the stand-in serves with its records.
void installStandInHandlers(StandInServer& server);
