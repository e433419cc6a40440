// Saving one picture of a widget, as every shot of this tool does.
#pragma once

class QDir;
class QString;
class QWidget;

namespace vb::app::ui {
class FMain;
}
namespace vb::editing {
class RichTextEditor;
}

namespace vbshots {

// Lets pending events run, then writes the widget as dir/name and prints the
// path; false (with a message on standard error) when the file can't be written.
bool saveShot(QWidget& widget, const QDir& dir, const QString& name);

// The main window as the user works it: a click on the list-bar item key,
// and the central document, found by the name the window gives it.
void clickListItem(vb::app::ui::FMain& window, const QString& key);
vb::editing::RichTextEditor& documentOf(vb::app::ui::FMain& window);

}  // namespace vbshots
