// The main window's commands on its central document: the Edit, View,
// Insert and Format menus, the edit toolbar, the format painter, the
// editor's context menu, the document-save commands and the external word
// processor. The window owns this object; it connects the window's actions
// to the editing operations (GTxText, the insert dialogs, export) and keeps
// the painter's state and the versions kept from before an external edit.
#pragma once

#include "help/ui/texts.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "app/ui/view_rules.h"
#include "editing/ui/editing_commands.h"
#include "editing/ui/external_editor.h"

class QAction;
class QMenu;
class QPoint;

namespace vb::editing {
class RichTextEditor;
}

namespace vb::app::ui {

class FMain;

class DocumentCommands : public QObject {
    Q_OBJECT
public:
    DocumentCommands(help::UiTexts uiText, FMain& window, editing::RichTextEditor& editor);

    // The word processor's command (empty when none is known) and where a
    // command the user names is kept; the shell connects them to the settings.
    std::function<QString()> wordProcessorCommand;
    std::function<void(const QString&)> storeWordProcessorCommand;

    editing::CExternalEditor& externalEditor() { return m_external; }
    bool painterActive() const { return m_painter.has_value(); }
    // Starts the painter with the format at the caret (the copy-format button).
    void startPainter();
    void endPainter();
    // Chooses or asks for the command; empty when the user gave none.
    QString askWordProcessorCommand();

signals:
    // The view mode changed: a fitting zoom must be computed again.
    void viewModeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectEditCommands();
    void connectViewCommands();
    void connectInsertCommands();
    void connectFormatCommands();
    void connectSaveCommands();
    void connectExternalEditor();
    void setViewMode(int mode);
    void showContextMenu(const QPoint& globalPosition);
    void callExternalEditor();
    void onAction(Command command, std::function<void()> run);

    help::UiTexts m_uiText;
    FMain& m_window;
    editing::RichTextEditor& m_editor;
    editing::CExternalEditor m_external;
    std::optional<editing::GTxText::CharFormatRecord> m_painter;
    QMenu* m_bullets = nullptr;
    QMenu* m_textSize = nullptr;
};

}  // namespace vb::app::ui
