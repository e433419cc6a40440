/*
 * A print preview dialog that renders one page of a RichTextEditor at a time into an image, shown
 * on a grey desk inside a scroll area. showPage clamps the page number, updates the buttons and
 * status line, and renders. render sizes the image to fit the whole page in the viewport or to
 * fill the viewport's width, paints the page through the editor, and centres the scroll position
 * the first time page width is shown. Viewport resizes re-render through the event filter, and a
 * left click on the page toggles the fit. PrintPreview runs modally and returns true only when
 * Print was chosen.
 */
#include "printing/ui/preview.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "editing/ui/rich_text_editor.h"

namespace vb::printing::ui {

namespace {

constexpr int kTextPage = 8601, kTextOf = 2002, kTextPrint = 6304, kTextPrevious = 6521, kTextNext = 6522,
              kTextExit = 30324, kTextViewFullPage = 6600, kTextFitToWidth = 6601;
// 96 pixels per inch over 1440 twips per inch. kGap is 400 twips, 26 px after truncation; kShadow
// is 40 twips, truncated to 2 px, plus 1, giving 3 px.
constexpr double kPixelsPerTwip = 96.0 / 1440.0;
constexpr int kGap = static_cast<int>(400 * kPixelsPerTwip);     // room around the page
constexpr int kShadow = static_cast<int>(40 * kPixelsPerTwip) + 1;

}  // namespace

// The page and its shadow on the grey desk; a click switches the view.
class PreviewPage : public QWidget {
public:
    // Created without a parent; the scroll area takes ownership when it becomes its widget.
    explicit PreviewPage(CPreview& preview) : QWidget(nullptr), m_preview(preview) {
        setCursor(Qt::PointingHandCursor);
        setAutoFillBackground(true);
        QPalette desk = palette();
        desk.setColor(QPalette::Window, QColor(128, 128, 128));
        setPalette(desk);
    }
    void setImage(QImage image) {
        m_image = std::move(image);
        update();
    }
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The page is centred horizontally, 13 px from the top. The shadow is filled first, 3 px
        // lower right, so the page covers all of it but the offset edge.
        const QPoint corner((width() - m_image.width()) / 2, kGap / 2);
        painter.fillRect(QRect(corner + QPoint(kShadow, kShadow), m_image.size()), QColor(64, 64, 64));
        painter.drawImage(corner, m_image);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) m_preview.toggleFit();
    }

private:
    CPreview& m_preview;
    QImage m_image;
};

CPreview::CPreview(help::UiTexts uiText, Type type, const QString& caption, editing::RichTextEditor& editor,
                   QWidget* parent)
    : QDialog(parent), m_uiText(uiText), m_editor(editor) {
    setWindowTitle(caption);
    m_bar = new QToolBar(this);
    m_bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The Print action exists only for kWithPrint. It sets the flag before accept, so PrintPreview
    // returns true.
    if (type == kWithPrint) {
        m_print = m_bar->addAction(QIcon::fromTheme(QStringLiteral("document-print")), m_uiText(kTextPrint));
        connect(m_print, &QAction::triggered, this, [this] {
            m_printChosen = true;
            accept();
        });
    }
    m_previous = m_bar->addAction(QIcon::fromTheme(QStringLiteral("go-previous")), m_uiText(kTextPrevious));
    m_next = m_bar->addAction(QIcon::fromTheme(QStringLiteral("go-next")), m_uiText(kTextNext));
    // The '&' mnemonic marker is removed from the exit text.
    m_exit = m_bar->addAction(QIcon::fromTheme(QStringLiteral("application-exit")), m_uiText(kTextExit).remove(u'&'));
    m_previous->setShortcut(QKeySequence(Qt::Key_PageUp));
    m_next->setShortcut(QKeySequence(Qt::Key_PageDown));
    connect(m_previous, &QAction::triggered, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QAction::triggered, this, [this] { showPage(m_page + 1); });
    connect(m_exit, &QAction::triggered, this, &QDialog::reject);

    m_canvas = new PreviewPage(*this);
    m_area = new QScrollArea(this);
    m_area->setWidget(m_canvas);
    // Not resizable, because render sets the canvas size itself.
    m_area->setWidgetResizable(false);
    m_area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setBackgroundRole(QPalette::Dark);
    m_status = new QLabel(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_area, 1);
    layout->addWidget(m_status);
    m_status->setContentsMargins(6, 3, 6, 3);
    m_area->viewport()->installEventFilter(this);
    resize(800, 900);
    showPage(1);
}

// Never less than 1, so an empty document shows one page and the clamp range stays valid.
int CPreview::pageCount() const { return std::max(1, m_editor.pageCount()); }

QString CPreview::statusText() const { return m_status->text(); }

void CPreview::showPage(int page) {
    // Example: with 10 pages, 0 becomes 1 and 12 becomes 10.
    m_page = std::clamp(page, 1, pageCount());
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < pageCount());
    m_status->setText(m_uiText(kTextPage) + u' ' + QString::number(m_page) + u' ' + m_uiText(kTextOf).trimmed() + u' ' +
                      QString::number(pageCount()));
    render();
}

void CPreview::setFit(Fit fit) {
    m_fit = fit;
    // Centring is requested only when switching to page width.
    m_centreDue = fit == Fit::PageWidth;
    render();
}

QImage CPreview::pageImage() const { return m_canvas->image(); }

bool CPreview::eventFilter(QObject* watched, QEvent* event) {
    // The m_rendering guard stops a loop when render's own canvas resize changes the viewport, for
    // example when a scroll bar appears.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize && !m_rendering) render();
    return QDialog::eventFilter(watched, event);
}

void CPreview::render() {
    const QScopedValueRollback guard(m_rendering, true);
    const editing::PageSetup setup = m_editor.pageSetup();
    // The height is floored at 1 so the ratio never divides by zero.
    const double ratio = double(setup.widthTwips) / std::max(1, setup.heightTwips);
    const QSize view = m_area->viewport()->size();
    QSize size;
    if (m_fit == Fit::WholePage) {
        const int height = std::max(50, view.height() - kGap);
        // Example: an 800×900 viewport with Letter paper (ratio about 0.773) gives height 874 and
        // width 675. That fits within 774, so it is kept.
        size = QSize(static_cast<int>(std::lround(height * ratio)), height);
        if (size.width() > view.width() - kGap) {
            const int width = std::max(40, view.width() - kGap);
            size = QSize(width, static_cast<int>(std::lround(width / ratio)));
        }
        m_canvas->setToolTip(m_uiText(kTextFitToWidth));
    } else {
        // The scroll bar's width is subtracted in advance, since the vertical bar appears once the
        // page is taller than the view.
        const int scrollBar = m_area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int width = std::max(40, m_area->width() - scrollBar - kGap);
        size = QSize(width, static_cast<int>(std::lround(width / ratio)));
        m_canvas->setToolTip(m_uiText(kTextViewFullPage));
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const double inches = setup.widthTwips / 1440.0;
    // Gives the image the physical width of the paper. Example: 675 px across 8.5 in gives about
    // 3126 dots per metre.
    const int dotsPerMeter = static_cast<int>(std::lround(size.width() / inches / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        // The painter's scope closes before the image is handed on, so painting is finished.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_editor.printPage(m_page, painter);
    }
    m_canvas->setImage(image);
    const int areaWidth = m_area->viewport()->width();
    // At least the viewport's width, so the centring in paintEvent uses the full visible width.
    m_canvas->resize(std::max(areaWidth, size.width() + kGap), size.height() + kGap);
    // The page width starts in the middle of the page; steps of a tenth and a twentieth.
    QScrollBar* bar = m_area->verticalScrollBar();
    // Only when the page scrolls. The centring flag is cleared here, so later renders from resizes
    // or page turns keep the position; when there is no scroll range, centring stays due.
    if (m_fit == Fit::PageWidth && bar->maximum() > 0) {
        bar->setPageStep(std::max(1, bar->maximum() / 10));
        bar->setSingleStep(std::max(1, bar->maximum() / 20));
        if (m_centreDue) bar->setValue(bar->maximum() / 2);
        m_centreDue = false;
    }
}

bool CPreview::PrintPreview() {
    // Reset on each call, so a previous run's choice does not carry over.
    m_printChosen = false;
    exec();
    return m_printChosen;
}

}  // namespace vb::printing::ui
