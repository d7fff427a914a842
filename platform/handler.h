// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/error.h"
#include "platform/platform.h"

#include <QObject>
#include <memory>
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

namespace handler_detail {

// Calls a handler, a member function of the receiver or any callable, with the
// signal's arguments when it takes them, else with none.
template <typename Receiver, typename Handler, typename... Arguments>
void invoke(Receiver* receiver, const Handler& handler, const Arguments&... arguments) {
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        if constexpr (std::is_invocable_v<Handler, Receiver*, const Arguments&...>)
            (receiver->*handler)(arguments...);
        else
            (receiver->*handler)();
    } else {
        if constexpr (std::is_invocable_v<Handler, const Arguments&...>)
            handler(arguments...);
        else
            handler();
    }
}

} // namespace handler_detail

// A callable that runs a handler through the error box wrapper: a member
// function of the receiving window, or any callable. The handler takes the
// callable's arguments, or none of them.
template <typename Receiver, typename Handler>
auto wrappedHandler(Receiver* receiver, Handler handler) {
    return [receiver, handler](auto... arguments) {
        runHandler([&] { handler_detail::invoke(receiver, handler, arguments...); });
    };
}

// The same for events that keep coming (a repeating timer's, a transfer's
// progress), with two more rules: when the handler fails, `halt` stops the
// source before the error box is shown, and while the handler or its error
// box is still running the event is ignored, so a failure shows one box
// rather than a new one at every tick inside the previous box.
template <typename Receiver, typename Handler, typename Halt>
auto wrappedRepeatingHandler(Receiver* receiver, Handler handler, Halt halt) {
    auto running = std::make_shared<bool>(false);
    return [receiver, handler, halt, running](auto... arguments) {
        if (*running)
            return;
        *running = true;
        try {
            handler_detail::invoke(receiver, handler, arguments...);
        } catch (const TallimoError& error) {
            halt();
            Platform::instance().showErrorBox(errorBoxText(error.message()));
        }
        *running = false;
    };
}

// Connects a signal to a handler through the error box wrapper.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, Receiver* receiver,
                                       Handler handler) {
    return QObject::connect(sender, signal, receiver, wrappedHandler(receiver, handler));
}

// Connects a signal that keeps coming as wrappedRepeatingHandler runs it.
template <typename Sender, typename Signal, typename Receiver, typename Handler, typename Halt>
QMetaObject::Connection connectRepeatingHandler(Sender* sender, Signal signal, Receiver* receiver,
                                                Handler handler, Halt halt) {
    return QObject::connect(sender, signal, receiver,
                            wrappedRepeatingHandler(receiver, handler, halt));
}
