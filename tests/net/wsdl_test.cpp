/*
 * Runs parseWsdl against the IsDM description read from the file named by RG_ISDM_WSDL and against
 * documents it must refuse. The first test walks the result the way a client would: from service
 * to port, from the port's binding name to the binding, and from an operation to its messages.
 * Each lookup returns null for an unknown name. The second test requires every refused document to
 * throw a SoapError of kind InvalidWsdl.
 */
#include "soap_error_printer.h"
#include "net/wsdl.h"

#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>

using namespace rg::net;

namespace {

QByteArray readFile(const char* path)
{
    QFile file(QString::fromUtf8(path));
    // A failed open marks the test failed but continues, and readAll then returns an empty array.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path;
    return file.readAll();
}

} // namespace

// The IsDM description as a Delphi SOAP server publishes it: RPC/encoded,
// operations in the order of the interface, each action "namespace#operation".
TEST(IsDMWsdl, DescribesTheTerminalInterface)
{
    const auto def = parseWsdl(readFile(RG_ISDM_WSDL));
    const auto* service = def.service(QStringLiteral("IsDMservice"));
    ASSERT_NE(service, nullptr);
    const auto* port = service->port(QStringLiteral("IsDMPort"));
    ASSERT_NE(port, nullptr);
    EXPECT_FALSE(port->address.isEmpty());
    const auto* binding = def.binding(port->binding);
    ASSERT_NE(binding, nullptr);
    EXPECT_TRUE(binding->soap11);

    const QStringList expected = {
        "AS_ApplyUpdates", "AS_GetRecords", "AS_DataRequest", "AS_GetProviderNames", "AS_GetParams",
        "AS_RowRequest",   "AS_Execute",    "statusWS",       "RecepcaoFechamento", "CaixaAbertoConsulta",
    };
    QStringList names;
    for (const auto& op : binding->operations) {
        names << op.name;
        SCOPED_TRACE(op.name.toStdString());
        // Each action is the namespace, "#", then the operation name.
        EXPECT_EQ(op.soapAction, "urn:u_sDM-IsDM#" + op.name);
        EXPECT_EQ(op.style, "rpc");
        EXPECT_EQ(op.use, "encoded");
        EXPECT_EQ(op.namespaceUri, "urn:u_sDM-IsDM");
    }
    // The list comparison also fixes the order of the operations.
    EXPECT_EQ(names, expected);

    const auto* status = binding->operation(QStringLiteral("statusWS"));
    ASSERT_NE(status, nullptr);
    const auto* input = def.message(status->inputMessage);
    const auto* output = def.message(status->outputMessage);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(input->parts.isEmpty());
    // statusWS has no input parts and one output part, "return", the part readRpcResult reads in
    // the envelope tests.
    EXPECT_EQ(output->parts, QStringList{"return"});
}

TEST(WsdlReader, RefusesUnsafeOrBrokenDocuments)
{
    // Cases refused: DTDs with internal or external entities, an external DTD, content that is not
    // WSDL 1.1, the real file cut in half or followed by a second root, and an import of another
    // WSDL.
    const QByteArray wsdl = readFile(RG_ISDM_WSDL);
    const struct {
        const char* name;
        QByteArray document;
    } cases[] = {
        {"internal entities",
         "<?xml version=\"1.0\"?><!DOCTYPE definitions [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
         "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" name=\"&b;\"/>"},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE definitions [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
         "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\"><service name=\"&x;\"/></definitions>"},
        {"external DTD",
         "<!DOCTYPE definitions SYSTEM \"http://127.0.0.1:9/wsdl.dtd\">"
         "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\"/>"},
        {"not XML", "IsDM is running"},
        {"empty", ""},
        {"HTML page", "<html><body>It works!</body></html>"},
        {"WSDL 2.0", "<description xmlns=\"http://www.w3.org/ns/wsdl\"/>"},
        {"truncated", wsdl.left(wsdl.size() / 2)},
        {"trailing garbage", wsdl + "<definitions/>"},
        {"import of another WSDL",
         "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\">"
         "<import namespace=\"urn:x\" location=\"http://127.0.0.1:9/other.wsdl\"/></definitions>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Returning counts as a failure, and an exception other than SoapError also fails the
            // test.
            parseWsdl(c.document);
            ADD_FAILURE() << "accepted";
        } catch (const SoapError& e) {
            EXPECT_EQ(e.kind(), SoapErrorKind::InvalidWsdl) << e.what();
        }
    }
}
