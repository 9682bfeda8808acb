/*
 * Builds the dataset layer's exceptions. EDatabaseError and EConvertError keep the QString message
 * and also hand it to std::runtime_error for what(). EUpdateConflict takes its text from
 * messageFor, translated in the "DataSet" context.
 */
#include "data/errors.h"

#include <QCoreApplication>

namespace rg::data {

void Abort() { throw EAbort(); }

EDatabaseError::EDatabaseError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QString EUpdateConflict::messageFor(Reason reason)
{
    switch (reason) {
    case Reason::Changed:
        return QCoreApplication::translate("DataSet", "O registro foi alterado por outro usuário. Recarregue os dados e tente de novo.");
    case Reason::Removed:
        return QCoreApplication::translate("DataSet", "O registro foi excluído por outro usuário. Recarregue os dados.");
    case Reason::Locked:
        return QCoreApplication::translate("DataSet",
                                           "O registro está em uso por outro usuário. Aguarde alguns instantes e tente de novo.");
    }
    // Reached only by a value outside the enum; it gives an empty message.
    return QString();
}

EUpdateConflict::EUpdateConflict(Reason reason) : EDatabaseError(messageFor(reason)), reason_(reason) {}

EConvertError::EConvertError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

} // namespace rg::data
