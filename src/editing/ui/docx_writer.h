// Writes an editor document as DOCX (Office Open XML word-processing), the
// format job sites and applicant-tracking systems ask for.
//
// Package layout (a zip archive):
//   [Content_Types].xml            content types of the parts
//   _rels/.rels                    the package's relationship to the document
//   word/document.xml              paragraphs, runs, tables, section set-up
//   word/styles.xml                the document defaults (font and size)
//   word/_rels/document.xml.rels   links (external) and pictures
//   word/media/imageN.png|jpg      the pictures, original bytes
//
// What is written: paragraphs (alignment, indents, spacing, page breaks),
// runs (font, size, bold, italic, underline, strike-out, superscript,
// colour, background), tables (column widths, cell shading, borders,
// spans), links, pictures and the page size and margins. Lengths are
// twips, as in the page set-up; half-points for font sizes.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace vb::editing {

// The whole .docx file; empty (and error set) when the archive cannot be made.
QByteArray writeDocx(const QTextDocument& document, QString* error = nullptr);

}  // namespace vb::editing
