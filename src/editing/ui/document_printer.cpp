/*
 * Draws one page of a laid-out QTextDocument on a painter. Layout units are scaled to the device's
 * resolution, and that page's strip of the continuous layout is shifted to the device origin and
 * clipped.
 */
#include "editing/ui/document_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

#include "editing/ui/page_layout.h"
#include "editing/ui/units.h"

namespace vb::editing {

int documentPageCount(QTextDocument& document) { return document.pageCount(); }

bool printDocumentPage(QTextDocument& document, int page, QPainter& painter) {
    if (!painter.isActive()) return false;
    if (page < 1 || page > document.pageCount()) return false;
    const PageSetup setup = pageSetupOf(document);
    // Pages are stacked vertically in the layout, so page n starts at (n - 1) times the page
    // height. Page 3 of pages 1000 units high starts at y = 2000.
    const QRectF pageRect(0, (page - 1) * pageHeight(document), twipsToLayout(setup.widthTwips),
                          twipsToLayout(setup.heightTwips));
    // A device with twice layoutDpi() is drawn at scale 2. The translate that follows works in
    // layout units, because it comes after the scale.
    const double scale = painter.device()->logicalDpiX() / layoutDpi();
    painter.save();
    painter.scale(scale, scale);
    painter.translate(0, -pageRect.top());
    painter.setClipRect(pageRect);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = pageRect;
    // Text is drawn black whatever the application palette says.
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
    return true;
}

bool printDocumentPage(QTextDocument& document, int page, QPaintDevice& device) {
    // The painter ends when it goes out of scope after drawing.
    QPainter painter(&device);
    return printDocumentPage(document, page, painter);
}

}  // namespace vb::editing
