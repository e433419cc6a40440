/*
 * Shows a QTextDocument for editing inside a QGraphicsScene. DocumentItem is the text item: it
 * reports mouse, key and link events as signals and can outline table cells. PageView hosts that
 * item, positions it and paints the paper behind it. placeItem alone computes the item position
 * and the scene rectangle from the page set-up, view mode, zoom and viewport width. It runs on
 * construction, on document size changes, on mode, zoom and resize changes, and through relayout.
 * drawBackground and pageRectInView rely on the position placeItem left, with page n starting
 * (n-1) page heights below the item's top.
 */
#include "editing/ui/page_view.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>

#include "editing/ui/page_layout.h"
#include "editing/ui/units.h"

namespace vb::editing {

void DocumentItem::setGridLinesShown(bool on) {
    m_gridLines = on;
    update();
}

void DocumentItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    QGraphicsTextItem::paint(painter, option, widget);
    if (m_gridLines) paintGridLines(painter);
}

void DocumentItem::paintGridLines(QPainter* painter) const {
    const QTextDocument* doc = document();
    auto* layout = doc->documentLayout();
    painter->save();
    painter->setPen(QPen(QColor(160, 160, 160), 0, Qt::DotLine));
    // Each table is outlined once: every block is visited, but work starts only at the block
    // holding a table's first cursor position.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextTable* table = cursor.currentTable();
        if (!table || table->firstCursorPosition().block() != block) continue;
        // One rectangle per cell: from its first block to its last.
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // cellAt returns a merged cell for every row and column it covers, so drawing only
                // at its own top-left position gives one rectangle per merged cell.
                if (cell.row() != row || cell.column() != column) continue;
                const QRectF first = layout->blockBoundingRect(cell.firstCursorPosition().block());
                const QRectF last = layout->blockBoundingRect(cell.lastCursorPosition().block());
                const double padding = table->format().cellPadding();
                // The rectangle joins the boxes of the cell's first and last blocks and grows by
                // the table's cell padding on every side.
                painter->drawRect(first.united(last).adjusted(-padding, -padding, padding, padding));
            }
        }
    }
    painter->restore();
}

void DocumentItem::keyPressEvent(QKeyEvent* event) {
    // The key still reaches the base class after the signal, so the text item handles Escape as
    // usual.
    if (event->key() == Qt::Key_Escape) emit escapePressed();
    QGraphicsTextItem::keyPressEvent(event);
}

void DocumentItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Stored for every button so the release handler can tell a click from a drag.
    m_pressPosition = event->pos();
    if (event->button() == Qt::RightButton) {
        // The press is consumed here, so the base class never moves the caret or selection for a
        // right click.
        emit rightButtonPressed(event->screenPos());
        event->accept();
        return;
    }
    QGraphicsTextItem::mousePressEvent(event);
}

void DocumentItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    QGraphicsTextItem::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    emit mouseReleased();
    // A release within 4 units (Manhattan distance, item coordinates) of the press is a click. A
    // press at (10,10) and a release at (12,11) gives a distance of 3 and can follow a link; a
    // drag that selects text does not.
    const bool clicked = (event->pos() - m_pressPosition).manhattanLength() < 4;
    if (clicked) {
        // anchorAt is empty outside a link, so only clicks on links emit linkClicked.
        const QString anchor = document()->documentLayout()->anchorAt(event->pos());
        if (!anchor.isEmpty()) emit linkClicked(anchor);
    }
}

// Accepting the event suppresses the text item's built-in context menu.
void DocumentItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) { event->accept(); }

PageView::PageView(QTextDocument* document, QWidget* parent) : QGraphicsView(parent), m_item(new DocumentItem) {
    m_item->setDocument(document);
    m_item->setTextInteractionFlags(Qt::TextEditorInteraction);
    m_scene.addItem(m_item);
    setScene(&m_scene);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Placing the item again on every document size change keeps the scene as tall as the laid-out
    // text while typing.
    connect(document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { placeItem(); });
    placeItem();
}

void PageView::setViewMode(ViewMode mode) {
    m_mode = mode;
    placeItem();
}

void PageView::setZoom(int percent) {
    // Zoom is the view's transform, so the item keeps its layout coordinates. A value of 150 gives
    // scale 1.5, and 500 is clamped to 400.
    m_zoom = std::clamp(percent, 10, 400);
    setTransform(QTransform::fromScale(m_zoom / 100.0, m_zoom / 100.0));
    placeItem();
}

void PageView::relayout() { placeItem(); }

void PageView::placeItem() {
    const QTextDocument* document = m_item->document();
    const PageSetup setup = pageSetupOf(*document);
    const double pageWidth = twipsToLayout(setup.widthTwips);
    const double height = document->size().height();
    if (m_mode == ViewMode::Normal) {
        // The text column only: the page's margins slide out of sight.
        const double left = twipsToLayout(setup.leftMarginTwips);
        const double top = twipsToLayout(setup.topMarginTwips);
        const double columnWidth = pageWidth - left - twipsToLayout(setup.rightMarginTwips);
        // Normal view shifts the item up and left by the margins, so the text column starts
        // kNormalPadding from the scene origin. A left margin of 100 units puts the item at x =
        // -96.
        m_item->setPos(kNormalPadding - left, kNormalPadding - top);
        // The scene height leaves out the top margin, which is shifted out of sight, and adds
        // padding below the text.
        m_scene.setSceneRect(0, 0, columnWidth + 2 * kNormalPadding, height - top + kNormalPadding);
    } else {
        double x = kSceneMargin;
        double sceneWidth = pageWidth + 2 * kSceneMargin;
        if (m_mode == ViewMode::CenteredPage) {
            // Viewport pixels divided by the zoom factor give scene units: 1000 pixels at 200 %
            // show 500 units, so a 400-unit page starts at x = 50.
            const double visibleWidth = viewport()->width() / (m_zoom / 100.0);
            x = std::max(kSceneMargin, (visibleWidth - pageWidth) / 2);
            sceneWidth = std::max(sceneWidth, visibleWidth);
        }
        m_item->setPos(x, kSceneMargin);
        m_scene.setSceneRect(0, 0, sceneWidth, height + 2 * kSceneMargin);
    }
    viewport()->update();
}

QRect PageView::pageRectInView(int page) const {
    const QTextDocument* document = m_item->document();
    const PageSetup setup = pageSetupOf(*document);
    const QRectF inScene(m_item->pos().x(), m_item->pos().y() + (page - 1) * pageHeight(*document),
                         twipsToLayout(setup.widthTwips), twipsToLayout(setup.heightTwips));
    return mapFromScene(inScene).boundingRect();
}

void PageView::drawBackground(QPainter* painter, const QRectF& rect) {
    const QTextDocument* document = m_item->document();
    const double height = pageHeight(*document);
    // At least one page is painted even when pageCount reports none.
    const int pages = std::max(1, document->pageCount());
    if (m_mode == ViewMode::Normal) {
        // White paper; a dotted line where one page ends and the next begins.
        painter->fillRect(rect, Qt::white);
        painter->setPen(QPen(QColor(160, 160, 160), 0, Qt::DotLine));
        // Lines are drawn only between pages, so n pages get n - 1 lines.
        for (int page = 1; page < pages; ++page) {
            const double y = m_item->pos().y() + page * height;
            painter->drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
        }
        return;
    }
    painter->fillRect(rect, QColor(128, 128, 128));
    const PageSetup setup = pageSetupOf(*document);
    const double width = twipsToLayout(setup.widthTwips);
    for (int page = 0; page < pages; ++page) {
        // Pages follow each other in the layout; a grey band is drawn over the
        // boundary (inside the margins, where no text is) to part them.
        QRectF paper(m_item->pos().x(), m_item->pos().y() + page * height, width, height);
        // Every page but the first loses half a gap at its top, and every page but the last loses
        // half at its bottom, leaving a band kPageGap tall at each boundary. With page height
        // 1000, the second page's paper spans 1006 to 1994.
        if (page > 0) paper.setTop(paper.top() + kPageGap / 2);
        if (page + 1 < pages) paper.setBottom(paper.bottom() - kPageGap / 2);
        if (!paper.intersects(rect)) continue;
        // A dark copy offset by 3 units is painted first and shows as a shadow below and to the
        // right of the page.
        painter->fillRect(paper.translated(3, 3), QColor(64, 64, 64));
        painter->fillRect(paper, Qt::white);
    }
}

// Returning false keeps Tab and Backtab from moving focus, so they reach the text item.
bool PageView::focusNextPrevChild(bool) { return false; }

void PageView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    // Centred page view depends on the viewport width, so every resize places the item again.
    placeItem();
}

}  // namespace vb::editing
