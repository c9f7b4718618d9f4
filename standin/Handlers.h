#pragma once

#include <QStringList>

class StandInServer;

// Installs the handlers of every path the stand-in serves with its records.
void installStandInHandlers(StandInServer& server);

// The paths that change records; each checks the shape of its body before anything is changed.
QStringList standInChangePaths();
