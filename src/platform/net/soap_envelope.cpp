/*
 * Writes the SOAP 1.1 RPC request with QXmlStreamWriter and reads the reply with one streaming
 * pass of QXmlStreamReader. The root must be a SOAP 1.1 Envelope. Only the first Body is read, and
 * within it only the first entry, which is taken either as a Fault or as the response wrapper; all
 * else is skipped. After that pass the rest of the document is read so that late XML errors
 * surface. Outcomes are then chosen in order: XML error, no Body, Fault, empty Body, missing part,
 * nil result, text.
 */
#include "soap_envelope.h"

#include "soap_error.h"
#include "xml_reading.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace rg::net {

namespace {

[[noreturn]] void malformed(const QString& why)
{
    throw SoapError(SoapErrorKind::MalformedReply, QStringLiteral("Malformed SOAP reply: %1").arg(why));
}

bool isEnv(const QXmlStreamReader& r, QStringView name)
{
    // Compares namespace and local name, so any prefix for the envelope namespace matches.
    return r.namespaceUri() == QStringView(xml::soapEnvelopeNs) && r.name() == name;
}

struct Fault {
    QString code;
    QString text;
};

// Reads <Fault> (the reader stands on its start element).
Fault readFault(QXmlStreamReader& r)
{
    Fault fault;
    // depth counts open elements inside Fault. For <Fault><detail><x/></detail></Fault>: detail
    // raises it to 2, x to 3, their ends bring it back to 1, and Fault's end brings it to 0 and
    // stops the loop.
    int depth = 1;
    while (depth > 0 && xml::nextElementToken(r)) {
        if (r.isEndElement()) {
            --depth;
            continue;
        }
        // faultcode and faultstring are children of Fault (unqualified, though
        // some stacks qualify them).
        if (depth == 1 && r.name() == u"faultcode") {
            // readElementText consumes the element's end tag, so depth is not raised for faultcode
            // or faultstring.
            fault.code = r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (depth == 1 && r.name() == u"faultstring") {
            fault.text = r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else {
            ++depth;
        }
    }
    return fault;
}

struct Result {
    bool found = false;
    bool nil = false;
    QString text;
};

// Reads the RPC response wrapper (reader on its start element) and picks the result part.
Result readResponse(QXmlStreamReader& r, const QString& resultPart)
{
    Result result;
    while (xml::nextElementToken(r)) {
        if (r.isEndElement())
            break;
        // Only the first matching child is taken; an empty resultPart picks the first child
        // whatever its name.
        const bool wanted = !result.found
            && (resultPart.isEmpty() ? true : xml::localPart(r.name()) == resultPart);
        if (!wanted) {
            xml::skipElement(r);
            continue;
        }
        result.found = true;
        // xsi:nil counts as set for "true" or "1", blanks trimmed.
        const auto nil = r.attributes().value(QString::fromUtf16(xml::xsiNs), QLatin1StringView("nil")).trimmed();
        result.nil = nil == u"true" || nil == u"1";
        if (r.attributes().hasAttribute(QLatin1StringView("href")))
            malformed(QStringLiteral("multi-reference results are not supported"));
        // A child element inside the part makes the reader fail, which becomes MalformedReply
        // below.
        result.text = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (r.hasError())
            malformed(QStringLiteral("result part '%1': %2").arg(resultPart, r.errorString()));
    }
    return result;
}

} // namespace

QByteArray buildRpcRequest(const RpcCall& call, const QString& namespaceUri)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    // Declared before any element is open, so they go on Envelope and the prefixes hold for the
    // whole message.
    w.writeNamespace(QString::fromUtf16(xml::soapEnvelopeNs), QStringLiteral("SOAP-ENV"));
    w.writeNamespace(QString::fromUtf16(xml::xsdNs), QStringLiteral("xsd"));
    w.writeNamespace(QString::fromUtf16(xml::xsiNs), QStringLiteral("xsi"));
    w.writeNamespace(QString::fromUtf16(xml::soapEncodingNs), QStringLiteral("SOAP-ENC"));
    w.writeStartElement(QString::fromUtf16(xml::soapEnvelopeNs), QStringLiteral("Envelope"));
    w.writeStartElement(QString::fromUtf16(xml::soapEnvelopeNs), QStringLiteral("Body"));
    w.writeAttribute(QString::fromUtf16(xml::soapEnvelopeNs), QStringLiteral("encodingStyle"),
                     QString::fromUtf16(xml::soapEncodingNs));
    // The operation element is written in namespaceUri under the prefix NS1.
    w.writeNamespace(namespaceUri, QStringLiteral("NS1"));
    w.writeStartElement(namespaceUri, call.operation);
    for (const auto& arg : call.arguments) {
        // Argument elements carry no namespace; {id, int, 7} is written as <id
        // xsi:type="xsd:int">7</id>.
        w.writeStartElement(arg.name);
        if (!arg.xsdType.isEmpty())
            w.writeAttribute(QString::fromUtf16(xml::xsiNs), QStringLiteral("type"),
                             QStringLiteral("xsd:") + arg.xsdType);
        // The writer escapes markup characters in the value.
        w.writeCharacters(arg.value);
        w.writeEndElement();
    }
    // Closes the operation, Body and Envelope, in that order.
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

QString readRpcResult(const QByteArray& reply, const RpcCall& call)
{
    QXmlStreamReader r(reply);
    // An empty reply reports "empty reply", and unreadable input reports the reader's error.
    if (!xml::nextElementToken(r))
        malformed(r.hasError() ? r.errorString() : QStringLiteral("empty reply"));
    // A SOAP 1.2 envelope gets its own message rather than the generic root-element one.
    if (r.namespaceUri() == QStringView(xml::soap12EnvelopeNs))
        malformed(QStringLiteral("SOAP 1.2 envelope where SOAP 1.1 was expected"));
    if (!isEnv(r, u"Envelope"))
        malformed(QStringLiteral("the root element is not a SOAP 1.1 Envelope"));

    bool bodySeen = false;
    bool responseSeen = false;
    bool faultSeen = false;
    Fault fault;
    Result result;
    // Children of Envelope: optional Header, then Body.
    while (xml::nextElementToken(r)) {
        if (r.isEndElement())
            break;
        // Header and any other non-Body child, and any second Body, are skipped whole.
        if (!isEnv(r, u"Body") || bodySeen) {
            xml::skipElement(r);
            continue;
        }
        bodySeen = true;
        while (xml::nextElementToken(r)) {
            if (r.isEndElement())
                break;
            // Only the first body entry is read; a Fault or a response that comes later is
            // ignored.
            if (faultSeen || responseSeen) { // further body entries (multi-ref values)
                xml::skipElement(r);
            } else if (isEnv(r, u"Fault")) {
                faultSeen = true;
                fault = readFault(r);
            } else {
                responseSeen = true;
                result = readResponse(r, call.resultPart);
            }
        }
    }
    // Reads to the end of input, so an error after the Body (such as an unclosed tag) is reported
    // and outranks a Fault already read.
    while (!r.hasError() && xml::nextElementToken(r)) {
    }
    if (r.hasError())
        malformed(QStringLiteral("%1 (line %2, column %3)")
                      .arg(r.errorString())
                      .arg(r.lineNumber())
                      .arg(r.columnNumber()));
    if (!bodySeen)
        malformed(QStringLiteral("the envelope has no Body"));
    if (faultSeen) {
        throw SoapError(SoapErrorKind::Fault,
                        QStringLiteral("SOAP Fault %1: %2")
                            .arg(fault.code.isEmpty() ? QStringLiteral("(no code)") : fault.code,
                                 fault.text.isEmpty() ? QStringLiteral("(no text)") : fault.text));
    }
    const QString part = call.resultPart.isEmpty() ? QStringLiteral("(first)") : call.resultPart;
    if (!responseSeen)
        throw SoapError(SoapErrorKind::MissingResult,
                        QStringLiteral("The reply to %1 has an empty Body").arg(call.operation));
    // The part is shown as "(first)" when resultPart is empty.
    if (!result.found)
        throw SoapError(SoapErrorKind::MissingResult,
                        QStringLiteral("The reply to %1 has no result part %2").arg(call.operation, part));
    if (result.nil)
        throw SoapError(SoapErrorKind::MissingResult,
                        QStringLiteral("The reply to %1 has a nil result").arg(call.operation));
    return result.text;
}

bool parseXsdBoolean(const QString& text)
{
    const auto t = QStringView(text).trimmed();
    // Case-sensitive: "TRUE" or "yes" fall through to MalformedReply.
    if (t == u"true" || t == u"1")
        return true;
    if (t == u"false" || t == u"0")
        return false;
    // At most 40 characters of the text go into the message.
    malformed(QStringLiteral("'%1' is not a boolean").arg(t.left(40).toString()));
}

} // namespace rg::net
