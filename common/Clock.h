#pragma once

#include <QDateTime>

#include <functional>

// The program's one reading of the local date and time for values it shows or sends, so that a test can
// fix the moment a page opens.
namespace Clock {

QDateTime now();

// Replaces the clock (an empty function restores the real one).
void set(std::function<QDateTime()> clock);

} // namespace Clock
