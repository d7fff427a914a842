#pragma once

#include "core/error.h"
#include "platform/platform.h"

#include <utility>

// Every event handler runs through this wrapper: a TallimoError ends the
// handler at the failing step and is shown in the error box; what was done
// before stays done, and no exception ever reaches Qt's event dispatch.
template <typename Handler> void runHandler(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const TallimoError& error) {
        Platform::instance().showErrorBox(errorBoxText(error.message()));
    }
}
