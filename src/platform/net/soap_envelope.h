#pragma once
// SOAP 1.1 RPC messages: writing the request envelope and reading the result
// (or the Fault) from the reply. Replies are untrusted: a DOCTYPE is refused.
#include <QList>
#include <QString>

class QByteArray;

namespace rg::net {

// One parameter of an RPC call, written as <name xsi:type="xsd:TYPE">value</name>.
struct RpcArgument {
    QString name;
    QString xsdType; // "string", "int", "boolean", ...
    QString value;
};

// An RPC-style operation call. `soapAction` and `namespaceUri` are the
// interface's own; a WSDL that states them takes precedence.
struct RpcCall {
    QString operation;
    QString namespaceUri;
    QString soapAction;
    QList<RpcArgument> arguments;
    QString resultPart = QStringLiteral("return"); // empty: the first part of the answer
};

// The request envelope (SOAP encoding, body element in `namespaceUri`).
QByteArray buildRpcRequest(const RpcCall& call, const QString& namespaceUri);

// Text of the result part of a reply. Throws SoapError: Fault (with the fault
// code and string), MalformedReply, or MissingResult.
QString readRpcResult(const QByteArray& reply, const RpcCall& call);

// xsd:boolean ("true", "false", "1", "0", blanks around allowed);
// throws SoapError(MalformedReply) on anything else.
bool parseXsdBoolean(const QString& text);

} // namespace rg::net
