// An IsDM terminal service built with gSOAP from isdm.wsdl, as a peer that we
// did not write ourselves. It listens on 127.0.0.1 on a free port, prints
// "port <n>" on its first output line, publishes the WSDL on GET (address
// pointing at itself) and answers statusWS with the status given on the
// command line. It stops by itself after a number of requests or when no
// request arrives for a while.
//
//   isdm_gsoap_peer <isdm.wsdl> <true|false> [max-requests] [idle-seconds]
#include "soapIsDMbindingService.h"
#include "IsDMbinding.nsmap"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool g_status = false;
std::string g_wsdl;

// Replaces the soap:address location of the published WSDL.
std::string withAddress(std::string wsdl, const std::string& address)
{
    const std::string marker = "address location=\"";
    for (auto pos = wsdl.find(marker); pos != std::string::npos; pos = wsdl.find(marker, pos)) {
        pos += marker.size();
        const auto end = wsdl.find('"', pos);
        if (end == std::string::npos)
            break;
        wsdl.replace(pos, end - pos, address);
        pos += address.size();
    }
    return wsdl;
}

// HTTP GET: the WSDL under /wsdl/..., or "?wsdl"; anything else is 404.
int serveGet(struct soap* soap)
{
    const char* path = soap->path;
    const bool wsdl = std::strncmp(path, "/wsdl/", 6) == 0 || std::strstr(path, "?wsdl") != nullptr;
    if (!wsdl)
        return 404;
    soap->http_content = "text/xml; charset=utf-8";
    if (soap_response(soap, SOAP_FILE) || soap_send_raw(soap, g_wsdl.data(), g_wsdl.size())
        || soap_end_send(soap))
        return soap_closesock(soap);
    return SOAP_OK;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <isdm.wsdl> <true|false> [max-requests] [idle-seconds]\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    g_status = std::strcmp(argv[2], "true") == 0;
    const int maxRequests = argc > 3 ? std::atoi(argv[3]) : 8;
    const int idleSeconds = argc > 4 ? std::atoi(argv[4]) : 30;

    IsDMbindingService service;
    service.soap->accept_timeout = idleSeconds;
    service.soap->recv_timeout = 5;
    service.soap->send_timeout = 5;
    service.soap->fget = serveGet;
    if (!soap_valid_socket(service.bind("127.0.0.1", 0, 8))) {
        soap_print_fault(service.soap, stderr);
        return 1;
    }
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    if (getsockname(service.soap->master, reinterpret_cast<sockaddr*>(&bound), &size) != 0) {
        std::perror("getsockname");
        return 1;
    }
    const int port = ntohs(bound.sin_port);
    g_wsdl = withAddress(text.str(), "http://127.0.0.1:" + std::to_string(port) + "/soap/IsDM");
    std::printf("port %d\n", port);
    std::fflush(stdout);

    for (int served = 0; served < maxRequests; ++served) {
        if (!soap_valid_socket(service.accept()))
            break; // idle time-out or a socket error: stop
        if (service.serve() != SOAP_OK)
            soap_print_fault(service.soap, stderr);
        service.destroy();
    }
    return 0;
}

// The operations of IsDM. The back office only calls statusWS; the others
// belong to the terminal's own service and are refused here.
int IsDMbindingService::statusWS(bool& return_)
{
    return_ = g_status;
    return SOAP_OK;
}

int IsDMbindingService::AS_USCOREApplyUpdates(const std::string&, xsd__anyType*, int, xsd__anyType*,
                                             ns1__AS_USCOREApplyUpdatesResponse&)
{
    return SOAP_NO_METHOD;
}
int IsDMbindingService::AS_USCOREGetRecords(const std::string&, int, int, const std::string&, xsd__anyType*,
                                           xsd__anyType*, ns1__AS_USCOREGetRecordsResponse&)
{
    return SOAP_NO_METHOD;
}
int IsDMbindingService::AS_USCOREDataRequest(const std::string&, xsd__anyType*, xsd__anyType&)
{
    return SOAP_NO_METHOD;
}
int IsDMbindingService::AS_USCOREGetProviderNames(xsd__anyType&)
{
    return SOAP_NO_METHOD;
}
int IsDMbindingService::AS_USCOREGetParams(const std::string&, xsd__anyType*, ns1__AS_USCOREGetParamsResponse&)
{
    return SOAP_NO_METHOD;
}
int IsDMbindingService::AS_USCORERowRequest(const std::string&, xsd__anyType*, int, xsd__anyType*,
                                           ns1__AS_USCORERowRequestResponse&)
{
    return SOAP_NO_METHOD;
}
int IsDMbindingService::AS_USCOREExecute(const std::string&, const std::string&, xsd__anyType*, xsd__anyType*,
                                        ns1__AS_USCOREExecuteResponse&)
{
    return SOAP_NO_METHOD;
}
int IsDMbindingService::RecepcaoFechamento(std::string&)
{
    return SOAP_NO_METHOD;
}
int IsDMbindingService::CaixaAbertoConsulta(bool&)
{
    return SOAP_NO_METHOD;
}
