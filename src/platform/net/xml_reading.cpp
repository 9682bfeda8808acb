/*
 * Stream-reading helpers for the WSDL and SOAP readers. nextElementToken hides text, comments and
 * other tokens and refuses a DOCTYPE; skipElement relies on it to count nesting; localPart strips
 * a prefix.
 */
#include "xml_reading.h"

#include <QXmlStreamReader>

namespace rg::net::xml {

bool nextElementToken(QXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        // The raised error makes hasError true, so every caller's loop stops here.
        if (token == QXmlStreamReader::DTD) {
            reader.raiseError(QStringLiteral("document type declarations are not accepted"));
            return false;
        }
        if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::EndElement)
            return true;
        if (token == QXmlStreamReader::Invalid)
            return false;
    }
    return false;
}

void skipElement(QXmlStreamReader& reader)
{
    int depth = 1;
    // depth starts at 1 for the start tag already read. The loop ends just after the matching end
    // tag, or earlier at end of input or on an error.
    while (depth > 0 && nextElementToken(reader)) {
        if (reader.isStartElement())
            ++depth;
        else
            --depth;
    }
}

QStringView localPart(QStringView qualifiedName)
{
    const auto colon = qualifiedName.indexOf(u':');
    return colon < 0 ? qualifiedName : qualifiedName.mid(colon + 1);
}

} // namespace rg::net::xml
