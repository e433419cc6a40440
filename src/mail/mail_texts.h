// Numbers of the e-mail texts in the string table (block 40000-40999).
#pragma once

namespace vb::mail {

inline constexpr int kTextTypeCaption = 40000;
inline constexpr int kTextTypePrompt = 40001;
inline constexpr int kTextOk = 40002;
inline constexpr int kTextForms = 40003;  // the five forms, split at "#"
inline constexpr int kTextAttachNone = 40004;
inline constexpr int kTextAttachResume = 40005;
inline constexpr int kTextAttachBoth = 40006;
inline constexpr int kTextRecipientPlaceholder = 40007;
inline constexpr int kTextSubject = 40008;  // "%1's resume"
inline constexpr int kTextComposeCaption = 40009;
inline constexpr int kTextSend = 40010;
inline constexpr int kTextSendTip = 40011;
inline constexpr int kTextCancel = 40012;
inline constexpr int kTextCancelTip = 40013;
inline constexpr int kTextFrom = 40014;
inline constexpr int kTextTo = 40015;
inline constexpr int kTextSubjectLabel = 40016;
inline constexpr int kTextFromTip = 40017;
inline constexpr int kTextToTip = 40018;
inline constexpr int kTextSubjectTip = 40019;
inline constexpr int kTextAttachments = 40020;
inline constexpr int kTextNeedSender = 40021;
inline constexpr int kTextNeedRecipient = 40022;
inline constexpr int kTextNeedSubject = 40023;
inline constexpr int kTextSending = 40024;
inline constexpr int kTextTrying = 40025;
inline constexpr int kTextClose = 40026;
inline constexpr int kTextSent = 40027;
inline constexpr int kTextAttachedBody = 40028;
inline constexpr int kTextErrorTitle = 40029;
inline constexpr int kTextWrongPassword = 40030;
inline constexpr int kTextCertificateRefused = 40031;
inline constexpr int kTextUnreachable = 40032;
inline constexpr int kTextTimedOut = 40033;
inline constexpr int kTextNoStartTls = 40034;
inline constexpr int kTextSecureConnection = 40035;
inline constexpr int kTextRejected = 40036;
inline constexpr int kTextCancelled = 40037;
inline constexpr int kTextNotSent = 40038;
inline constexpr int kTextNoServer = 40039;
inline constexpr int kTextPasswordPrompt = 40040;
inline constexpr int kTextPasswordCaption = 40041;
inline constexpr int kTextAttachmentUnwritten = 40042;
inline constexpr int kTextResumeFile = 40043;
inline constexpr int kTextCoverFile = 40044;
inline constexpr int kTextPickCompany = 40045;
inline constexpr int kTextLineBreak = 40046;
inline constexpr int kTextNoCompany = 40047;
inline constexpr int kTextEmptyDocument = 40048;

}  // namespace vb::mail
