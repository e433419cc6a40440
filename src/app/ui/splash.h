// CSplash: the picture shown while the program starts — borderless,
// centred, not in the task bar, painted once before the long start-up
// steps and closed when the main window is ready. The picture (640 × 480)
// is also the About window's.
#pragma once

#include <QPixmap>
#include <QSplashScreen>

namespace vb::app::ui {

// The splash picture, drawn from the program's own SVG.
QPixmap splashPicture();

class CSplash : public QSplashScreen {
    Q_OBJECT
public:
    CSplash();
    // Shows the window without waiting and paints it at once.
    void showNow();
};

}  // namespace vb::app::ui
