/*
 * Sends errors raised in control event handlers to one process-wide handler that can be replaced,
 * and falls back to an error message through the dialog service. runGuarded catches std::exception
 * from an action and passes it to handleError, which drops EAbort silently before either path.
 */
#include "apperrors.h"

#include "data/errors.h"
#include "dialogs.h"

namespace rg::ui {

namespace {

ErrorHandler& handlerSlot()
{
    // A function-local static, so the handler exists on first use whatever the order in which
    // files are initialized.
    static ErrorHandler h;
    return h;
}

QString messageOf(const std::exception& e)
{
    // Database and conversion errors carry their own message; any other exception falls back to
    // what().
    if (auto* d = dynamic_cast<const rg::data::EDatabaseError*>(&e)) return d->message();
    if (auto* c = dynamic_cast<const rg::data::EConvertError*>(&e)) return c->message();
    return QString::fromUtf8(e.what());
}

} // namespace

void setErrorHandler(ErrorHandler handler) { handlerSlot() = std::move(handler); }

void handleError(const std::exception& error)
{
    if (dynamic_cast<const rg::data::EAbort*>(&error)) return;
    if (handlerSlot()) {
        handlerSlot()(error);
        return;
    }
    DialogService::instance().messageDlg(messageOf(error), MessageKind::Error, Ok);
}

bool runGuarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        handleError(e);
    }
    return false;
}

} // namespace rg::ui
