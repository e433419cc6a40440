// Saving the document an editor shows to a file the user names: RTF, HTML
// (pictures embedded), plain text, PDF, OpenDocument text and DOCX. The
// final name (with the format's extension) is decided before anyone is
// asked whether to replace a file, and the file appears complete or not at
// all (written beside, then renamed).
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "help/ui/texts.h"

class QTextDocument;
class QWidget;

namespace vb::editing {

class RichTextEditor;

enum class ExportFormat { Rtf, Html, Text, Pdf, Odt, Docx };

// The extension ("rtf", "htm", "txt", "pdf", "odt", "docx") and the
// string-table number of the save dialog's filter text.
QString exportExtension(ExportFormat format);
int exportFilterText(ExportFormat format);
// The format of a file name's extension (.rtf .htm .html .txt .pdf .odt .docx).
std::optional<ExportFormat> exportFormatOfPath(const QString& path);

// The name the file gets: the chosen name without its extension (the text
// from the last "." of the file name on) followed by "." and extension.
// "cv.doc" -> "cv.rtf", "my.cv.doc" -> "my.cv.rtf", "cv" -> "cv.rtf".
QString exportFileName(const QString& chosenPath, const QString& extension);

// The document in the format; empty (error set) when it cannot be made.
QByteArray exportBytes(QTextDocument& document, ExportFormat format, QString* error = nullptr);

// HTML with every picture inside the page as a data: address.
QByteArray htmlWithEmbeddedImages(const QTextDocument& document);

// GFileSystem::WriteTextFile for Qt callers: writes bytes as the file's
// whole content, atomically. Empty on success, else the system's reason.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);

// How SaveDocumentAs talks to the user; the defaults are the system's
// dialogs over parent. Tests put their own answers in.
struct SavePrompts {
    // The file name the user chose for the filter ("description| *.ext"); empty: cancelled.
    std::function<QString(const QString& filter)> chooseFile;
    // Whether to replace the existing file of that (final) name.
    std::function<bool(const QString& path)> confirmReplace;
    std::function<void(const QString& message)> showError;
};
SavePrompts systemSavePrompts(help::UiTexts uiText, QWidget* parent);

// GTxText's SaveDocumentAs: the editor's document, made before the dialog
// opens, written to the file the user chooses. The path written, or empty
// when cancelled or failed (the error already shown).
QString SaveDocumentAs(const help::UiTexts& uiText, RichTextEditor& editor, ExportFormat format,
                       const SavePrompts& prompts);

}  // namespace vb::editing
