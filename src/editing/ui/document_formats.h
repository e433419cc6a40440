// Loading and saving whole documents (or inserting at a cursor) in the
// format codes the program uses: 1 plain text, 3 our own format, 4 HTML,
// 5 RTF.
//
// Own format (code 3), used to copy documents between editors losslessly:
//   OFFSET  SIZE  MEANING
//   0       7     magic "VBDOC1\n"
//   7       rest  the document as written by writeRtf (ASCII RTF)
// Everything the document model holds that the program uses (fields, links,
// images, tables, page set-up) survives, because the RTF writer keeps it.
//
// Plain text is read as UTF-8 when it is valid UTF-8, else as Windows-1252;
// it is written as UTF-8 (the program stores UTF-8 everywhere).
#pragma once

#include <QByteArray>
#include <QString>
#include <QTextCursor>
#include <optional>

class QTextDocument;

namespace vb::editing {

enum class TextFormat { PlainText = 1, Native = 3, Html = 4, Rtf = 5 };

std::optional<TextFormat> textFormatFromCode(int code);

inline constexpr char kNativeMagic[] = "VBDOC1\n";

// Replaces the document's content. False (document emptied) for bytes the
// format cannot read (RTF or own format without their header).
bool loadDocument(QTextDocument& document, const QByteArray& bytes, TextFormat format);
// Inserts at the cursor, replacing its selection. False when unreadable.
bool insertDocument(QTextCursor& cursor, const QByteArray& bytes, TextFormat format);

QByteArray saveDocument(const QTextDocument& document, TextFormat format);
// The cursor's selection as a document of its own, in the given format.
QByteArray saveSelection(const QTextCursor& selection, TextFormat format);

}  // namespace vb::editing
