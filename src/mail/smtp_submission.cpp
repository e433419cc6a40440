#include "mail/smtp_submission.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "mail/mail_texts.h"

namespace vb::mail {
namespace {

struct Upload {
    const std::string& bytes;
    std::size_t sent = 0;
    const SendProgress& progress;
    bool cancelled = false;
};

std::size_t readMessage(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const std::size_t n = std::min(size * count, upload->bytes.size() - upload->sent);
    std::memcpy(buffer, upload->bytes.data() + upload->sent, n);
    upload->sent += n;
    return n;
}

int reportProgress(void* user, curl_off_t, curl_off_t, curl_off_t total, curl_off_t now) {
    auto* upload = static_cast<Upload*>(user);
    if (!upload->progress) return 0;
    const int percent = total > 0 ? static_cast<int>(now * 100 / total) : 0;
    if (upload->progress(std::clamp(percent, 0, 100))) return 0;
    upload->cancelled = true;
    return 1;
}

SendFailure failureOf(CURLcode code) {
    switch (code) {
    case CURLE_OK: return SendFailure::None;
    case CURLE_ABORTED_BY_CALLBACK: return SendFailure::Cancelled;
    case CURLE_LOGIN_DENIED: return SendFailure::WrongPassword;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return SendFailure::CertificateRefused;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: return SendFailure::Unreachable;
    case CURLE_OPERATION_TIMEDOUT: return SendFailure::TimedOut;
    case CURLE_USE_SSL_FAILED: return SendFailure::NoStartTls;
    case CURLE_SSL_CONNECT_ERROR: return SendFailure::SecureConnection;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_UPLOAD_FAILED:
    case CURLE_WEIRD_SERVER_REPLY: return SendFailure::Rejected;
    default: return SendFailure::Other;
    }
}

std::string relayUrl(const Relay& relay) {
    const bool ipv6 = relay.host.find(':') != std::string::npos;
    const std::string host = ipv6 ? "[" + relay.host + "]" : relay.host;
    return (relay.security == Security::Tls ? "smtps://" : "smtp://") + host + ":" + std::to_string(relay.port);
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

SendOutcome submitMessage(const Relay& relay, const std::string& sender, const std::string& recipient,
                          const std::string& message, const SendProgress& progress) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) return {SendFailure::Other, "libcurl could not start"};
    CURL* c = curl.get();
    const std::string url = relayUrl(relay);
    const std::string from = "<" + sender + ">";
    std::unique_ptr<curl_slist, ListDeleter> recipients(curl_slist_append(nullptr, ("<" + recipient + ">").c_str()));
    Upload upload{message, 0, progress};
    char error[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_USE_SSL, relay.security == Security::Plain ? CURLUSESSL_NONE : CURLUSESSL_ALL);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!relay.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, relay.caFile.c_str());
    if (!relay.user.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, relay.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, relay.password.c_str());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &upload);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(relay.timeoutSeconds));
    // A server that falls silent for the whole time-out ends the attempt.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(relay.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(relay.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) {
        if (progress) progress(100);
        return {};
    }
    SendOutcome outcome{upload.cancelled ? SendFailure::Cancelled : failureOf(code), error[0] ? error : curl_easy_strerror(code)};
    return outcome;
}

std::string outcomeText(const SendOutcome& outcome, const Relay& relay, const foundation::TextTable& texts) {
    using foundation::FormatText;
    const std::string server = relay.host + ":" + std::to_string(relay.port);
    switch (outcome.failure) {
    case SendFailure::None: return texts.Text(kTextSent);
    case SendFailure::Cancelled: return texts.Text(kTextCancelled);
    case SendFailure::WrongPassword: return texts.Text(kTextWrongPassword);
    case SendFailure::CertificateRefused: return FormatText(texts.Text(kTextCertificateRefused), {server});
    case SendFailure::Unreachable: return FormatText(texts.Text(kTextUnreachable), {server});
    case SendFailure::TimedOut: return FormatText(texts.Text(kTextTimedOut), {server, std::to_string(relay.timeoutSeconds)});
    case SendFailure::NoStartTls: return FormatText(texts.Text(kTextNoStartTls), {server});
    case SendFailure::SecureConnection: return FormatText(texts.Text(kTextSecureConnection), {outcome.detail});
    case SendFailure::Rejected: return FormatText(texts.Text(kTextRejected), {outcome.detail});
    case SendFailure::Other: break;
    }
    return FormatText(texts.Text(kTextNotSent), {outcome.detail});
}

}  // namespace vb::mail
