/*
 * Converts one document file into another by loading it into an off-screen RichTextEditor and then
 * saving or exporting it again. The input format comes only from the input's extension. The output
 * is either the editor's own format (.vbdoc, saved directly) or a format exportFormatOfPath
 * recognises, which goes through exportBytes. HTML input is measured for nesting depth before it
 * is loaded, and the result reaches disk through writeFileAtomically. Every failure returns a
 * message string; success returns an empty one.
 */
#include "editing/ui/file_conversion.h"

#include <QFile>
#include <QFileInfo>

#include "editing/ui/document_export.h"
#include "editing/ui/html_nesting.h"
#include "editing/ui/rich_text_editor.h"
#include "foundation/file_read.h"

namespace vb::editing {
namespace {

std::optional<TextFormat> formatOfExtension(const QString& path) {
    // The suffix is lower-cased, so "Report.HTML" maps to Html; an unknown or absent suffix gives
    // nullopt, which the caller turns into a message.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("rtf")) return TextFormat::Rtf;
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) return TextFormat::Html;
    if (suffix == QLatin1String("txt")) return TextFormat::PlainText;
    if (suffix == QLatin1String("vbdoc")) return TextFormat::Native;
    return std::nullopt;
}

}  // namespace

QString convertDocumentFile(const QString& inputPath, const QString& outputPath) {
    const std::optional<TextFormat> inputFormat = formatOfExtension(inputPath);
    if (!inputFormat) return QStringLiteral("%1: unknown input type (use .rtf, .htm, .html, .txt or .vbdoc)").arg(inputPath);
    // .vbdoc is checked on its own because the native format goes through editor.save rather than
    // exportBytes; when native is true, outputFormat may be empty, and it is never dereferenced.
    const bool native = QFileInfo(outputPath).suffix().toLower() == QLatin1String("vbdoc");
    const std::optional<ExportFormat> outputFormat = exportFormatOfPath(outputPath);
    if (!native && !outputFormat)
        return QStringLiteral("%1: unknown output type (use .rtf, .htm, .html, .txt, .vbdoc, .pdf, .odt or .docx)").arg(outputPath);

    const auto input = foundation::ReadWholeFile(QFile::encodeName(inputPath).toStdString());
    if (!input) return QString::fromStdString(input.message());
    // The depth is measured on the raw bytes, so a document nested more than kMaxHtmlNesting
    // levels never reaches the editor's HTML import.
    if (*inputFormat == TextFormat::Html && htmlNestingDepth(*input) > kMaxHtmlNesting)
        return QStringLiteral("%1: elements nested more than %2 levels deep; such a document cannot be converted")
            .arg(inputPath)
            .arg(kMaxHtmlNesting);
    RichTextEditor editor;
    if (!editor.load(QByteArray::fromStdString(*input), *inputFormat))
        return QStringLiteral("%1: not a readable document of its type").arg(inputPath);

    QString error;
    // Only exportBytes can fill error; the native save leaves it empty, so the check below can
    // fail only for exports.
    const QByteArray bytes = native ? editor.save(TextFormat::Native) : exportBytes(*editor.document(), *outputFormat, &error);
    if (!error.isEmpty()) return QStringLiteral("%1: %2").arg(outputPath, error);
    // error is reused here: writeFileAtomically returns its own message, which is empty on
    // success.
    error = writeFileAtomically(outputPath, bytes);
    if (!error.isEmpty()) return QStringLiteral("%1: %2").arg(outputPath, error);
    return {};
}

}  // namespace vb::editing
