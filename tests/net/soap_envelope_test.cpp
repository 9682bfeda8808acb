/*
 * Exercises the SOAP 1.1 RPC helpers from both directions. readRpcResult takes a reply and the
 * RpcCall that produced it and returns the text of its return part, which parseXsdBoolean turns
 * into a bool. Every other outcome must raise a SoapError whose kind and message the case table
 * fixes. buildRpcRequest is checked by reading its output back element by element with
 * QXmlStreamReader. envelope() and response() build the replies, the latter wrapping parts in
 * statusWSResponse in the call's namespace.
 */
#include "net/soap_envelope.h"
#include "soap_error_printer.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <optional>

using namespace rg::net;

namespace {

QByteArray envelope(const QByteArray& body, const QByteArray& header = {})
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
        + header + "<SOAP-ENV:Body>" + body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

QByteArray response(const QByteArray& parts)
{
    return envelope("<NS1:statusWSResponse xmlns:NS1=\"urn:u_sDM-IsDM\">" + parts + "</NS1:statusWSResponse>");
}

} // namespace

TEST(RpcReply, ReadsTheBooleanResultOrReportsWhatIsWrong)
{
    // Notable cases: the fault message must carry the outer faultstring, not the one in detail. An
    // empty Body lacks a result, whereas a missing Body is malformed. In the entity case the
    // DOCTYPE replaces the XML declaration, whose length mid() skips, so that "&t;" would expand
    // to "true"; the reply must still be refused.
    const struct {
        const char* name;
        QByteArray reply;
        // Empty exactly when the case must fail.
        std::optional<bool> result;   // expected result, or
        // Defaults to MalformedReply, so cases of that kind may omit it.
        SoapErrorKind kind = SoapErrorKind::MalformedReply; // the expected failure
        // Empty by default, and every message contains the empty string.
        const char* mentions = "";    // text the failure message must contain
    } cases[] = {
        {"typed true", response("<return xsi:type=\"xsd:boolean\">true</return>"), true},
        {"false, other prefix",
         envelope("<ns1:statusWSResponse xmlns:ns1=\"urn:u_sDM-IsDM\"><return>false</return></ns1:statusWSResponse>"),
         false},
        {"numeric 1", response("<return>1</return>"), true},
        {"blanks around 0", response("<return>\n 0 \n</return>"), false},
        {"header before body",
         envelope("<NS1:statusWSResponse xmlns:NS1=\"urn:u_sDM-IsDM\"><return>true</return></NS1:statusWSResponse>",
                  "<SOAP-ENV:Header><x>1</x></SOAP-ENV:Header>"),
         true},
        {"other parts around the result", response("<ErrorCount>3</ErrorCount><return>false</return><x/>"), false},
        {"fault",
         envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                  "<faultstring>Banco do PDV fechado</faultstring><detail><faultstring>inner</faultstring></detail>"
                  "</SOAP-ENV:Fault>"),
         {}, SoapErrorKind::Fault, "Banco do PDV fechado"},
        {"not a boolean", response("<return>yes</return>"), {}, SoapErrorKind::MalformedReply, "yes"},
        {"empty result", response("<return></return>"), {}, SoapErrorKind::MalformedReply},
        {"structured result", response("<return><b>true</b></return>"), {}, SoapErrorKind::MalformedReply},
        {"multi-reference result", response("<return href=\"#1\"/>"), {}, SoapErrorKind::MalformedReply},
        {"no return part", response("<result>true</result>"), {}, SoapErrorKind::MissingResult, "return"},
        {"nil result", response("<return xsi:nil=\"true\"/>"), {}, SoapErrorKind::MissingResult},
        {"empty body", envelope(""), {}, SoapErrorKind::MissingResult},
        {"no body",
         "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"/>", {},
         SoapErrorKind::MalformedReply},
        {"SOAP 1.2",
         "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body/></env:Envelope>", {},
         SoapErrorKind::MalformedReply, "1.2"},
        {"not XML", "Internal error", {}, SoapErrorKind::MalformedReply},
        {"empty", "", {}, SoapErrorKind::MalformedReply},
        {"truncated", response("<return>true</return>").chopped(20), {}, SoapErrorKind::MalformedReply},
        {"entity in DOCTYPE",
         "<!DOCTYPE e [<!ENTITY t \"true\">]>"
             + response("<return>&t;</return>").mid(int(qstrlen("<?xml version=\"1.0\" encoding=\"utf-8\"?>"))),
         {}, SoapErrorKind::MalformedReply},
    };
    // The wrapper element is matched by namespace rather than prefix, so the "ns1" case still
    // matches.
    RpcCall call;
    call.operation = QStringLiteral("statusWS");
    call.namespaceUri = QStringLiteral("urn:u_sDM-IsDM");
    call.soapAction = QStringLiteral("urn:u_sDM-IsDM#statusWS");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // An ASSERT failing inside the loop ends the whole test, so later cases do not run.
            const bool result = parseXsdBoolean(readRpcResult(c.reply, call));
            ASSERT_TRUE(c.result.has_value()) << "accepted as " << result;
            EXPECT_EQ(result, *c.result);
        } catch (const SoapError& e) {
            ASSERT_FALSE(c.result.has_value()) << e.what();
            EXPECT_EQ(e.kind(), c.kind) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mentions))) << e.what();
        }
    }
}

TEST(RpcRequest, WritesTheOperationInItsNamespaceWithTypedArguments)
{
    RpcCall call;
    call.operation = QStringLiteral("AS_GetParams");
    call.arguments = {{"ProviderName", "string", "a<b & \"c\" ção"}, {"Count", "int", "5"}};
    // The namespace is passed as an argument here; call.namespaceUri is left unset.
    const QByteArray request = buildRpcRequest(call, QStringLiteral("urn:u_sDM-IsDM"));

    QXmlStreamReader r(request);
    // path holds the local names of open elements: depth 1 is Envelope, 2 is Body, 3 is the
    // operation and 4 is a part.
    QStringList path;
    QStringList seen;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            path << r.name().toString();
            if (path.size() == 1 || path.size() == 2) {
                EXPECT_EQ(r.namespaceUri(), u"http://schemas.xmlsoap.org/soap/envelope/");
            }
            if (path.size() == 3) {
                EXPECT_EQ(r.namespaceUri(), u"urn:u_sDM-IsDM");
                EXPECT_EQ(r.name(), u"AS_GetParams");
            }
            if (path.size() == 4) {
                EXPECT_TRUE(r.namespaceUri().isEmpty()); // RPC parts are unqualified
                const auto type = r.attributes().value(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                                                 QStringLiteral("type"));
                const auto colon = type.indexOf(u':');
                ASSERT_GT(colon, 0);
                // The type's prefix must be declared for the XML Schema namespace.
                const auto prefix = type.left(colon).toString();
                // The check is textual and expects the declaration in double quotes.
                EXPECT_TRUE(request.contains(("xmlns:" + prefix + "=\"http://www.w3.org/2001/XMLSchema\"").toUtf8()))
                    << prefix.toStdString();
                // readElementText consumes the part's end element, so the loop never sees it and
                // the name is popped here.
                seen << r.name().toString() + "=" + type.mid(colon + 1).toString() + ":" + r.readElementText();
                path.removeLast();
            }
        } else if (r.isEndElement()) {
            path.removeLast();
        }
    }
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    // The argument with <, & and quotes comes back intact, so the writer escapes it, and the parts
    // keep the order given.
    EXPECT_EQ(seen, (QStringList{QString::fromUtf8("ProviderName=string:a<b & \"c\" ção"), "Count=int:5"}));
}
