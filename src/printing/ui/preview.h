// CPreview: the print preview — one page of a document at a time, drawn
// by the editor component as it would print, on a grey desk with a shadow.
// Two views, switched by clicking the page: the whole page, or the page
// width with a vertical scroll bar. Previous and Next turn pages; the
// Print button (type 1 only) closes the preview answering true.
#pragma once

#include "help/ui/texts.h"

#include <QDialog>
#include <QImage>

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;

namespace vb::editing {
class RichTextEditor;
}

namespace vb::printing::ui {

class PreviewPage;

class CPreview : public QDialog {
    Q_OBJECT
public:
    enum Type { kNoPrint = 0, kWithPrint = 1 };
    enum class Fit { WholePage, PageWidth };

    // The editor holds the document to show; it must outlive the preview.
    CPreview(help::UiTexts uiText, Type type, const QString& caption, editing::RichTextEditor& editor,
             QWidget* parent = nullptr);

    // Runs the preview; true when the user chose Print.
    bool PrintPreview();

    int page() const { return m_page; }
    int pageCount() const;
    void showPage(int page);
    Fit fit() const { return m_fit; }
    void setFit(Fit fit);
    void toggleFit() { setFit(m_fit == Fit::WholePage ? Fit::PageWidth : Fit::WholePage); }

    QAction* printAction() const { return m_print; }
    QAction* previousAction() const { return m_previous; }
    QAction* nextAction() const { return m_next; }
    QAction* exitAction() const { return m_exit; }
    QString statusText() const;
    QScrollArea* area() const { return m_area; }
    // The page as drawn at the current view size.
    QImage pageImage() const;

protected:
    // The page follows the size of the view it is shown in.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();

    help::UiTexts m_uiText;
    editing::RichTextEditor& m_editor;
    QToolBar* m_bar;
    QAction* m_print = nullptr;
    QAction* m_previous;
    QAction* m_next;
    QAction* m_exit;
    QScrollArea* m_area;
    PreviewPage* m_canvas;
    QLabel* m_status;
    int m_page = 1;
    Fit m_fit = Fit::WholePage;
    bool m_printChosen = false;
    bool m_rendering = false;
    bool m_centreDue = false;
};

}  // namespace vb::printing::ui
