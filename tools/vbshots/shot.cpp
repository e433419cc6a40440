#include "shot.h"

#include "app/ui/list_bar.h"
#include "app/ui/main_window.h"
#include "editing/ui/rich_text_editor.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

namespace vbshots {

bool saveShot(QWidget& widget, const QDir& dir, const QString& name) {
    QApplication::processEvents();
    const QString path = dir.filePath(name);
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "vbshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

void clickListItem(vb::app::ui::FMain& window, const QString& key) {
    window.findChild<vb::app::ui::ListBar*>(QStringLiteral("listBar"))->clickItem(key);
}

vb::editing::RichTextEditor& documentOf(vb::app::ui::FMain& window) {
    return *window.findChild<vb::editing::RichTextEditor*>(QStringLiteral("txDisplay"));
}

}  // namespace vbshots
