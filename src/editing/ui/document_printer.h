// Page-by-page output of a document: the page count and the drawing of one
// page onto any paint device (printer, PDF writer, image), at the device's
// resolution, with the page's top-left corner at the device origin.
#pragma once

class QPainter;
class QPaintDevice;
class QTextDocument;

namespace vb::editing {

int documentPageCount(QTextDocument& document);

// Draws page `page` (1-based) with an active painter on its device. False
// when the page does not exist or the painter is not active.
bool printDocumentPage(QTextDocument& document, int page, QPainter& painter);
// The same on a device of its own (opens and closes a painter on it).
bool printDocumentPage(QTextDocument& document, int page, QPaintDevice& device);

}  // namespace vb::editing
