// DesignPicker: the list a user picks a theme from (a design, an orientation
// and a style sheet), with the cover letter and the résumé of the picked
// theme drawn beside it by the editor component. The page that hosts it
// creates the ThemeComposer (whose theme lists decide what the grids offer)
// and keeps it alive as long as the picker.
//
// The list has one row per design in catalogue order, its text dark blue for
// every second family (families by the first word of the name, starting with
// the first). A design row opens into a grid: a header row ("Emphasis",
// "Style"; it carries no theme and ignores clicks) and one row per theme with
// the orientation name in its colour and the style sheet's name, the rows of
// every second style sheet on light grey. A grid is filled the first time its
// row is opened. A click on a theme (or Enter) composes both documents through the
// composer, with the theme in the message label and the wait cursor shown
// meanwhile; the signals follow the composer's events.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QWidget>

#include "compose/composer.h"
#include "foundation/text_table.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace vb::editing {
class RichTextEditor;
}

namespace vb::compose::ui {

inline constexpr int kTextStyle = 2328;
inline constexpr int kTextEmphasis = 2329;

class DesignPicker : public QWidget {
    Q_OBJECT
public:
    // orientationPicture and lookPicture head the grids' "Emphasis" and
    // "Style" columns (either may be empty).
    DesignPicker(ThemeComposer& composer, const foundation::TextTable& texts, QIcon orientationPicture = {},
                 QIcon lookPicture = {}, QWidget* parent = nullptr);
    ~DesignPicker() override;

    QTreeWidget* list() const { return m_list; }
    QLabel* messageLabel() const { return m_message; }
    editing::RichTextEditor* coverPreview() const { return m_cover; }
    editing::RichTextEditor* resumePreview() const { return m_resume; }

    // The theme a grid cell carries; nullptr for design rows and header rows.
    const CTheme* themeOf(const QTreeWidgetItem* item) const;
    // Whether a design row's grid has been filled.
    static bool isFilled(const QTreeWidgetItem* designRow);

signals:
    void startCreatingDocs();
    void finishedCover(const QByteArray& rtf);
    void finishedResume(const QByteArray& rtf);
    void endCreatingDocs();
    // A theme could not be composed (the message says why).
    void compositionFailed(const QString& message);

private:
    class Previews;

    QFont designFont() const;
    void fitColumns();
    void fillList();
    void fillGrid(QTreeWidgetItem* designRow);
    void addHeaderRow(QTreeWidgetItem* designRow);
    void composeClicked(QTreeWidgetItem* item);

    ThemeComposer& m_composer;
    const foundation::TextTable& m_texts;
    QIcon m_orientationPicture;
    QIcon m_lookPicture;
    QTreeWidget* m_list = nullptr;
    QLabel* m_message = nullptr;
    editing::RichTextEditor* m_cover = nullptr;
    editing::RichTextEditor* m_resume = nullptr;
};

}  // namespace vb::compose::ui
