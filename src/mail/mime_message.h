// A mail message and its Internet Message Format text (MIME), built here
// rather than by the transport so that what is sent is exactly what the
// tests read back.
//
// Structure of the text written by buildMime:
//   multipart/mixed                     only when there are attachments
//     multipart/alternative             only when there is an HTML body
//       text/plain; charset=utf-8       quoted-printable
//       multipart/related               only when the HTML has pictures
//         text/html; charset=utf-8      quoted-printable
//         image/...                     base64, Content-ID, inline
//     application/... (attachments)     base64, attachment; filename="…"
// Lines end in CR LF and never exceed 78 characters. Non-ASCII display
// names, subjects and file names are RFC 2047 encoded words (UTF-8, "B").
// Addresses and the subject are refused when they hold CR, LF or another
// control character, so nothing the user types can add a header.
#pragma once

#include "foundation/result.h"

#include <chrono>
#include <string>
#include <vector>

namespace vb::mail {

struct Mailbox {
    std::string name;     // display name, UTF-8, may be empty
    std::string address;  // "user@example.com"
};

// A picture the HTML body shows through "cid:" + contentId.
struct InlinePicture {
    std::string contentId;  // without angle brackets
    std::string mimeType;   // "image/png"
    std::string bytes;
};

struct Attachment {
    std::string fileName;  // name shown to the recipient, UTF-8
    std::string mimeType;  // "application/rtf"
    std::string bytes;
};

struct MailMessage {
    Mailbox from;
    Mailbox to;
    std::string subject;   // UTF-8
    std::string textBody;  // always sent
    std::string htmlBody;  // empty: a text-only message
    std::vector<InlinePicture> pictures;  // only with an HTML body
    std::vector<Attachment> attachments;
};

// Why a message cannot be built; the UI shows its own text for each.
enum class MimeError { BadSender = 1, BadRecipient, BadSubject };

// The whole message text. date stamps the Date header (written in UTC);
// uniqueToken (letters and digits) makes the Message-ID unique.
Result<std::string> buildMime(const MailMessage& message, std::chrono::system_clock::time_point date,
                              const std::string& uniqueToken);

// An address a message may carry: one "@" with text on both sides, no
// blanks, no control characters, no angle brackets.
bool isUsableAddress(const std::string& address);

// Pieces of the encoder, public for the tests.
std::string encodeHeaderWords(const std::string& utf8, std::size_t firstLineUsed);
std::string base64Lines(const std::string& bytes);
std::string quotedPrintable(const std::string& utf8);
std::string rfc5322Date(std::chrono::system_clock::time_point date);

}  // namespace vb::mail
