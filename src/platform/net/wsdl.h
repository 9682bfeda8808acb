#pragma once
// Reader of WSDL 1.1 documents: the parts a SOAP 1.1 RPC client needs
// (services, ports with their address, bindings with their operations).
// The document is untrusted: a DOCTYPE is refused, imports are not followed.
#include <QList>
#include <QString>
#include <QStringList>

class QByteArray;

namespace rg::net {

struct WsdlOperation {
    QString name;
    QString soapAction;
    QString style;          // "rpc" or "document" (the binding's default when not given)
    QString use;            // "encoded" or "literal", of the input body
    QString namespaceUri;   // namespace of the input body (RPC wrapper element)
    QString inputMessage;   // local name of the input message
    QString outputMessage;  // local name of the output message
};

struct WsdlBinding {
    QString name;
    QString portType;       // local name
    bool soap11 = false;    // carries a SOAP 1.1 soap:binding
    QString style;          // default style of its operations
    QList<WsdlOperation> operations;
    const WsdlOperation* operation(const QString& name) const;
};

struct WsdlPort {
    QString name;
    QString binding;        // local name
    QString address;        // soap:address location (SOAP 1.1); empty when absent
};

struct WsdlService {
    QString name;
    QList<WsdlPort> ports;
    const WsdlPort* port(const QString& name) const;
};

struct WsdlMessage {
    QString name;
    QStringList parts;
};

struct WsdlDefinition {
    QString name;
    QString targetNamespace;
    QList<WsdlMessage> messages;
    QList<WsdlBinding> bindings;
    QList<WsdlService> services;
    const WsdlService* service(const QString& name) const;
    const WsdlBinding* binding(const QString& name) const;
    const WsdlMessage* message(const QString& name) const;
};

// Reads a WSDL document; throws SoapError(InvalidWsdl) when it is not a
// well-formed WSDL 1.1 document, declares a DOCTYPE or imports other documents.
WsdlDefinition parseWsdl(const QByteArray& document);

} // namespace rg::net
