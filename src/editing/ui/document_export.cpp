#include "editing/ui/document_export.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QUrl>
#include <QTextTable>
#include <map>
#include <memory>

#include "editing/ui/docx_writer.h"
#include "editing/ui/document_formats.h"
#include "editing/ui/document_printer.h"
#include "editing/ui/editing_texts.h"
#include "editing/ui/page_layout.h"
#include "editing/ui/rich_text_editor.h"
#include "foundation/file_system.h"

namespace vb::editing {
namespace {

constexpr int kTextProgram = 8700, kTextCannotWrite = 38026, kTextReplace = 38027, kTextNotMade = 38037;

QByteArray pdfBytes(QTextDocument& original, QString* error) {
    // Ligatures reach a PDF as glyphs that text extraction and search cannot
    // always map back to letters (the "ti" of several faces comes out as
    // nothing): a copy of the document is drawn with letters one by one, so
    // all of the PDF's text stays selectable and searchable.
    const std::unique_ptr<QTextDocument> copy(original.clone());
    QTextDocument& document = *copy;
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextCharFormat unshaped;
    unshaped.setFontStyleStrategy(QFont::PreferNoShaping);
    all.mergeCharFormat(unshaped);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const PageSetup setup = pageSetupOf(document);
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Vitabrook"));
    writer.setPageSize(QPageSize(QSizeF(setup.widthTwips / 20.0, setup.heightTwips / 20.0), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    if (!painter.isActive()) {
        if (error) *error = QStringLiteral("cannot start the PDF writer");
        return {};
    }
    const int pages = documentPageCount(document);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) writer.newPage();
        printDocumentPage(document, page, painter);
    }
    painter.end();
    return bytes;
}

// Qt's OpenDocument writer turns every paragraph of a table cell after the
// first into a cell of its own, which readers drop. In the copy it writes,
// the paragraphs of a cell become lines of one paragraph.
void joinCellParagraphs(QTextFrame& frame) {
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        QTextFrame* child = it.currentFrame();
        if (!child) continue;
        auto* table = qobject_cast<QTextTable*>(child);
        if (!table) {
            joinCellParagraphs(*child);
            continue;
        }
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c) continue;
                QTextCursor cursor = cell.firstCursorPosition();
                while (cursor.block().position() + cursor.block().length() <= cell.lastCursorPosition().position()) {
                    cursor.setPosition(cursor.block().position() + cursor.block().length() - 1);
                    cursor.deleteChar();
                    cursor.insertText(QString(QChar::LineSeparator));
                }
            }
        }
    }
}

QByteArray odtBytes(const QTextDocument& original, QString* error) {
    std::unique_ptr<QTextDocument> document(original.clone());
    joinCellParagraphs(*document->rootFrame());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(document.get())) {
        if (error) *error = QStringLiteral("the OpenDocument writer failed");
        return {};
    }
    return bytes;
}

}  // namespace

QString exportExtension(ExportFormat format) {
    switch (format) {
    case ExportFormat::Rtf: return QStringLiteral("rtf");
    case ExportFormat::Html: return QStringLiteral("htm");
    case ExportFormat::Text: return QStringLiteral("txt");
    case ExportFormat::Pdf: return QStringLiteral("pdf");
    case ExportFormat::Odt: return QStringLiteral("odt");
    case ExportFormat::Docx: return QStringLiteral("docx");
    }
    return {};
}

int exportFilterText(ExportFormat format) {
    switch (format) {
    case ExportFormat::Rtf: return kTextRtfFilter;
    case ExportFormat::Html: return kTextHtmlFilter;
    case ExportFormat::Text: return kTextPlainTextFilter;
    case ExportFormat::Pdf: return kTextPdfFilter;
    case ExportFormat::Odt: return kTextOdtFilter;
    case ExportFormat::Docx: return kTextDocxFilter;
    }
    return 0;
}

std::optional<ExportFormat> exportFormatOfPath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"html") return ExportFormat::Html;
    for (const ExportFormat format : {ExportFormat::Rtf, ExportFormat::Html, ExportFormat::Text, ExportFormat::Pdf,
                                      ExportFormat::Odt, ExportFormat::Docx}) {
        if (suffix == exportExtension(format)) return format;
    }
    return std::nullopt;
}

QString exportFileName(const QString& chosenPath, const QString& extension) {
    const QFileInfo chosen(chosenPath);
    QString name = chosen.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0) name.truncate(dot);
    name += u'.' + extension;
    const QString folder = chosen.path();
    return folder.isEmpty() || folder == u"." ? name : QDir(folder).filePath(name);
}

QByteArray htmlWithEmbeddedImages(const QTextDocument& document) {
    std::map<QString, QString> addresses;  // image name -> data: address
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            const QString name = format.toImageFormat().name();
            if (addresses.count(name)) continue;
            const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
            QByteArray bytes = resource.toByteArray();
            if (bytes.isEmpty() && resource.canConvert<QImage>()) {
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                resource.value<QImage>().save(&buffer, "PNG");
            }
            if (bytes.isEmpty()) continue;
            const QString type = QMimeDatabase().mimeTypeForData(bytes).name();
            addresses[name] = QStringLiteral("data:") + type + QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64());
        }
    }
    QString html = document.toHtml();
    for (const auto& [name, address] : addresses) {
        html.replace(QStringLiteral("src=\"") + name.toHtmlEscaped() + u'"', QStringLiteral("src=\"") + address + u'"');
    }
    return html.toUtf8();
}

QByteArray exportBytes(QTextDocument& document, ExportFormat format, QString* error) {
    switch (format) {
    case ExportFormat::Rtf: return saveDocument(document, TextFormat::Rtf);
    case ExportFormat::Html: return htmlWithEmbeddedImages(document);
    case ExportFormat::Text: return saveDocument(document, TextFormat::PlainText);
    case ExportFormat::Pdf: return pdfBytes(document, error);
    case ExportFormat::Odt: return odtBytes(document, error);
    case ExportFormat::Docx: return writeDocx(document, error);
    }
    return {};
}

QString writeFileAtomically(const QString& path, const QByteArray& bytes) {
    const Status written = foundation::GFileSystem::WriteTextFile(std::filesystem::path(path.toStdU16String()),
                                                                  std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return written ? QString() : QString::fromStdString(written.message());
}

SavePrompts systemSavePrompts(help::UiTexts uiText, QWidget* parent) {
    SavePrompts prompts;
    prompts.chooseFile = [parent](const QString& filter) {
        // "description| *.ext" in the string table; Qt wants "description (*.ext)".
        const qsizetype bar = filter.indexOf(u'|');
        const QString qtFilter = bar < 0 ? filter
                                         : filter.left(bar).trimmed() + QStringLiteral(" (") + filter.mid(bar + 1).trimmed() + u')';
        // The program asks about replacing once it knows the final name.
        return QFileDialog::getSaveFileName(parent, QString(), QString(), qtFilter, nullptr, QFileDialog::DontConfirmOverwrite);
    };
    prompts.confirmReplace = [uiText, parent](const QString& path) {
        return QMessageBox::question(parent, uiText(kTextProgram),
                                     uiText(kTextReplace).arg(QDir::toNativeSeparators(path)),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    prompts.showError = [uiText, parent](const QString& message) {
        QMessageBox::warning(parent, uiText(kTextProgram), message);
    };
    return prompts;
}

QString SaveDocumentAs(const help::UiTexts& uiText, RichTextEditor& editor, ExportFormat format,
                       const SavePrompts& prompts) {
    QString error;
    const QByteArray bytes = exportBytes(*editor.document(), format, &error);
    const QString chosen = prompts.chooseFile(uiText(exportFilterText(format)));
    if (chosen.isEmpty()) return {};
    if (bytes.isEmpty() && format != ExportFormat::Text) {
        prompts.showError(uiText(kTextNotMade) + (error.isEmpty() ? QString() : u'\n' + error));
        return {};
    }
    const QString path = exportFileName(chosen, exportExtension(format));
    if (QFileInfo::exists(path) && !prompts.confirmReplace(path)) return {};
    const QString reason = writeFileAtomically(path, bytes);
    if (!reason.isEmpty()) {
        prompts.showError(uiText(kTextCannotWrite).arg(QDir::toNativeSeparators(path), reason));
        return {};
    }
    return path;
}

}  // namespace vb::editing
