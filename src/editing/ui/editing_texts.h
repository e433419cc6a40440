// The numbers of the editor's user-visible texts in the program's string
// table (block 38000-38999 of resources/strings/en-US.txt, and the numbered
// texts of the editing commands).
#pragma once

namespace vb::editing {

// The rich-text editor's own errors.
inline constexpr int kTextUnreadableDocument = 38000;
inline constexpr int kTextNothingToPaste = 38001;
inline constexpr int kTextImageNotOpened = 38002;  // "%1" the file
inline constexpr int kTextNotAnImage = 38003;      // "%1" the file

// The find and replace dialog.
inline constexpr int kTextFindCaption = 38004;
inline constexpr int kTextReplaceCaption = 38005;  // also its "Replace" button
inline constexpr int kTextFindWhat = 38006;
inline constexpr int kTextReplaceWith = 38007;
inline constexpr int kTextMatchWholeWord = 38008;
inline constexpr int kTextMatchCase = 38009;
inline constexpr int kTextFindNext = 38010;
inline constexpr int kTextReplaceAll = 38011;
inline constexpr int kTextClose = 38012;
inline constexpr int kTextNotFound = 38013;
inline constexpr int kTextReplacementsMade = 38014;  // "%1" the count

// The paragraph and table-attributes dialogs.
inline constexpr int kTextParagraphCaption = 38015;
inline constexpr int kTextLeftIndent = 38016;
inline constexpr int kTextFirstLineIndent = 38017;
inline constexpr int kTextTableAttributesCaption = 38018;
inline constexpr int kTextCellBackground = 38019;
inline constexpr int kTextNoBackground = 38020;
inline constexpr int kTextBorderWidth = 38021;
inline constexpr int kTextChoose = 38022;

// File-dialog filters of the export formats ("description| pattern").
inline constexpr int kTextRtfFilter = 8060;
inline constexpr int kTextHtmlFilter = 8062;
inline constexpr int kTextPlainTextFilter = 8063;
inline constexpr int kTextPdfFilter = 38023;
inline constexpr int kTextOdtFilter = 38024;
inline constexpr int kTextDocxFilter = 38025;

// Colour picker captions.
inline constexpr int kTextFontColour = 8307;
inline constexpr int kTextBackColour = 8308;

// The round trip through the user's word processor.
inline constexpr int kTextInstructions = 7030;
inline constexpr int kTextKeepPlaceholders = 7031;  // "%1" the placeholders
inline constexpr int kTextCheckResult = 7032;
inline constexpr int kTextNotRtf = 7033;
inline constexpr int kTextPlaceholdersLost = 7034;  // "%1" the placeholders
inline constexpr int kTextAskRestore = 7035;
inline constexpr int kTextCoverLetterFile = 8421;
inline constexpr int kTextResumeFile = 8422;
inline constexpr int kTextEditingTitle = 38028;
inline constexpr int kTextEditingBody = 38029;  // "%1" the file
inline constexpr int kTextDone = 38030;
inline constexpr int kTextEnded = 38031;
inline constexpr int kTextSavedAt = 38032;     // "%1" the time
inline constexpr int kTextNotStarted = 38033;  // "%1" the reason

}  // namespace vb::editing
