#pragma once
// Reading statement texts the way the dataset layer needs them: parameter
// names, comment-only statements, the leading keyword.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace rg::data {

// Names of the parameters of a statement (":NAME", ':"Quoted name"'), in order
// of first appearance, spelled as first written; a name used again in another
// case is the same parameter. "::" is a literal colon. Literals ('...'),
// quoted identifiers and comments ("/* */", "--") hold no parameters.
QStringList parseParamNames(const QString& sql);

// True when the text holds nothing but comments and blanks (and is not empty).
bool isCommentOnly(const QString& sql);

// The first word of the statement outside comments, upper-cased ("UPDATE").
QString leadingKeyword(const QString& sql);

// What the save of one row needs from its UPDATE or DELETE: the table as
// written (with its alias), the condition after WHERE as written, and the
// plain assignments of an UPDATE ("COLUMN = :NAME": the column, upper-cased
// and without its qualifier, and the parameter's name). Assignments of any
// other form are left out. Empty target or condition: the text is no UPDATE
// or DELETE of rows chosen by a WHERE (a block, a statement without WHERE).
struct RowStatement {
    QString target;
    QString where;
    std::vector<std::pair<QString, QString>> assignments;
    bool valid() const { return !target.isEmpty() && !where.isEmpty(); }
};
RowStatement parseRowStatement(const QString& sql);

} // namespace rg::data
