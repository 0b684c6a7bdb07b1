// The project's web address as the build was configured with it (SALTREACH_WEB_ADDRESS), and
// the addresses made from it. Every text that names an address takes it from here; with none
// configured, nothing names one.
#pragma once

#include <string>

namespace Vela {

// "http://…" or "https://…", or empty when the build names no address.
std::string ProjectWebAddress();

// Where the version answer lies: "version.txt" under `webAddress`; empty without an address.
// The ads' files lie beside it.
std::string VersionCheckURL(const std::string& webAddress);

}  // namespace Vela
