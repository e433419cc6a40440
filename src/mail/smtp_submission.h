// Hands a finished message to the user's own mail server (the relay) by
// SMTP submission over libcurl: STARTTLS (port 587) or TLS from the first
// byte (465), a plain connection only when the user asks for it; the
// server's certificate is always checked, against the system's authorities
// unless a certificate file is given. The call blocks: run it on a worker
// thread. The password is only handed to libcurl, never logged.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/text_table.h"

namespace vb::mail {

enum class Security { StartTls = 0, Tls = 1, Plain = 2 };

struct Relay {
    std::string host;
    int port = 587;
    Security security = Security::StartTls;
    std::string user;      // empty: no authentication
    std::string password;
    std::string caFile;    // empty: the system's certificate store
    int timeoutSeconds = 60;  // connecting, and the longest silence of the server
};

enum class SendFailure {
    None,
    Cancelled,
    WrongPassword,
    CertificateRefused,
    Unreachable,
    TimedOut,
    NoStartTls,      // the server offers no STARTTLS
    SecureConnection, // the TLS handshake failed otherwise
    Rejected,        // the server refused sender, recipient or message
    Other,
};

struct SendOutcome {
    SendFailure failure = SendFailure::None;
    std::string detail;  // libcurl's description, with the server's reply where there is one
    bool ok() const { return failure == SendFailure::None; }
};

// Called with 0-100 while the message goes out; false cancels.
using SendProgress = std::function<bool(int percent)>;

SendOutcome submitMessage(const Relay& relay, const std::string& sender, const std::string& recipient,
                          const std::string& message, const SendProgress& progress = {});

// The sentence the user reads for an outcome (texts of the string table).
std::string outcomeText(const SendOutcome& outcome, const Relay& relay, const foundation::TextTable& texts);

}  // namespace vb::mail
