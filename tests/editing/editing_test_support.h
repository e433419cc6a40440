// Shared pieces of the editor tests: sample documents and a summary of a
// document's features that round-trip tests compare.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace vb::editing::test {

// A small PNG (w x h, solid colour) as bytes.
QByteArray pngBytes(int width, int height);

// A hand-made RTF with a link, two marked fields, a table with shaded
// cells and borders, \u characters, a picture and a page set-up.
QByteArray handMadeRtf();

// A file of tests/editing/data.
QByteArray dataFile(const QString& name);

// Every feature of the document the RTF round trip must keep, one line per
// block, run, table cell, image and page set-up.
QString describe(const QTextDocument& document);

}  // namespace vb::editing::test
