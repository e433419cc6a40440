// The record navigator of the career wizard. CVRepeatableField binds a set
// of boxes (one per sub-field) to the occurrences of one tag of the edited
// record and shows one occurrence at a time; the list of occurrences lives
// here while the page is open and reaches the record only in saveToShelf.
// CVRepeatableFieldNavigator is the toolbar under the boxes (First,
// Previous, Next, Last, New, Delete and the position), a five-state machine
// over the field's position. CExplainRepFieldNav explains that toolbar.
//
// The page owns the field and the navigator; both hold the boxes and the
// buttons by pointer (children of the page, which outlive them).
#pragma once

#include "career/ui/restricted_input.h"
#include "foundation/result.h"
#include "help/ui/texts.h"
#include "isis/record.h"
#include "isis/space.h"
#include "wizard/state_machine.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QWidget;

namespace vb::career::ui {

// "^x" pieces of an occurrence, re-ordered by sub-field letter.
std::string SortSubFieldsByCode(std::string_view occurrence, bool descending);

class CVRepeatableField {
public:
    // textBoxes: QLineEdit or QPlainTextEdit per letter; combos: QComboBox per letter.
    void Create(std::map<char, QWidget*> textBoxes, std::map<char, QComboBox*> combos, std::string skeleton,
                isis::Space& space, isis::Tag tag, std::unique_ptr<IFieldSanitizer> sanitizer = nullptr);

    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();
    void NewOcc();
    void CreateFirst();
    void Delete();
    void UpdateContents();
    // Fails when the record would outgrow its shelf; the record keeps its
    // earlier occurrences then.
    Status saveToShelf();
    void SetFocus();

    int Count() const { return static_cast<int>(m_items.size()); }
    int Index() const { return m_index; }
    bool Changed() const { return m_changed; }
    int Order() const { return m_order; }
    void setOrder(int order) { m_order = order; }
    // The occurrences as held (unescaped sub-field texts).
    const std::vector<std::string>& Items() const { return m_items; }

    std::function<void()> FieldsDisplayed;
    std::function<void()> BeforeMakeOcc;

private:
    void display();
    void clearBoxes();
    std::string makeOccurrence();
    void moveTo(int index);

    std::map<char, QWidget*> m_textBoxes;
    std::map<char, QComboBox*> m_combos;
    std::string m_skeleton;
    isis::Space* m_space = nullptr;
    isis::Tag m_tag = 0;
    std::unique_ptr<IFieldSanitizer> m_sanitizer;
    std::vector<std::string> m_items;
    int m_index = 0;
    bool m_changed = false;
    int m_order = 2;
};

class CVRepeatableFieldNavigator {
public:
    enum State { kShowingFirst = 1, kShowingMiddle = 2, kShowingLast = 3, kOnlyOne = 4, kNone = 5 };

    void Create(const help::UiTexts& uiText, QAbstractButton& first, QAbstractButton& previous, QAbstractButton& next,
                QAbstractButton& last, QAbstractButton& newButton, QAbstractButton& deleteButton, QLabel& actual,
                QLabel& total, CVRepeatableField& field, const QString& ofWord, std::function<void()> notifier);

    int State() const { return m_machine.State(); }
    void CreateFirst();

    std::function<void()> BeforeMove;
    std::function<void()> AfterMove;
    std::function<void()> NewClick;

private:
    void act(void (CVRepeatableField::*move)());
    void newClicked();
    void setStateFromField();
    void showPosition();
    void enableButtons(int state);
    static void raise(const std::function<void()>& event) {
        if (event) event();
    }

    QAbstractButton* m_buttons[6] = {};
    QLabel* m_actual = nullptr;
    QLabel* m_total = nullptr;
    CVRepeatableField* m_field = nullptr;
    QString m_of;
    std::function<void()> m_notifier;
    wizard::CStateMachine m_machine;
};

// The action of the link "How to enter a new …": a window that explains the
// navigator's buttons with their pictures.
class CExplainRepFieldNav {
public:
    void Create(QString singular, QString plural) {
        m_singular = std::move(singular);
        m_plural = std::move(plural);
    }
    void Exec(const help::UiTexts& uiText, QWidget* parent) const;

private:
    QString m_singular, m_plural;
};

// The picture of navigator button i (0 first … 5 delete).
QIcon NavigatorIcon(int button);

}  // namespace vb::career::ui
