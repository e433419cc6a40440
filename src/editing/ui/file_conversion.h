// File-to-file conversion through the editor component, the same load and
// save paths the program uses: what `vbconvert IN OUT` runs. The formats
// follow the file extensions: in .rtf, .htm/.html, .txt, .vbdoc (own
// format); out the same plus .pdf (printed page by page), .odt (Qt's
// OpenDocument writer) and .docx (document_export.h).
#pragma once

#include <QString>

namespace vb::editing {

// Converts; returns an empty string on success, else a message for the user.
// The output appears complete or not at all (written beside, then renamed).
QString convertDocumentFile(const QString& inputPath, const QString& outputPath);

}  // namespace vb::editing
