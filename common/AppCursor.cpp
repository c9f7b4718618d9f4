/*
 * Hands WaitCursor::install two callbacks: one pushes the application's override wait cursor, the
 * other pops it.
 */
#include "common/AppCursor.h"

#include "api/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

void installWaitCursor()
{
    WaitCursor::install([] { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); },
                        [] { QGuiApplication::restoreOverrideCursor(); });
}
