/*
 * Fires the bound events later by scheduling DoInvoke by name, so the string must match the
 * method.
 */
#include "flow/DelayedInvoker.h"

namespace Utility {

void DelayedInvoker::SetDelay(float seconds) {
    delay = seconds;
}

void DelayedInvoker::Invoke_() {
    Invoke("DoInvoke", delay);
}

void DelayedInvoker::DoInvoke() {
    events.Invoke();
}

}  // namespace Utility
