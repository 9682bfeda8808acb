#pragma once
// Reading statement texts the way the dataset layer needs them: parameter
// names, comment-only statements, the leading keyword.
#include <QString>
#include <QStringList>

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

} // namespace rg::data
