// The editor's visible surface: the document in a graphics view, drawn as
// real pages (paper size, margins, page boundaries) on a grey background, or
// in normal view as the white text column with page breaks as dotted lines. Zoom is the view's scale,
// so typing, selecting and clicking links work at every zoom.
#pragma once

#include <QGraphicsTextItem>
#include <QGraphicsView>

namespace vb::editing {

enum class ViewMode { Normal = 0, Page = 1, CenteredPage = 2 };

// The document's item: forwards the input events the editor reports.
class DocumentItem : public QGraphicsTextItem {
    Q_OBJECT
public:
    using QGraphicsTextItem::QGraphicsTextItem;

    // Dotted lines around table cells (useful for tables without borders).
    void setGridLinesShown(bool on);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void mouseReleased();
    void rightButtonPressed(const QPoint& globalPosition);
    void escapePressed();
    void linkClicked(const QString& target);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    // The program opens its own edit menu on rightButtonPressed.
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    void paintGridLines(QPainter* painter) const;

    QPointF m_pressPosition;
    bool m_gridLines = false;
};

class PageView : public QGraphicsView {
    Q_OBJECT
public:
    explicit PageView(QTextDocument* document, QWidget* parent = nullptr);

    DocumentItem* item() const { return m_item; }

    ViewMode viewMode() const { return m_mode; }
    void setViewMode(ViewMode mode);
    int zoom() const { return m_zoom; }
    void setZoom(int percent);  // clamped to 10-400
    void setGridLinesShown(bool on) { m_item->setGridLinesShown(on); }

    // The rectangle of page n (1-based) in view coordinates, for tests and
    // for scrolling to a page.
    QRect pageRectInView(int page) const;
    // Places the pages again (after a page set-up change or a load).
    void relayout();

    static constexpr double kPageGap = 12;      // grey band between pages, layout units
    static constexpr double kSceneMargin = 16;  // grey around the pages
    static constexpr double kNormalPadding = 4; // white around the text in normal view

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    // Tab is a character in a document, as in every word processor.
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeItem();

    QGraphicsScene m_scene;
    DocumentItem* m_item;
    ViewMode m_mode = ViewMode::Normal;
    int m_zoom = 100;
};

}  // namespace vb::editing
