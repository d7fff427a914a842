#pragma once

#include "core/error.h"
#include "platform/platform.h"

#include <QObject>
#include <type_traits>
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

// Connects a signal to a handler through the error box wrapper: a member
// function of the receiving window, or any callable. The handler takes the
// signal's arguments, or none of them.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, Receiver* receiver,
                                       Handler handler) {
    return QObject::connect(sender, signal, receiver, [receiver, handler](auto... arguments) {
        runHandler([&] {
            if constexpr (std::is_member_function_pointer_v<Handler>) {
                if constexpr (std::is_invocable_v<Handler, Receiver*, decltype(arguments)...>)
                    (receiver->*handler)(arguments...);
                else
                    (receiver->*handler)();
            } else {
                if constexpr (std::is_invocable_v<Handler, decltype(arguments)...>)
                    handler(arguments...);
                else
                    handler();
            }
        });
    });
}
