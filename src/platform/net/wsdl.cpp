/*
 * Turns a WSDL 1.1 document into a WsdlDefinition in one forward pass of a QXmlStreamReader.
 * parseWsdl checks the root, then hands each top-level message, binding and service element to its
 * reader. Each reader takes the element the stream stands on, records its attributes, and walks
 * its children with readChildren, skipping any child it does not handle. Every reader must leave
 * the stream just past its element's end tag, or the parent's loop loses its place. Malformed
 * input, a DOCTYPE or an import ends in a SoapError of kind InvalidWsdl, and the lookup methods
 * search the parsed lists by name.
 */
#include "wsdl.h"

#include "soap_error.h"
#include "xml_reading.h"

#include <QByteArray>
#include <QXmlStreamReader>

namespace rg::net {

namespace {

// Linear search that returns the first item with a matching name, so a later item with the same
// name is never found, and returns nullptr when nothing matches. The pointer points into the list
// and is only good while the list is unchanged.
template <typename T>
const T* findByName(const QList<T>& items, const QString& name)
{
    for (const auto& item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

// Never returns: callers rely on the throw to stop parsing at the first problem.
[[noreturn]] void invalid(const QString& why)
{
    throw SoapError(SoapErrorKind::InvalidWsdl, QStringLiteral("Invalid WSDL: %1").arg(why));
}

// Compares namespace URI and local name, so any prefix the document binds to the WSDL namespace
// works, and a same-named element in another namespace does not match.
bool isWsdl(const QXmlStreamReader& r, QStringView name)
{
    return r.namespaceUri() == QStringView(xml::wsdlNs) && r.name() == name;
}

bool isWsdlSoap(const QXmlStreamReader& r, QStringView name)
{
    return r.namespaceUri() == QStringView(xml::wsdlSoapNs) && r.name() == name;
}

QString attr(const QXmlStreamReader& r, const char* name)
{
    return r.attributes().value(QLatin1StringView(name)).toString();
}

// For attributes holding a qualified reference (message, type, binding), the prefix is dropped.
// Later lookups therefore go by local name only, whatever namespace the prefix named.
QString localAttr(const QXmlStreamReader& r, const char* name)
{
    return xml::localPart(r.attributes().value(QLatin1StringView(name))).toString();
}

// Reads the children of the current element; calls `child` on each start
// element, which must consume that element completely.
template <typename F>
void readChildren(QXmlStreamReader& r, F child)
{
    // Stops on the parent's end tag. It also stops when nextElementToken fails at end of input or
    // on an error, and the error stays on the reader for parseWsdl to report.
    while (xml::nextElementToken(r)) {
        if (r.isEndElement())
            return;
        // The callback must consume the whole child; one that returned on the start tag would make
        // the child's own children look like siblings here.
        child();
    }
}

WsdlMessage readMessage(QXmlStreamReader& r)
{
    WsdlMessage message;
    message.name = attr(r, "name");
    readChildren(r, [&] {
        // Only the part's name is kept; skipElement runs for every child, part or not, to move
        // past its end tag.
        if (isWsdl(r, u"part"))
            message.parts << attr(r, "name");
        xml::skipElement(r);
    });
    return message;
}

// <input>/<output> of a binding operation: its message and the soap:body.
void readBindingIo(QXmlStreamReader& r, QString& message, QString* use, QString* ns)
{
    // The message name is always read; output passes null for use and ns because only its message
    // is kept. With several soap:body children the last one wins.
    message = localAttr(r, "message");
    readChildren(r, [&] {
        if (isWsdlSoap(r, u"body")) {
            if (use)
                *use = attr(r, "use");
            if (ns)
                *ns = attr(r, "namespace");
        }
        xml::skipElement(r);
    });
}

WsdlOperation readBindingOperation(QXmlStreamReader& r, const QString& defaultStyle)
{
    WsdlOperation op;
    op.name = attr(r, "name");
    // The operation starts from the binding's style, and an absent or empty style attribute keeps
    // it.
    op.style = defaultStyle;
    readChildren(r, [&] {
        if (isWsdlSoap(r, u"operation")) {
            op.soapAction = attr(r, "soapAction");
            const auto style = attr(r, "style");
            if (!style.isEmpty())
                op.style = style;
            xml::skipElement(r);
        } else if (isWsdl(r, u"input")) {
            readBindingIo(r, op.inputMessage, &op.use, &op.namespaceUri);
        } else if (isWsdl(r, u"output")) {
            readBindingIo(r, op.outputMessage, nullptr, nullptr);
        } else {
            xml::skipElement(r);
        }
    });
    return op;
}

WsdlBinding readBinding(QXmlStreamReader& r)
{
    WsdlBinding binding;
    binding.name = attr(r, "name");
    binding.portType = localAttr(r, "type");
    // The style is copied into each operation as it is read, so a soap:binding placed after some
    // operations does not change the style those operations inherited.
    binding.style = QStringLiteral("document"); // WSDL 1.1 default
    readChildren(r, [&] {
        if (isWsdlSoap(r, u"binding")) {
            // Set only by an element in the WSDL SOAP 1.1 binding namespace; bindings for other
            // protocols keep false.
            binding.soap11 = true;
            const auto style = attr(r, "style");
            if (!style.isEmpty())
                binding.style = style;
            xml::skipElement(r);
        } else if (isWsdl(r, u"operation")) {
            binding.operations << readBindingOperation(r, binding.style);
        } else {
            xml::skipElement(r);
        }
    });
    return binding;
}

WsdlService readService(QXmlStreamReader& r)
{
    WsdlService service;
    service.name = attr(r, "name");
    readChildren(r, [&] {
        if (!isWsdl(r, u"port")) {
            xml::skipElement(r);
            return;
        }
        WsdlPort port;
        port.name = attr(r, "name");
        port.binding = localAttr(r, "binding");
        readChildren(r, [&] {
            if (isWsdlSoap(r, u"address"))
                port.address = attr(r, "location").trimmed();
            xml::skipElement(r);
        });
        service.ports << port;
    });
    return service;
}

} // namespace

// Each lookup is a findByName over the matching list, so duplicate names resolve to the first
// entry.
const WsdlOperation* WsdlBinding::operation(const QString& n) const { return findByName(operations, n); }
const WsdlPort* WsdlService::port(const QString& n) const { return findByName(ports, n); }
const WsdlService* WsdlDefinition::service(const QString& n) const { return findByName(services, n); }
const WsdlBinding* WsdlDefinition::binding(const QString& n) const { return findByName(bindings, n); }
const WsdlMessage* WsdlDefinition::message(const QString& n) const { return findByName(messages, n); }

WsdlDefinition parseWsdl(const QByteArray& document)
{
    QXmlStreamReader r(document);
    // An empty document, or a DOCTYPE before the root (which nextElementToken turns into an
    // error), stops here.
    if (!xml::nextElementToken(r)) {
        invalid(r.hasError() ? r.errorString() : QStringLiteral("empty document"));
    }
    if (!isWsdl(r, u"definitions"))
        invalid(QStringLiteral("the root element is not a WSDL 1.1 definitions element"));

    WsdlDefinition def;
    def.name = attr(r, "name");
    def.targetNamespace = attr(r, "targetNamespace");
    // An import is only noted at this point, so the rest of the document is still checked and an
    // XML error is reported ahead of the import.
    bool importFound = false;
    readChildren(r, [&] {
        if (isWsdl(r, u"message")) {
            def.messages << readMessage(r);
        } else if (isWsdl(r, u"binding")) {
            def.bindings << readBinding(r);
        } else if (isWsdl(r, u"service")) {
            def.services << readService(r);
        } else {
            if (isWsdl(r, u"import"))
                importFound = true;
            xml::skipElement(r);
        }
    });
    // Read to the end so that trailing garbage or a truncated document is noticed.
    while (!r.hasError() && xml::nextElementToken(r)) {
    }
    // The reader's line and column locate the error in the message.
    if (r.hasError())
        invalid(QStringLiteral("%1 (line %2, column %3)")
                    .arg(r.errorString())
                    .arg(r.lineNumber())
                    .arg(r.columnNumber()));
    if (importFound)
        invalid(QStringLiteral("imported WSDL documents are not followed"));
    return def;
}

} // namespace rg::net
