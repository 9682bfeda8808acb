#pragma once
// The ERP's own objects on a connection of the embedded engine: its server
// routines (packages and functions the back office calls inside statements),
// the order of its schemas for unqualified names, and the program tag that
// names the screen in use. Whoever opens an ERP database installs them.
#include "sql/connection.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace rg::erp {

// The ERP schemas, in the order unqualified names are looked up in; the first
// holds what is created without a schema.
QStringList schemaSearchOrder();

// Installs the ERP's routines, search order and program-tag reading on the
// connection. A second call on the same connection does nothing.
void install(rg::sql::Connection& c);

// Opens an ERP database file with the ERP's objects installed.
std::unique_ptr<rg::sql::Connection> open(const QString& path, const rg::sql::OpenOptions& options = {});

// The session's company: what VORTA.PKG_VORTA.GET_EMPRESA returns; 0 (the
// default) means the company of the user's row in VORTA.USUARIO_SISTEMA.
void setCompany(rg::sql::Connection& c, int company);
int company(const rg::sql::Connection& c);

// The screen in use, by its program number ("9065"): the permission flags
// (VORTA.PKG_VORTA.GET_NO_INSERT ...) are the user's for that program. A
// statement tagged "/*PRG# 9065*/" near its start sets it.
void setProgram(rg::sql::Connection& c, const QString& program);
QString program(const rg::sql::Connection& c);
// The program number a statement is tagged with; empty when it has no tag.
QString programTag(const QString& sql);

} // namespace rg::erp
