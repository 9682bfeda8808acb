#pragma once
// One statement from Oracle text to what the connection runs: queries, DML
// with the declared column types applied, anonymous blocks and calls
// (translator.cpp), and DDL with the catalogue's own objects (ddl.cpp).
#include "parser.h"
#include "printer.h"
#include "translator.h"

namespace rg::sql::syntax {

class StatementTranslator {
public:
    StatementTranslator(const QString& src, const CatalogView& cat)
        : src_(src), cat_(cat), p_(tokenize(src)) {}

    Translated run();

private:
    // The engine's name of a table ("SCHEMA.NAME"); one being created need not exist.
    QString qualify(const Name& n, bool create);

    Translated statement();
    Translated query();
    QString dmlTarget(Name& name, QString& alias, QString& resolved);
    Translated insert();
    Translated update();
    Translated remove();
    Translated call();
    Translated block();

    // DDL
    QString columnType(QString& declared);
    Translated create();
    Translated createTable();
    Translated createIndex(bool unique);
    Translated createSequence();
    Translated createView(bool orReplace);
    Translated drop();

    const QString& src_;
    const CatalogView& cat_;
    Parser p_;
};

} // namespace rg::sql::syntax
