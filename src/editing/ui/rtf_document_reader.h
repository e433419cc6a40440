// Reads RTF into a QTextDocument: the Qt side of the RTF reader. The parsing
// itself (rtf/rtf_parser.h) is Qt-free; this builder turns its events into
// blocks, character formats, tables, images, links (HYPERLINK fields) and
// marked text fields (VBFIELD fields), and stores the page set-up.
#pragma once

#include <QByteArray>
#include <QTextCursor>

namespace vb::editing {

struct RtfReadOptions {
    // Whole-document loads take the file's page set-up and keep the file's
    // field identifiers; inserts renumber fields that would collide.
    bool wholeDocument = true;
};

// Inserts the RTF document at the cursor. Returns false (and leaves the
// document untouched) when the bytes are not RTF.
bool readRtf(const QByteArray& bytes, QTextCursor& cursor, const RtfReadOptions& options = {});

}  // namespace vb::editing
