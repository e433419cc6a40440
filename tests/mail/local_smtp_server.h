// The tests' mail server: smtp_server.py (aiosmtpd) run by the system's own
// Python on 127.0.0.1 with a free port, plain, with STARTTLS or with TLS
// from the first byte (a certificate for 127.0.0.1 made by openssl for the
// test), with or without a user name and password. Messages it accepts are
// read back with parse_message.py (Python's email package).
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vb::test {

struct SmtpServerOptions {
    enum Mode { Plain, StartTls, Tls, Silent } mode = Plain;
    std::string user;  // empty: no authentication
    std::string password;
};

class LocalSmtpServer {
public:
    explicit LocalSmtpServer(SmtpServerOptions options = {});
    ~LocalSmtpServer();
    LocalSmtpServer(const LocalSmtpServer&) = delete;
    LocalSmtpServer& operator=(const LocalSmtpServer&) = delete;

    // Why the server cannot run here (no /usr/bin/python3 with aiosmtpd,
    // no openssl); empty when it runs.
    static std::string missingTools();

    int port() const { return m_port; }
    // The certificate the server shows (TLS modes).
    std::filesystem::path certificate() const { return m_dir / "cert.pem"; }
    // The messages received so far, in order.
    std::vector<std::filesystem::path> messages() const;
    // The envelope of message n (0-based): sender, then recipients.
    std::vector<std::string> envelope(std::size_t n) const;

private:
    TempDir m_temp;
    std::filesystem::path m_dir;
    int m_pid = -1;
    int m_stdin = -1;
    int m_port = 0;
};

// What parse_message.py reads from a message file.
nlohmann::json parseMessage(const std::filesystem::path& file);

// The leaf part of that type (the n-th of them), or null.
nlohmann::json partOfType(const nlohmann::json& parsed, const std::string& type, int n = 0);

}  // namespace vb::test
