// Certificates for the HTTPS tests, made once per test process by the openssl command in a
// temporary folder: a test authority, a server certificate it signs for the address
// 127.0.0.1 alone, and a second authority that signed nothing.
#pragma once

#include <string>

#include "net/LoopbackHttpServer.h"

namespace Vela::NetTest {

struct TestCertificates {
    std::string authorityFile;       // the test authority's certificate (PEM)
    std::string otherAuthorityFile;  // an authority that did not sign the server's
    LoopbackHttpServer::TlsIdentity server;
    // Empty when the certificates could not be made.
    std::string problem;
};

const TestCertificates& MakeTestCertificates();

}  // namespace Vela::NetTest
