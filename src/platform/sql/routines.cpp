// Server routines: package functions and procedures that statements and
// blocks call by their Oracle names. The engine knows none of its own; the
// layer that owns a database's objects registers them on each connection.
#include "connection_impl.h"

#include <sqlite3.h>

namespace rg::sql {

namespace {

// User data for one SQLite registration of a routine: the connection the body runs against and the
// body itself. Each argument count gets its own instance, which the destructor lambda in
// addFunction deletes when SQLite drops that registration, on replacement or when the connection
// closes.
struct FunctionData {
    Connection::Impl* conn;
    FunctionBody body;
};

// Converts each SQLite argument to a QVariant: NULL as an invalid variant, integers as qlonglong,
// floats as double, blobs as QByteArray, anything else as UTF-8 text. It then runs the body
// through Routines::callFunction and maps the result back. An Error thrown by the body becomes an
// SQL error carrying its message.
void callBody(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* fd = static_cast<FunctionData*>(sqlite3_user_data(ctx));
    QVariantList args;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL: args << QVariant(); break;
        case SQLITE_INTEGER: args << QVariant(qlonglong(sqlite3_value_int64(argv[i]))); break;
        case SQLITE_FLOAT: args << QVariant(sqlite3_value_double(argv[i])); break;
        case SQLITE_BLOB: args << QByteArray(static_cast<const char*>(sqlite3_value_blob(argv[i])), sqlite3_value_bytes(argv[i])); break;
        default: args << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])), sqlite3_value_bytes(argv[i])); break;
        }
    }
    try {
        QVariant r = Routines::callFunction(*fd->conn, fd->body, args);
        // An invalid or null result is SQL NULL.
        if (!r.isValid() || r.isNull()) { sqlite3_result_null(ctx); return; }
        switch (r.metaType().id()) {
        case QMetaType::LongLong: case QMetaType::Int: sqlite3_result_int64(ctx, r.toLongLong()); return;
        case QMetaType::Double: sqlite3_result_double(ctx, r.toDouble()); return;
        // Dates go back as text written by dateToText. SQLITE_TRANSIENT makes SQLite copy the
        // bytes before u is destroyed.
        case QMetaType::QDateTime: {
            QByteArray u = dateToText(r.toDateTime()).toUtf8();
            sqlite3_result_text(ctx, u.constData(), u.size(), SQLITE_TRANSIENT);
            return;
        }
        default: {
            QString s = r.toString();
            // Empty text is returned as NULL, not as ''.
            if (s.isEmpty()) { sqlite3_result_null(ctx); return; }
            QByteArray u = s.toUtf8();
            sqlite3_result_text(ctx, u.constData(), u.size(), SQLITE_TRANSIENT);
            return;
        }
        }
    } catch (const Error& e) {
        QByteArray m = e.message().toUtf8();
        sqlite3_result_error(ctx, m.constData(), m.size());
    }
}

} // namespace

Routines::Routines(Connection::Impl& c) : c_(c) {}

// Normalises the name to trimmed upper case and requires 2 or 3 non-empty dot-separated parts and
// 0 <= minArgs <= maxArgs. Example: " app.pkg.fn " becomes APP.PKG.FN with sqlName
// "rt_app_pkg_fn", reachable as APP.PKG.FN, PKG.FN and FN. A later routine with the same shorter
// alias takes that alias over, because the insert replaces the earlier entry.
RoutineInfo* Routines::add(const QString& nameIn, int minArgs, int maxArgs, bool procedure)
{
    const QString name = nameIn.trimmed().toUpper();
    const QStringList parts = name.split(u'.');
    if (parts.size() < 2 || parts.size() > 3 || parts.contains(QString()) || minArgs < 0 || maxArgs < minArgs)
        throw Error(0, QStringLiteral("cannot register routine '%1' (%2 to %3 arguments)").arg(nameIn).arg(minArgs).arg(maxArgs));
    RoutineInfo* info = byName_.value(name, nullptr);
    // A hit whose full name differs is only an alias of another routine, so a new entry is made.
    // Re-registering the same full name updates the existing entry in place.
    if (!info || info->name != name) {
        list_.push_back(std::make_unique<RoutineInfo>());
        info = list_.back().get();
        info->name = name;
        info->sqlName = QStringLiteral("rt_") + QString(name).replace(u'.', u'_').toLower();
        // reachable with and without the owner's schema
        for (int i = 0; i < parts.size(); ++i) byName_.insert(parts.mid(i).join(u'.'), info);
    }
    info->minArgs = minArgs;
    info->maxArgs = maxArgs;
    info->procedure = procedure;
    // statements translated before name the routine as it was
    c_.translations.clear();
    return info;
}

void Routines::addFunction(const QString& name, int minArgs, int maxArgs, FunctionBody body)
{
    const RoutineInfo* info = add(name, minArgs, maxArgs, false);
    // A name that was a procedure loses its procedure body, so call() now refuses it.
    procedures_.remove(info->name);
    // on a PostgreSQL server a function called inside statements is the
    // server's own (installed with the schema); the body is not used there
    if (!c_.db) return;
    const QByteArray sqlName = info->sqlName.toUtf8();
    // Registers one SQLite function per argument count from minArgs to maxArgs. Registering the
    // same name and count again replaces the earlier function and frees its FunctionData.
    for (int n = minArgs; n <= maxArgs; ++n) {
        auto* fd = new FunctionData{&c_, body};
        sqlite3_create_function_v2(c_.db, sqlName.constData(), n, SQLITE_UTF8, fd, callBody, nullptr, nullptr,
                                   [](void* p) { delete static_cast<FunctionData*>(p); });
    }
}

// Procedures get no SQLite function. Their body is kept here and run only through call().
void Routines::addProcedure(const QString& name, int minArgs, int maxArgs, ProcedureBody body)
{
    const RoutineInfo* info = add(name, minArgs, maxArgs, true);
    procedures_.insert(info->name, std::move(body));
}

// Example: "FN" finds APP.FN but not APP.PKG.FN. Two or three parts are looked up as written,
// already upper case.
const RoutineInfo* Routines::find(const QStringList& parts) const
{
    if (parts.size() < 2) {
        // bare names only for routines with a unique bare name outside packages
        auto it = byName_.constFind(parts.join(u'.'));
        if (it == byName_.constEnd()) return nullptr;
        return it.value()->name.count(u'.') == 1 ? it.value() : nullptr;
    }
    return byName_.value(parts.join(u'.'), nullptr);
}

// Fails with ORA-06550 / PLS-00221 when r has no procedure body, for example when r is registered
// as a function.
void Routines::call(const RoutineInfo& r, const QVariantList& args)
{
    auto it = procedures_.constFind(r.name);
    if (it == procedures_.constEnd())
        throw Error(6550, QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined").arg(r.name));
    RoutineContext ctx(c_);
    it.value()(ctx, args);
}

// Each call gets a fresh RoutineContext over the given connection.
QVariant Routines::callFunction(Connection::Impl& c, const FunctionBody& body, const QVariantList& args)
{
    RoutineContext ctx(c);
    return body(ctx, args);
}

// --- RoutineContext ------------------------------------------------------------------

ResultSet RoutineContext::query(const QString& sql, const Params& params) { return c_.queryText(sql, params); }
// query and execute delegate to the connection's text interface. sessionValue looks the name up in
// upper case.
long long RoutineContext::execute(const QString& sql, const Params& params) { return c_.executeText(sql, params); }
QString RoutineContext::user() const { return c_.user; }
QVariant RoutineContext::sessionValue(const QString& name) const { return c_.sessionValues.value(name.toUpper()); }

} // namespace rg::sql
