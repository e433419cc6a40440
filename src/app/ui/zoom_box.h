// The zoom box of the main toolbar (cboZoom): fixed percentages and the two
// fitting modes. A percentage ends fitting; "Page width" and "Full page"
// keep fitting until another choice (the window asks the editor for the
// fitting zoom). Typed values are taken on Enter.
#pragma once

#include "help/ui/texts.h"

#include <QComboBox>

namespace vb::app::ui {

enum class ZoomFit { None, PageWidth, FullPage };

class ZoomBox : public QComboBox {
    Q_OBJECT
public:
    explicit ZoomBox(help::UiTexts uiText, QWidget* parent = nullptr);

    ZoomFit fit() const { return m_fit; }
    // Shows a zoom that the window computed (while fitting, or at start).
    void showPercent(int percent);

signals:
    // The user chose a percentage (fitting ends) …
    void percentChosen(int percent);
    // … or a fitting mode.
    void fitChosen(ZoomFit fit);

protected:
    void showPopup() override;

private:
    void choose(const QString& text);

    help::UiTexts m_uiText;
    ZoomFit m_fit = ZoomFit::None;
    int m_percent = 100;  // what the box shows
};

}  // namespace vb::app::ui
