#include "app/ui/toolbar_icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace vb::app::ui {
namespace {

constexpr int kSize = 44;  // drawn large, shown at the toolbar's icon size

QPixmap blank() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon controlCharacters() {
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(38);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(40, 60, 120));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(QChar(0x00B6)));
    return QIcon(pixmap);
}

QIcon tableGrid() {
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(40, 60, 120), 3));
    painter.drawRect(5, 7, 34, 30);
    painter.setPen(QPen(QColor(40, 60, 120), 2, Qt::DotLine));
    for (int x : {16, 27}) painter.drawLine(x, 8, x, 36);
    for (int y : {17, 27}) painter.drawLine(6, y, 38, y);
    return QIcon(pixmap);
}

QIcon pageBreak() {
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    const QColor ink(40, 60, 120);
    painter.setPen(QPen(ink, 3));
    // The foot of one page and the head of the next, a dashed break between.
    painter.drawPolyline(QPolygon({QPoint(9, 2), QPoint(9, 15), QPoint(35, 15), QPoint(35, 2)}));
    painter.drawPolyline(QPolygon({QPoint(9, 42), QPoint(9, 29), QPoint(35, 29), QPoint(35, 42)}));
    painter.setPen(QPen(ink, 2, Qt::DashLine));
    painter.drawLine(2, 22, 42, 22);
    return QIcon(pixmap);
}

QPixmap faded(const QPixmap& picture) {
    QPixmap result(picture.size());
    result.setDevicePixelRatio(picture.devicePixelRatio());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setOpacity(0.3);
    painter.drawPixmap(0, 0, picture);
    return result;
}

}  // namespace

QIcon withFadedDisabledState(const QIcon& icon) {
    if (icon.isNull()) return icon;
    QIcon result;
    for (int size : {16, 22, 24, 32, 48}) {
        const QPixmap picture = icon.pixmap(QSize(size, size));
        if (picture.isNull()) continue;
        result.addPixmap(picture, QIcon::Normal);
        result.addPixmap(faded(picture), QIcon::Disabled);
    }
    return result;
}

QIcon drawnCommandIcon(Command command) {
    switch (command) {
        case Command::BtnControlChars: return controlCharacters();
        case Command::BtnTableGrid: return tableGrid();
        case Command::BtnPageBreak: return pageBreak();
        default: return {};
    }
}

}  // namespace vb::app::ui
