#pragma once
// Helpers shared by the readers of untrusted XML (WSDL, SOAP replies).
#include <QStringView>

class QXmlStreamReader;

namespace rg::net::xml {

inline constexpr char16_t soapEnvelopeNs[] = u"http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr char16_t soapEncodingNs[] = u"http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr char16_t soap12EnvelopeNs[] = u"http://www.w3.org/2003/05/soap-envelope";
inline constexpr char16_t xsiNs[] = u"http://www.w3.org/2001/XMLSchema-instance";
inline constexpr char16_t xsdNs[] = u"http://www.w3.org/2001/XMLSchema";
inline constexpr char16_t wsdlNs[] = u"http://schemas.xmlsoap.org/wsdl/";
inline constexpr char16_t wsdlSoapNs[] = u"http://schemas.xmlsoap.org/wsdl/soap/";

// Advances to the next start or end element. A DOCTYPE declaration makes the
// reader fail (raiseError) so that no document type or entity declared by the
// sender is ever processed. Returns false at the end of the document or on error.
bool nextElementToken(QXmlStreamReader& reader);

// Skips the current element and everything inside it (the reader stands on its start).
void skipElement(QXmlStreamReader& reader);

// "tns:StockBinding" -> "StockBinding".
QStringView localPart(QStringView qualifiedName);

} // namespace rg::net::xml
