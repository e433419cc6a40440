// Saving one picture of a widget, as every shot of this tool does.
#pragma once

class QDir;
class QString;
class QWidget;

namespace vbshots {

// Lets pending events run, then writes the widget as dir/name and prints the
// path; false (with a message on standard error) when the file can't be written.
bool saveShot(QWidget& widget, const QDir& dir, const QString& name);

}  // namespace vbshots
