#include "app/ui/splash.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

#include "foundation/resources.h"

namespace vb::app::ui {

QPixmap splashPicture() {
    QPixmap picture(640, 480);
    picture.fill(Qt::white);
    if (const auto svg = vb::resources::find("images/splash.svg")) {
        QSvgRenderer renderer(QByteArray(svg->data(), static_cast<qsizetype>(svg->size())));
        QPainter painter(&picture);
        renderer.render(&painter);
    }
    return picture;
}

CSplash::CSplash() : QSplashScreen(splashPicture(), Qt::WindowStaysOnTopHint) {}

void CSplash::showNow() {
    if (const QScreen* screen = QApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
    repaint();
    QApplication::processEvents();
}

}  // namespace vb::app::ui
