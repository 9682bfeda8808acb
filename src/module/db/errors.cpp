// The text the user sees for an error of any layer.
#include "db/exception.h"

#include "data/errors.h"
#include "office/error.h"
#include "sql/connection.h"

#include <QCoreApplication>

namespace rg::module {

QString errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const rg::sql::Error& e) {
        return e.message();
    } catch (const rg::data::EDatabaseError& e) {
        return e.message();
    } catch (const rg::data::EConvertError& e) {
        return e.message();
    } catch (const rg::office::Error& e) {
        return e.message();
    } catch (const Exception& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("ModuleApplication", "Erro desconhecido.");
    }
}

} // namespace rg::module
