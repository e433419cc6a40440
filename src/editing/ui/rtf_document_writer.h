// Writes a QTextDocument as RTF: everything the reader reads comes back, so
// load -> save -> load keeps text, character and paragraph formats, tables
// with cell shading and borders, images (PNG/JPEG, original bytes), links,
// marked text fields, other fields and the page set-up.
//
// Output invariants:
// - 7-bit ASCII only: every non-ASCII character is written as \uN followed by
//   "?" (\uc1), so nothing depends on a code page; "\", "{" and "}" in text
//   are escaped.
// - Fonts and colours are numbered in order of first use; \f0 is the first
//   font, colour 0 is "automatic".
// - Each paragraph is "\pard\plain" + its properties, then one group per run
//   of equal formatting, then \par (or \cell for a cell's last paragraph).
// - A link is {\field{\*\fldinst HYPERLINK "target"}{\fldrslt ...}}; a marked
//   field {\field{\*\fldinst VBFIELD id}{\fldrslt ...}}.
#pragma once

#include <QByteArray>

class QTextDocument;

namespace vb::editing {

QByteArray writeRtf(const QTextDocument& document);

}  // namespace vb::editing
