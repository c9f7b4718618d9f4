/*
 * Keeps one function-local static replacement clock; now calls it when it is set, else reads the
 * current local time.
 */
#include "common/Clock.h"

#include <utility>

namespace {

std::function<QDateTime()>& replacement()
{
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

QDateTime Clock::now()
{
    const auto& clock = replacement();
    return clock ? clock() : QDateTime::currentDateTime();
}

void Clock::set(std::function<QDateTime()> clock)
{
    replacement() = std::move(clock);
}
