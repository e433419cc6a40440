#include "editing/file_conversion.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocumentWriter>

#include <cerrno>
#include <cstring>

#include "editing/rich_text_editor.h"

namespace vb::editing {
namespace {

std::optional<TextFormat> formatOfExtension(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("rtf")) return TextFormat::Rtf;
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) return TextFormat::Html;
    if (suffix == QLatin1String("txt")) return TextFormat::PlainText;
    if (suffix == QLatin1String("vbdoc")) return TextFormat::Native;
    return std::nullopt;
}

QString writePdf(const RichTextEditor& editor, QBuffer& file) {
    const PageSetup setup = editor.pageSetup();
    QPdfWriter writer(&file);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QSizeF(setup.widthTwips / 20.0, setup.heightTwips / 20.0), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    if (!painter.isActive()) return QStringLiteral("cannot start the PDF writer");
    const int pages = editor.pageCount();
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) writer.newPage();
        editor.printPage(page, painter);
    }
    return {};
}

}  // namespace

QString convertDocumentFile(const QString& inputPath, const QString& outputPath) {
    const std::optional<TextFormat> inputFormat = formatOfExtension(inputPath);
    if (!inputFormat) return QStringLiteral("%1: unknown input type (use .rtf, .htm, .html, .txt or .vbdoc)").arg(inputPath);
    const QString outSuffix = QFileInfo(outputPath).suffix().toLower();
    const std::optional<TextFormat> outputFormat = formatOfExtension(outputPath);
    if (!outputFormat && outSuffix != QLatin1String("pdf") && outSuffix != QLatin1String("odt"))
        return QStringLiteral("%1: unknown output type (use .rtf, .htm, .html, .txt, .vbdoc, .pdf or .odt)").arg(outputPath);

    QFile input(inputPath);
    if (!input.open(QIODevice::ReadOnly)) return QStringLiteral("%1: %2").arg(inputPath, input.errorString());
    RichTextEditor editor;
    if (!editor.load(input.readAll(), *inputFormat)) return QStringLiteral("%1: not a readable document of its type").arg(inputPath);

    // The PDF and OpenDocument writers close their device when done, which a
    // QSaveFile does not allow: they write to memory first.
    QByteArray bytes;
    if (outputFormat) {
        bytes = editor.save(*outputFormat);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (outSuffix == QLatin1String("pdf")) {
            const QString error = writePdf(editor, buffer);
            if (!error.isEmpty()) return QStringLiteral("%1: %2").arg(outputPath, error);
        } else {
            QTextDocumentWriter writer(&buffer, "odf");
            if (!writer.write(editor.document())) return QStringLiteral("%1: the OpenDocument writer failed").arg(outputPath);
        }
    }
    // Unbuffered, so a full disk fails the write itself: QSaveFile's commit
    // does not notice a failed flush of its buffer and would replace the old
    // file with a short one.
    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return QStringLiteral("%1: %2").arg(outputPath, output.errorString());
    if (output.write(bytes) != bytes.size()) {
        const QString error = QStringLiteral("%1: %2").arg(outputPath, QString::fromLocal8Bit(std::strerror(errno)));
        output.cancelWriting();
        output.commit();  // discards the new file; the old one stays
        return error;
    }
    if (!output.commit()) return QStringLiteral("%1: %2").arg(outputPath, output.errorString());
    return {};
}

}  // namespace vb::editing
