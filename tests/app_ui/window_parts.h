// The main window's parts as the tests look at them: found by the names the
// window gives them, the way a user finds them on the screen, rather than
// through the window's own interface (which hands out no widgets).
#pragma once

#include "app/ui/list_bar.h"
#include "app/ui/main_window.h"
#include "app/ui/zoom_box.h"
#include "editing/ui/rich_text_editor.h"

#include <QAction>
#include <QLabel>
#include <QList>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace vb::app::ui {

inline ListBar* listBarOf(const FMain& window) { return window.findChild<ListBar*>(QStringLiteral("listBar")); }
// The central document.
inline editing::RichTextEditor* documentOf(const FMain& window) {
    return window.findChild<editing::RichTextEditor*>(QStringLiteral("txDisplay"));
}
// The caption above the document.
inline QLabel* titleOf(const FMain& window) { return window.findChild<QLabel*>(QStringLiteral("lblTitulo")); }
inline QLabel* statusOf(const FMain& window) { return window.findChild<QLabel*>(QStringLiteral("lblStatus")); }
inline QListWidget* listBoxOf(const FMain& window) { return window.findChild<QListWidget*>(QStringLiteral("lstBox")); }
inline ZoomBox* zoomBoxOf(const FMain& window) { return window.findChild<ZoomBox*>(); }
inline QToolBar* navBarOf(const FMain& window) { return window.findChild<QToolBar*>(QStringLiteral("tlbNav")); }
// The menu bar's menus from the left, hidden ones counted.
inline QMenu* menuOf(const FMain& window, int index) { return window.menuBar()->actions().at(index)->menu(); }
// The recent packages at the foot of the File menu.
inline QList<QAction*> recentActionsOf(const FMain& window) {
    QList<QAction*> recent;
    for (QAction* entry : menuOf(window, 0)->actions())
        if (entry->objectName() == QStringLiteral("recentPackage")) recent << entry;
    return recent;
}

}  // namespace vb::app::ui
