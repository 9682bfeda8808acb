// DDL: CREATE TABLE (with its constraints written down for the catalogue and
// Oracle's own type names kept as declared), GLOBAL TEMPORARY tables,
// indexes, views, sequences and synonyms (kept by the catalogue, not by
// SQLite), and DROP.
#include "statement_translator.h"

#include "connection.h"

namespace rg::sql::syntax {

namespace {

// An Oracle column type as the PostgreSQL server declares it: texts compare
// by their character codes as Oracle's do (collation "C"), DATE keeps whole
// seconds, numbers are exact.
QString serverType(const QString& declared)
{
    // The name is the text before any parenthesis; args keeps the parentheses: "NUMBER(10,2)"
    // gives NUMBER and "(10,2)".
    const QString name = declared.section(u'(', 0, 0);
    const QString args = declared.contains(u'(') ? declared.mid(declared.indexOf(u'(')) : QString();
    auto inList = [&](std::initializer_list<const char*> names) {
        for (const char* n : names) if (name == QLatin1String(n)) return true;
        return false;
    };
    // VARCHAR2(30) becomes varchar(30) COLLATE "C"; with no length it becomes text.
    if (inList({"VARCHAR2", "VARCHAR", "NVARCHAR2"}))
        return (args.isEmpty() ? QStringLiteral("text") : QStringLiteral("varchar") + args) + QStringLiteral(" COLLATE \"C\"");
    // A CHAR with no length gets (1).
    if (inList({"CHAR", "NCHAR"})) return QStringLiteral("char") + (args.isEmpty() ? QStringLiteral("(1)") : args) + QStringLiteral(" COLLATE \"C\"");
    if (inList({"NUMBER", "NUMERIC", "DECIMAL"})) {
        QString a = args;
        // NUMBER(*,2) becomes numeric(38,2).
        a.replace(QLatin1String("*"), QLatin1String("38"));
        return QStringLiteral("numeric") + a;
    }
    if (inList({"INTEGER", "INT", "SMALLINT"})) return QStringLiteral("numeric(38,0)");
    if (inList({"FLOAT", "REAL", "BINARY_FLOAT", "BINARY_DOUBLE"})) return QStringLiteral("numeric");
    // columnType has already turned TIMESTAMP into DATE, so both become timestamp(0).
    if (name == QLatin1String("DATE")) return QStringLiteral("timestamp(0)");
    if (inList({"CLOB", "NCLOB", "LONG"})) return QStringLiteral("text COLLATE \"C\"");
    // Reached by every other name in columnType's list: BLOB (also LONG RAW), RAW.
    return QStringLiteral("bytea"); // BLOB, RAW, LONG RAW
}

} // namespace

QString StatementTranslator::columnType(QString& declared)
{
    // Consumes the type name; anything but an identifier is a syntax error.
    const Token& t = p_.next();
    if (t.kind != Tok::Ident) syntaxError(t, QStringLiteral("a type"));
    QString type = t.text;
    // The two-word types are folded into one name before the check against the list.
    if (type == QLatin1String("LONG") && p_.peek().isKw("RAW")) { p_.next(); type = QStringLiteral("BLOB"); }
    if ((type == QLatin1String("DOUBLE")) && p_.peek().isKw("PRECISION")) { p_.next(); type = QStringLiteral("FLOAT"); }
    // the type is printed as written: only Oracle's own type names
    static const QSet<QString> types = {
        QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR"), QStringLiteral("NVARCHAR2"), QStringLiteral("CHAR"), QStringLiteral("NCHAR"),
        QStringLiteral("NUMBER"), QStringLiteral("NUMERIC"), QStringLiteral("DECIMAL"), QStringLiteral("INTEGER"), QStringLiteral("INT"),
        QStringLiteral("SMALLINT"), QStringLiteral("FLOAT"), QStringLiteral("REAL"), QStringLiteral("BINARY_FLOAT"), QStringLiteral("BINARY_DOUBLE"),
        QStringLiteral("DATE"), QStringLiteral("TIMESTAMP"), QStringLiteral("CLOB"), QStringLiteral("NCLOB"), QStringLiteral("BLOB"),
        QStringLiteral("RAW"), QStringLiteral("LONG"),
    };
    // DOUBLE is only accepted when PRECISION follows it.
    if (!types.contains(type)) throw Error(902, QStringLiteral("ORA-00902: invalid datatype (%1)").arg(type));
    QString args;
    if (p_.acceptOp("(")) {
        QStringList nums;
        do {
            // A minus is accepted before each size, so NUMBER(5,-2) keeps -2.
            const bool negative = p_.acceptOp("-"); // NUMBER(p,-s) rounds to tens, hundreds...
            const Token& a = p_.next();
            if (a.kind != Tok::Number && !a.isOp("*")) syntaxError(a, QStringLiteral("a size"));
            // "*" is kept as written for serverType to replace.
            nums << (negative ? u'-' + a.text : a.text);
            // BYTE or CHAR after a length is accepted and dropped: VARCHAR2(20 CHAR) becomes
            // VARCHAR2(20).
            p_.acceptKw("BYTE");
            p_.acceptKw("CHAR");
        } while (p_.acceptOp(","));
        p_.expectOp(")");
        // Sizes are rejoined without blanks: "( 10 , 2 )" becomes "(10,2)".
        args = u'(' + nums.join(u',') + u')';
    }
    // TIMESTAMP(6) comes out as DATE(6).
    if (type == QLatin1String("TIMESTAMP")) type = QStringLiteral("DATE");
    // The result goes both to the caller's declared and to the return value.
    declared = type + args;
    return declared;
}

Translated StatementTranslator::create()
{
    // Consumes CREATE itself.
    p_.next();
    bool orReplace = false;
    // OR REPLACE only changes views; other objects ignore it.
    if (p_.acceptKw("OR")) { p_.expectKw("REPLACE"); orReplace = true; }
    bool unique = p_.acceptKw("UNIQUE");
    // PUBLIC is accepted and ignored.
    p_.acceptKw("PUBLIC");
    if (p_.acceptKw("GLOBAL")) {
        p_.expectKw("TEMPORARY");
        p_.expectKw("TABLE");
        Translated r = createTable();
        // The constraints recorded by createTable are checked after the whole table is parsed.
        for (const auto& c : r.constraints)
            if (c.kind == QLatin1String("R")) unsupported(QStringLiteral("foreign keys on temporary tables"));
        r.temporary = true;
        if (cat_.postgres()) {
            // the server's temporary tables live in the session's own schema: one per session, made when it starts
            const QString head = QStringLiteral("CREATE TABLE ") + cat_.objectSql(r.table);
            // The head replaced has exactly the length createTable wrote for "CREATE TABLE " plus
            // the catalogue's object name.
            r.sql.replace(0, head.size(), QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + quoteIdent(r.table));
            return r;
        }
        // Twelve characters is "CREATE TABLE", so the rest of createTable's text stays as it was.
        r.sql.replace(0, 12, QStringLiteral("CREATE TEMP TABLE"));
        return r;
    }
    // FORCE is accepted and ignored.
    p_.acceptKw("FORCE");
    if (p_.acceptKw("TABLE")) return createTable();
    if (p_.acceptKw("INDEX")) return createIndex(unique);
    if (p_.acceptKw("SEQUENCE")) return createSequence();
    if (p_.acceptKw("VIEW")) return createView(orReplace);
    // Synonyms produce no SQL: the special kind and the two qualified names are all the caller
    // gets.
    if (p_.acceptKw("SYNONYM")) {
        Translated r;
        r.kind = StmtKind::Ddl;
        r.special = Translated::Special::CreateSynonym;
        r.objectName = qualify(p_.parseName(), true);
        p_.expectKw("FOR");
        r.target = qualify(p_.parseName(), true);
        return r;
    }
    unsupported(QStringLiteral("CREATE %1").arg(p_.peek().text));
}

Translated StatementTranslator::createTable()
{
    Translated r;
    r.kind = StmtKind::Ddl;
    // The schema is the part before the first dot of the qualified name and prefixes every
    // constraint name recorded for the catalogue.
    r.table = qualify(p_.parseName(), true);
    const QString schema = r.table.section(u'.', 0, 0);
    Printer pr(cat_, src_);
    pr.lenientSequences = true;
    p_.expectOp("(");
    QStringList defs;
    // An unnamed constraint gets a made-up name: UNIQUE (A, B) on HR.EMP gives UK_EMP_A_B; the
    // primary key passes no columns, which gives PK_EMP_.
    auto constraintName = [&](const QString& given, const QString& prefix, const QStringList& cols) {
        if (!given.isEmpty()) return given;
        return prefix + Printer::bareName(r.table) + u'_' + cols.join(u'_');
    };
    // Only the last part of each name is kept as the column.
    auto colList = [&]() {
        QStringList cols;
        p_.expectOp("(");
        do cols << p_.parseName().parts.last(); while (p_.acceptOp(","));
        p_.expectOp(")");
        return cols;
    };
    auto quoteCols = [](const QStringList& cols) {
        QStringList q;
        for (const auto& c : cols) q << quoteIdent(c);
        return q.join(QStringLiteral(", "));
    };
    // The referenced table is resolved through the catalogue; if it is not found, the qualified
    // name is used as written.
    auto references = [&](const QString& cname, const QStringList& cols) {
        QString ref = qualify(p_.parseName(), true);
        QString refTable = cat_.resolveTable(ref.section(u'.', 0, 0), ref.section(u'.', 1));
        if (refTable.isEmpty()) refTable = ref;
        QString out = QStringLiteral("REFERENCES ") + cat_.objectSql(refTable);
        if (p_.peek().isOp("(")) out += QStringLiteral(" (") + quoteCols(colList()) + u')';
        if (p_.acceptKw("ON")) {
            p_.expectKw("DELETE");
            if (p_.acceptKw("CASCADE")) out += QStringLiteral(" ON DELETE CASCADE");
            else { p_.expectKw("SET"); p_.expectKw("NULL"); out += QStringLiteral(" ON DELETE SET NULL"); }
        }
        // Recorded as kind R, with the referenced table.
        r.constraints.push_back({schema + u'.' + cname, QStringLiteral("R"), r.table, cols, refTable});
        return out;
    };
    do {
        QString cname;
        if (p_.acceptKw("CONSTRAINT")) cname = p_.parseName().parts.last();
        // The keyword is only peeked here, so a column named by the next token is not consumed.
        if (p_.peek().isKw("PRIMARY") || p_.peek().isKw("UNIQUE") || p_.peek().isKw("FOREIGN") || p_.peek().isKw("CHECK")) {
            if (p_.acceptKw("PRIMARY")) {
                p_.expectKw("KEY");
                QStringList cols = colList();
                cname = constraintName(cname, QStringLiteral("PK_"), {});
                r.constraints.push_back({schema + u'.' + cname, QStringLiteral("P"), r.table, cols, {}});
                defs << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(quoteIdent(cname), quoteCols(cols));
            } else if (p_.acceptKw("UNIQUE")) {
                QStringList cols = colList();
                cname = constraintName(cname, QStringLiteral("UK_"), cols);
                r.constraints.push_back({schema + u'.' + cname, QStringLiteral("U"), r.table, cols, {}});
                defs << QStringLiteral("CONSTRAINT %1 UNIQUE (%2)").arg(quoteIdent(cname), quoteCols(cols));
            } else if (p_.acceptKw("FOREIGN")) {
                p_.expectKw("KEY");
                QStringList cols = colList();
                p_.expectKw("REFERENCES");
                cname = constraintName(cname, QStringLiteral("FK_"), cols);
                QString ref = references(cname, cols);
                defs << QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) %3").arg(quoteIdent(cname), quoteCols(cols), ref);
            } else {
                p_.expectKw("CHECK");
                p_.expectOp("(");
                ExprP e = p_.parseExpr();
                p_.expectOp(")");
                // A table-level check is named after the count of definitions so far: the third
                // definition gives CK_EMP_2.
                cname = constraintName(cname, QStringLiteral("CK_"), {QString::number(defs.size())});
                r.constraints.push_back({schema + u'.' + cname, QStringLiteral("C"), r.table, {}, {}});
                defs << QStringLiteral("CONSTRAINT %1 CHECK (%2)").arg(quoteIdent(cname), pr.expr(*e, nullptr));
            }
            // Inside a do-while, continue goes to the comma test, so the loop reads the next
            // definition or ends.
            continue;
        }
        // a column
        Name col = p_.parseName();
        const QString colName = col.parts.last();
        QString declared;
        // The server gets serverType's translation; SQLite gets the Oracle type as declared.
        QString def = quoteIdent(colName) + u' ' + (cat_.postgres() ? serverType(columnType(declared)) : columnType(declared));
        for (;;) {
            QString ccname;
            if (p_.acceptKw("CONSTRAINT")) ccname = p_.parseName().parts.last();
            // Time defaults become the local time of the target; USER becomes NULL; literals are
            // written bare and other expressions in parentheses, which SQLite needs for a
            // non-literal default.
            if (p_.acceptKw("DEFAULT")) {
                ExprP e = p_.parseExpr();
                if (e->k == Expr::Col && e->name.size() == 1 &&
                    (e->name.parts[0] == QLatin1String("SYSDATE") || e->name.parts[0] == QLatin1String("CURRENT_TIMESTAMP") ||
                     e->name.parts[0] == QLatin1String("SYSTIMESTAMP")))
                    def += cat_.postgres() ? QStringLiteral(" DEFAULT LOCALTIMESTAMP(0)") : QStringLiteral(" DEFAULT (datetime('now','localtime'))");
                else if (e->k == Expr::Col && e->name.size() == 1 && e->name.parts[0] == QLatin1String("USER"))
                    def += QStringLiteral(" DEFAULT NULL");
                else if (e->k == Expr::Number || e->k == Expr::String || e->k == Expr::Null)
                    def += QStringLiteral(" DEFAULT ") + pr.expr(*e, nullptr);
                else
                    def += QStringLiteral(" DEFAULT (") + pr.expr(*e, nullptr) + u')';
            } else if (p_.acceptKw("NOT")) {
                // A bare NULL in the next branch adds nothing to the definition.
                p_.expectKw("NULL");
                def += QStringLiteral(" NOT NULL");
            } else if (p_.acceptKw("NULL")) {
            } else if (p_.acceptKw("PRIMARY")) {
                p_.expectKw("KEY");
                // A column primary key records just this column.
                QString n = constraintName(ccname, QStringLiteral("PK_"), {});
                r.constraints.push_back({schema + u'.' + n, QStringLiteral("P"), r.table, {colName}, {}});
                def += QStringLiteral(" CONSTRAINT %1 PRIMARY KEY").arg(quoteIdent(n));
            } else if (p_.acceptKw("UNIQUE")) {
                QString n = constraintName(ccname, QStringLiteral("UK_"), {colName});
                r.constraints.push_back({schema + u'.' + n, QStringLiteral("U"), r.table, {colName}, {}});
                def += QStringLiteral(" CONSTRAINT %1 UNIQUE").arg(quoteIdent(n));
            } else if (p_.acceptKw("REFERENCES")) {
                QString n = constraintName(ccname, QStringLiteral("FK_"), {colName});
                // references records the R constraint itself, so nothing is pushed here.
                def += QStringLiteral(" CONSTRAINT %1 ").arg(quoteIdent(n)) + references(n, {colName});
            } else if (p_.acceptKw("CHECK")) {
                p_.expectOp("(");
                ExprP e = p_.parseExpr();
                p_.expectOp(")");
                QString n = constraintName(ccname, QStringLiteral("CK_"), {colName});
                r.constraints.push_back({schema + u'.' + n, QStringLiteral("C"), r.table, {colName}, {}});
                def += QStringLiteral(" CONSTRAINT %1 CHECK (%2)").arg(quoteIdent(n), pr.expr(*e, nullptr));
            } else {
                // Any other token ends this column's constraints.
                break;
            }
        }
        defs << def;
    } while (p_.acceptOp(","));
    // Closes the column and constraint list.
    p_.expectOp(")");
    while (!p_.atEnd() && !p_.peek().isOp(";")) p_.next(); // storage clauses
    // A bind variable printed in a DEFAULT or CHECK leaves params non-empty, and DDL does not
    // allow that.
    if (!pr.params.isEmpty()) throw Error(1027, QStringLiteral("ORA-01027: bind variables not allowed for data definition operations"));
    // The table SQL is written only after every definition is parsed, so a failure leaves r.sql
    // empty.
    r.sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(cat_.objectSql(r.table), defs.join(QStringLiteral(", ")));
    return r;
}

Translated StatementTranslator::createIndex(bool unique)
{
    Translated r;
    r.kind = StmtKind::Ddl;
    // The index name is qualified the same way as a created table, while the table is qualified as
    // in DROP.
    QString name = qualify(p_.parseName(), true);
    p_.expectKw("ON");
    r.table = qualify(p_.parseName(), false);
    p_.expectOp("(");
    QStringList cols, raw;
    do {
        QString c = p_.parseName().parts.last();
        raw << c;
        QString t = quoteIdent(c);
        // ASC is accepted and not written, since it is the default order.
        if (p_.acceptKw("DESC")) t += QStringLiteral(" DESC");
        else p_.acceptKw("ASC");
        cols << t;
    } while (p_.acceptOp(","));
    p_.expectOp(")");
    while (!p_.atEnd() && !p_.peek().isOp(";")) p_.next();
    // Only unique indexes are recorded, as U constraints with the column names unquoted.
    if (unique) r.constraints.push_back({name, QStringLiteral("U"), r.table, raw, {}});
    // Trailing clauses after the column list were skipped above and do not reach the SQL.
    r.sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                .arg(unique ? QStringLiteral("UNIQUE ") : QString(),
                     // the server keeps an index in its table's schema
                     cat_.postgres() ? quoteIdent(Printer::bareName(name)) : quoteIdent(name), cat_.objectSql(r.table),
                     cols.join(QStringLiteral(", ")));
    return r;
}

Translated StatementTranslator::createSequence()
{
    Translated r;
    r.kind = StmtKind::Ddl;
    // Sequences produce no SQL: the start and increment read here are what the caller gets.
    r.special = Translated::Special::CreateSequence;
    r.objectName = qualify(p_.parseName(), true);
    auto number = [&]() {
        bool neg = p_.acceptOp("-");
        const Token& t = p_.next();
        if (t.kind != Tok::Number) syntaxError(t, QStringLiteral("a number"));
        bool ok = false;
        // A value that is not a whole number, such as 1.5, does not convert and raises ORA-04001.
        long long v = t.text.toLongLong(&ok);
        if (!ok) throw Error(4001, QStringLiteral("ORA-04001: sequence parameter must be an integer (%1)").arg(t.text));
        return neg ? -v : v;
    };
    // MINVALUE, MAXVALUE and CACHE values are read and dropped; other words are skipped one token
    // at a time.
    while (!p_.atEnd() && !p_.peek().isOp(";")) {
        if (p_.acceptKw("START")) { p_.expectKw("WITH"); r.start = number(); }
        else if (p_.acceptKw("INCREMENT")) { p_.expectKw("BY"); r.increment = number(); }
        else if (p_.acceptKw("MINVALUE") || p_.acceptKw("MAXVALUE") || p_.acceptKw("CACHE")) number();
        else p_.next(); // NOCACHE, NOCYCLE, ORDER, NOMAXVALUE...
    }
    // INCREMENT BY 0 is rejected.
    if (r.increment == 0) throw Error(4002, QStringLiteral("ORA-04002: INCREMENT must be a non-zero integer"));
    return r;
}

Translated StatementTranslator::createView(bool orReplace)
{
    Translated r;
    r.kind = StmtKind::Ddl;
    r.table = qualify(p_.parseName(), true);
    QStringList cols;
    // An optional list of view column names.
    if (p_.acceptOp("(")) {
        do cols << quoteIdent(p_.parseName().parts.last()); while (p_.acceptOp(","));
        p_.expectOp(")");
    }
    p_.expectKw("AS");
    Printer pr(cat_, src_);
    QueryP q = p_.parseQuery();
    // Clauses after WITH are skipped up to the end of the statement.
    if (p_.acceptKw("WITH")) { while (!p_.atEnd() && !p_.peek().isOp(";")) p_.next(); }
    QString body = pr.printQuery(*q, nullptr);
    // A bind variable in the view's query cannot be stored in its definition.
    if (!pr.params.isEmpty()) throw Error(1027, QStringLiteral("ORA-01027: bind variables not allowed for data definition operations"));
    QString create = QStringLiteral("CREATE VIEW %1%2 AS %3")
                         .arg(cat_.objectSql(r.table), cols.isEmpty() ? QString() : QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')', body);
    // OR REPLACE becomes two steps, and the DROP must run before the CREATE; r.sql itself stays
    // empty.
    if (orReplace) {
        Translated drop;
        drop.kind = StmtKind::Ddl;
        drop.sql = QStringLiteral("DROP VIEW IF EXISTS ") + cat_.objectSql(r.table);
        Translated make;
        make.kind = StmtKind::Ddl;
        make.sql = create;
        make.table = r.table;
        r.steps.push_back(std::move(drop));
        r.steps.push_back(std::move(make));
    } else {
        r.sql = create;
    }
    return r;
}

Translated StatementTranslator::drop()
{
    // Consumes DROP itself.
    p_.next();
    Translated r;
    r.kind = StmtKind::Ddl;
    r.dropsObjects = true;
    // PUBLIC is accepted and ignored, as in CREATE.
    p_.acceptKw("PUBLIC");
    if (p_.acceptKw("TABLE")) {
        r.table = qualify(p_.parseName(), false);
        r.sql = QStringLiteral("DROP TABLE ") + cat_.objectSql(r.table);
        // CASCADE CONSTRAINTS and PURGE are accepted but not written into the SQL.
        p_.acceptKw("CASCADE"); p_.acceptKw("CONSTRAINTS"); p_.acceptKw("PURGE");
    } else if (p_.acceptKw("VIEW")) {
        r.table = qualify(p_.parseName(), false);
        r.sql = QStringLiteral("DROP VIEW ") + cat_.objectSql(r.table);
    } else if (p_.acceptKw("INDEX")) {
        // The index name is qualified as in createIndex and quoted whole.
        r.sql = QStringLiteral("DROP INDEX ") + quoteIdent(qualify(p_.parseName(), true));
    } else if (p_.acceptKw("SEQUENCE")) {
        // Sequences and synonyms produce no SQL: the special kind and qualified name are all the
        // caller gets.
        r.special = Translated::Special::DropSequence;
        r.objectName = qualify(p_.parseName(), true);
    } else if (p_.acceptKw("SYNONYM")) {
        r.special = Translated::Special::DropSynonym;
        r.objectName = qualify(p_.parseName(), true);
    } else {
        unsupported(QStringLiteral("DROP %1").arg(p_.peek().text));
    }
    return r;
}

} // namespace rg::sql::syntax
