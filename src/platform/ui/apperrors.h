#pragma once
// Where an error raised inside an event handler of a control ends: the
// application's error handler (the error dialog, once the module installs it).
// A silent cancellation (EAbort) is never shown.
#include <exception>
#include <functional>

namespace rg::ui {

using ErrorHandler = std::function<void(const std::exception&)>;

// Replaces the handler; an empty one restores the default (an error message
// through the dialog service).
void setErrorHandler(ErrorHandler handler);
void handleError(const std::exception& error);

// Runs an action; any error goes to the handler. Returns false when one did.
bool runGuarded(const std::function<void()>& action);

// The slot of a control's event: the action, or a member handler of `self`,
// run through runGuarded.
template <class F>
auto guardedSlot(F action)
{
    return [action = std::move(action)] { runGuarded(action); };
}
template <class T>
auto guardedSlot(T* self, void (T::*handler)())
{
    return guardedSlot([self, handler] { (self->*handler)(); });
}

} // namespace rg::ui
