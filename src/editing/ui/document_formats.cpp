/*
 * Turns byte strings in the program's four format codes into QTextDocument content and back.
 * Loading empties the document, resets the page set-up, and then either hands HTML to Qt's
 * importer or inserts through a cursor via insertBytes. insertBytes picks plain-text decoding,
 * HTML insertion or the RTF reader; the own format is the RTF reader behind a fixed header. Saving
 * uses Qt's plain-text and HTML output or writeRtf. saveSelection first copies the selection and
 * its pictures into a separate document, so that the page set-up and images travel with it.
 */
#include "editing/ui/document_formats.h"

#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QUrl>
#include <memory>

#include "editing/ui/page_layout.h"
#include "editing/rtf/code_pages.h"
#include "editing/ui/rtf_document_reader.h"
#include "editing/ui/rtf_document_writer.h"

namespace vb::editing {
namespace {

// The decoder is stateless UTF-8. If any sequence in the input is invalid, the whole input is
// decoded again byte by byte through code page 1252, so a file is never read half one way and half
// the other.
QString decodePlainText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    text.clear();
    text.reserve(bytes.size());
    for (const char c : bytes) text += QChar(rtf::decodeByte(1252, static_cast<unsigned char>(c)));
    return text;
}

void insertPlainText(QTextCursor& cursor, QString text) {
    // Line endings are normalised in this order, \r\n first and then a lone \r. Replacing \r first
    // would turn each \r\n into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    // A form feed is a page break: the text after it starts a new page.
    const QStringList pages = text.split(QChar('\f'));
    // Example: "a\fb" splits into "a" and "b". "a" is inserted, then a new block that keeps the
    // current block's other formatting but breaks the page before it, then "b". A leading \f gives
    // an empty first piece, so the page break comes before the first text.
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            QTextBlockFormat format = cursor.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(format);
        }
        cursor.insertText(pages[i]);
    }
}

bool hasNativeMagic(const QByteArray& bytes) { return bytes.startsWith(kNativeMagic); }

// wholeDocument is passed on as the RTF reader's option. Plain text and HTML never report failure
// here; only the RTF reader can.
bool insertBytes(QTextCursor& cursor, const QByteArray& bytes, TextFormat format, bool wholeDocument) {
    switch (format) {
    case TextFormat::PlainText:
        insertPlainText(cursor, decodePlainText(bytes));
        return true;
    case TextFormat::Html:
        cursor.insertHtml(QString::fromUtf8(bytes));
        return true;
    case TextFormat::Rtf:
        return readRtf(bytes, cursor, {wholeDocument});
    case TextFormat::Native:
        if (!hasNativeMagic(bytes)) return false;
        // The magic's length without its terminating NUL (7 bytes) is cut off before the rest is
        // read as RTF.
        return readRtf(bytes.mid(static_cast<qsizetype>(sizeof(kNativeMagic) - 1)), cursor, {wholeDocument});
    }
    return false;
}

// Both paths start from an empty document with the default page set-up. A failed read is cleared
// the same way, so callers get an empty document rather than a half-loaded one.
bool replaceContent(QTextDocument& document, const QByteArray& bytes, TextFormat format) {
    document.clear();
    setPageSetup(document, defaultPageSetup());
    if (format == TextFormat::Html) {
        document.setHtml(QString::fromUtf8(bytes));
        setPageSetup(document, defaultPageSetup());  // the HTML importer resets the root frame
        return true;
    }
    QTextCursor cursor(&document);
    const bool ok = insertBytes(cursor, bytes, format, true);
    if (!ok) {
        document.clear();
        setPageSetup(document, defaultPageSetup());
    }
    return ok;
}

}  // namespace

// Codes not listed here, such as 0 or 2, give nullopt.
std::optional<TextFormat> textFormatFromCode(int code) {
    switch (code) {
    case 1: return TextFormat::PlainText;
    case 3: return TextFormat::Native;
    case 4: return TextFormat::Html;
    case 5: return TextFormat::Rtf;
    default: return std::nullopt;
    }
}

bool loadDocument(QTextDocument& document, const QByteArray& bytes, TextFormat format) {
    // A loaded document starts a fresh history; recording the load itself
    // would only cost time and memory.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    const bool ok = replaceContent(document, bytes, format);
    // The previous undo setting is restored even when the load fails.
    document.setUndoRedoEnabled(undo);
    return ok;
}

bool insertDocument(QTextCursor& cursor, const QByteArray& bytes, TextFormat format) {
    // The header checks run before the edit block starts, so unreadable RTF or own-format bytes
    // leave the selection untouched. RTF may be preceded by whitespace because the bytes are
    // trimmed; the own format must start with its magic exactly.
    if ((format == TextFormat::Rtf && !bytes.trimmed().startsWith("{\\rtf")) ||
        (format == TextFormat::Native && !hasNativeMagic(bytes)))
        return false;
    // Removing the selection and inserting form one edit block, so a single undo brings the
    // selection back.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const bool ok = insertBytes(cursor, bytes, format, false);
    cursor.endEditBlock();
    return ok;
}

QByteArray saveDocument(const QTextDocument& document, TextFormat format) {
    switch (format) {
    case TextFormat::PlainText: return document.toPlainText().toUtf8();
    case TextFormat::Html: return document.toHtml().toUtf8();
    case TextFormat::Rtf: return writeRtf(document);
    // The own format is the magic followed by the RTF, the layout that insertBytes strips on
    // reading.
    case TextFormat::Native: return QByteArray(kNativeMagic) + writeRtf(document);
    }
    return {};
}

QByteArray saveSelection(const QTextCursor& selection, TextFormat format) {
    const QTextDocument* source = selection.document();
    QTextDocument copy;
    // The copy takes the source's default font and page set-up, so the saved selection keeps its
    // look and page size.
    copy.setDefaultFont(source->defaultFont());
    setPageSetup(copy, pageSetupOf(*source));
    QTextCursor cursor(&copy);
    cursor.insertFragment(selection.selection());
    // Images are resources of the source document; the copy needs its own.
    for (QTextBlock block = copy.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat charFormat = it.fragment().charFormat();
            if (!charFormat.isImageFormat()) continue;
            const QUrl name(charFormat.toImageFormat().name());
            copy.addResource(QTextDocument::ImageResource, name, source->resource(QTextDocument::ImageResource, name));
        }
    }
    return saveDocument(copy, format);
}

}  // namespace vb::editing
