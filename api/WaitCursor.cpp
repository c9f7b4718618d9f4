/*
 * Keeps the two installed hooks and forwards each push or pop to its hook.
 */
#include "api/WaitCursor.h"

namespace {

WaitCursor::Hook pushHook = nullptr;
WaitCursor::Hook popHook = nullptr;

} // namespace

void WaitCursor::install(Hook push, Hook pop)
{
    pushHook = push;
    popHook = pop;
}

void WaitCursor::push()
{
    // A null hook, the state before install, makes the call do nothing.
    if (pushHook)
        pushHook();
}

void WaitCursor::pop()
{
    if (popHook)
        popHook();
}
