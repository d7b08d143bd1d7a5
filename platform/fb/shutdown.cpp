#include "shutdown.h"

#include "private/fbapi.h"

#include <cstdint>
#include <dlfcn.h>

namespace fb {

namespace {

// The client library's own values (shutdown confirmation, shutdown caused by a signal).
constexpr int kConfirmation = 1;
constexpr int kReasonSignal = -5;

using Callback = int (*)(const int reason, const int mask, void *arg);
using Register = intptr_t (*)(intptr_t *status, Callback callback, const int mask, void *arg);

int refuseOnSignal(const int reason, const int, void *)
{
    // Non-zero refuses; any other shutdown (the process ending) goes on.
    return reason == kReasonSignal ? 1 : 0;
}

} // namespace

bool keepEngineOnTerminationSignals()
{
    static bool done = false;
    if (done)
        return true;
    try {
        detail::master();
    } catch (...) {
        return false;
    }
    auto reg = reinterpret_cast<Register>(dlsym(RTLD_DEFAULT, "fb_shutdown_callback"));
    if (!reg)
        return false;
    intptr_t status[20] = {};
    reg(status, refuseOnSignal, kConfirmation, nullptr);
    done = status[1] == 0;
    return done;
}

} // namespace fb
