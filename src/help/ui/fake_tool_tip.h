// CVFakeToolTip: tips for the buttons of the editor's formatting bar, which
// draws its buttons itself and so cannot give each one a tool tip. A fixed
// map of horizontal ranges (twips) says which tip a mouse position shows.
#pragma once

#include "help/ui/texts.h"

#include <QLabel>
#include <QObject>
#include <vector>

namespace vb::help {

// The string number of the tip at (x, y) twips on the button bar, 0 for none.
int buttonBarTipAt(int xTwips, int yTwips);

class CVFakeToolTip : public QObject {
    Q_OBJECT
public:
    // tipBox shows the tip over form; mouse movement over any of hideOn hides it.
    CVFakeToolTip(UiTexts uiText, QLabel& tipBox, QWidget& buttonBar, const std::vector<QWidget*>& hideOn,
                  QWidget& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAt(const QPoint& pos);

    UiTexts m_uiText;
    QLabel& m_tipBox;
    QWidget& m_buttonBar;
    QWidget& m_form;
};

}  // namespace vb::help
