/*
 * One process-wide outlet pointer, null until set; both functions reach it through the same
 * function-local static.
 */
#include "schedule/AcceptanceOutlet.h"

namespace schedule {

namespace {
AcceptanceOutlet*& installed()
{
    static AcceptanceOutlet* outlet = nullptr;
    return outlet;
}
} // namespace

void setAcceptanceOutlet(AcceptanceOutlet* outlet)
{
    installed() = outlet;
}

AcceptanceOutlet* acceptanceOutlet()
{
    return installed();
}

} // namespace schedule
