// The test certificates, made with the openssl command.
#include "net/TestCertificates.h"

#include <cstdlib>

#include "support/TempFolder.h"

namespace Vela::NetTest {

namespace {

// Elliptic-curve keys: quick to make. Valid for two days, so that a clock a little off does
// not matter.
const char* const MAKE_CERTIFICATES =
    "set -e; cd '%s';"
    "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2"
    " -subj '/CN=Saltreach test authority' -keyout authority.key -out authority.pem;"
    "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2"
    " -subj '/CN=Saltreach other authority' -keyout other.key -out other.pem;"
    "openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes"
    " -subj '/CN=127.0.0.1' -keyout server.key -out server.csr;"
    "printf 'subjectAltName=IP:127.0.0.1\\nbasicConstraints=CA:FALSE\\n' > server.ext;"
    "openssl x509 -req -in server.csr -CA authority.pem -CAkey authority.key -CAcreateserial"
    " -days 2 -extfile server.ext -out server.pem";

// Returns with `problem` set and no file paths on failure; the paths are filled in only after the
// command succeeded.
TestCertificates Make(const std::string& folder) {
    TestCertificates made;
    if (folder.empty()) {
        made.problem = "no temporary folder";
        return made;
    }
    // The buffer holds the format plus the folder; the two characters of "%s" leave room for
    // snprintf's terminating null, and the resize then cuts the string to the length actually
    // written.
    std::string command(std::string(MAKE_CERTIFICATES).size() + folder.size(), '\0');
    command.resize(
        std::snprintf(command.data(), command.size(), MAKE_CERTIFICATES, folder.c_str()));
    // The parentheses send every command's output to /dev/null, and `set -e` makes the first
    // failing openssl step end the shell with a nonzero status.
    if (std::system(("(" + command + ") >/dev/null 2>&1").c_str()) != 0) {
        made.problem = "the openssl command could not make the certificates";
        return made;
    }
    made.authorityFile = folder + "/authority.pem";
    made.otherAuthorityFile = folder + "/other.pem";
    made.server = {folder + "/server.pem", folder + "/server.key"};
    return made;
}

}  // namespace

// Function-local statics make the folder and certificates on the first call only, and every later
// call gets that same result, a problem included; the folder, built first, outlives `made`.
const TestCertificates& MakeTestCertificates() {
    static TempFolder folder("saltreach-certificates-");
    static const TestCertificates made = Make(folder.Path().string());
    return made;
}

}  // namespace Vela::NetTest
