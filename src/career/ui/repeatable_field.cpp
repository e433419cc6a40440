/*
 * Lets a page edit the repeated occurrences of one tag in record 0 through a fixed set of boxes
 * keyed by subfield code, and adds a button navigator and a help dialog for it. CVRepeatableField
 * keeps the occurrences in m_items with a 1-based index, where 0 means nothing is shown. Every
 * move first commits the boxes back to the current item through UpdateContents, which can delete
 * an emptied item. saveToShelf writes the items back to record 0. The navigator wraps each field
 * action in BeforeMove and AfterMove events and then derives its state and enabled buttons from
 * the field's count and index.
 */
#include "career/ui/repeatable_field.h"

#include "career/ui/career_texts.h"
#include "foundation/text_util.h"
#include "isis/gisis.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vb::career::ui {
namespace {

using Piece = std::pair<char, std::string>;

// Each '^' followed by a character starts a piece whose code is that character, and the value runs
// to the next '^'. Text before the first '^' is dropped. Example: "x^a1^b" gives ('a',"1") and
// ('b',""). A '^' at the very end starts no piece.
std::vector<Piece> splitSubFields(std::string_view occurrence) {
    std::vector<Piece> pieces;
    size_t at = occurrence.find('^');
    while (at != std::string_view::npos && at + 1 < occurrence.size()) {
        const size_t next = occurrence.find('^', at + 2);
        const size_t end = next == std::string_view::npos ? occurrence.size() : next;
        pieces.emplace_back(occurrence[at + 1], std::string(occurrence.substr(at + 2, end - at - 2)));
        at = next;
    }
    return pieces;
}

// An occurrence counts as filled when at least one subfield value is non-blank after trimming.
// Text with no '^' counts as empty.
bool hasContent(std::string_view occurrence) {
    for (const auto& [code, value] : splitSubFields(occurrence))
        if (!foundation::TrimEx(value).empty()) return true;
    return false;
}

std::string readStored(std::string_view stored) {
    // At most 8192 characters are read, and the text is cut at its first NUL before unescaping.
    std::string value(stored.substr(0, 8192));
    if (const size_t nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
    return isis::GIsis::UnescapeDesignChars(isis::GIsis::UnescapeIsisChars(value));
}

}  // namespace

// The sort is stable, so repeated codes keep their order. Example, descending: "^a1^c3^b2" gives
// "^c3^b2^a1". The result holds only the pieces, so any text before the first '^' is lost.
std::string SortSubFieldsByCode(std::string_view occurrence, bool descending) {
    auto pieces = splitSubFields(occurrence);
    std::stable_sort(pieces.begin(), pieces.end(), [descending](const Piece& a, const Piece& b) {
        return descending ? a.first > b.first : a.first < b.first;
    });
    std::string sorted;
    for (const auto& [code, value] : pieces) sorted += std::string("^") + code + value;
    return sorted;
}

void CVRepeatableField::Create(std::map<char, QWidget*> textBoxes, std::map<char, QComboBox*> combos,
                               std::string skeleton, isis::Space& space, isis::Tag tag,
                               std::unique_ptr<IFieldSanitizer> sanitizer) {
    m_textBoxes = std::move(textBoxes);
    m_combos = std::move(combos);
    m_space = &space;
    m_tag = tag;
    // Without a sanitizer a null one is used, so saveToShelf can call m_sanitizer without checking
    // it.
    m_sanitizer = sanitizer ? std::move(sanitizer) : std::make_unique<CNullFieldSanitizer>();
    m_items.clear();
    for (std::string_view stored : space.record(0).occurrences(tag)) m_items.push_back(readStored(stored));
    // The skeleton is stored in descending code order, the same order makeOccurrence produces.
    m_skeleton = SortSubFieldsByCode(skeleton, true);
    // display clamps this index to 1 when items exist, so a loaded field opens on its first
    // occurrence. With no items it stays at 0 and the boxes are cleared.
    m_index = 0;
    display();
}

void CVRepeatableField::clearBoxes() {
    for (auto& [code, box] : m_textBoxes) setBoxText(*box, {});
    for (auto& [code, combo] : m_combos) combo->setEditText({});
}

void CVRepeatableField::display() {
    if (m_items.empty()) {
        m_index = 0;
        clearBoxes();
    } else {
        // The index is clamped into 1..Count. Example: with 3 items, an index of 0 becomes 1 and
        // an index of 7 becomes 3.
        m_index = std::clamp(m_index, 1, Count());
        const std::string& item = m_items[static_cast<size_t>(m_index - 1)];
        for (auto& [code, box] : m_textBoxes)
            setBoxText(*box, boxLines(QString::fromStdString(foundation::GetSubField(item, code))));
        for (auto& [code, combo] : m_combos)
            combo->setEditText(QString::fromStdString(foundation::GetSubField(item, code)));
    }
    if (FieldsDisplayed) FieldsDisplayed();
}

std::string CVRepeatableField::makeOccurrence() {
    if (BeforeMakeOcc) BeforeMakeOcc();
    std::string occurrence;
    auto append = [&occurrence](char code, const QString& text) {
        occurrence += std::string("^") + code + foundation::TrimEx(text.toStdString());
    };
    // Every box adds a piece even when empty, so hasContent, not the piece count, decides whether
    // the occurrence is kept. std::map visits codes in ascending order, and the final sort
    // reverses it.
    for (auto& [code, box] : m_textBoxes) append(code, storedLines(boxText(*box)));
    for (auto& [code, combo] : m_combos) append(code, combo->currentText());
    return SortSubFieldsByCode(occurrence, true);
}

void CVRepeatableField::UpdateContents() {
    const std::string occurrence = makeOccurrence();
    // Blank boxes remove the current item instead of storing an empty one. With nothing shown
    // (index 0), nothing changes.
    if (!hasContent(occurrence)) {
        if (m_index > 0) Delete();
        return;
    }
    if (m_index == 0) {
        // Text that reached the boxes without the page creating the first
        // occurrence is kept rather than dropped.
        m_items.push_back(occurrence);
        m_index = Count();
        m_changed = true;
        return;
    }
    // m_changed is set only when the text really differs from the stored item.
    std::string& current = m_items[static_cast<size_t>(m_index - 1)];
    if (current != occurrence) {
        current = occurrence;
        m_changed = true;
    }
}

void CVRepeatableField::moveTo(int index) {
    // The boxes are committed before moving. If that removed the only item, a fresh skeleton item
    // is started instead.
    UpdateContents();
    if (m_items.empty()) {
        NewOcc();
        return;
    }
    m_index = std::clamp(index, 1, Count());
    display();
}

void CVRepeatableField::MoveFirst() { moveTo(1); }
void CVRepeatableField::MovePrevious() {
    // The boxes are committed here and again inside moveTo. Example: at item 2 of 3 with emptied
    // boxes, item 2 is deleted first and item 1 is then shown.
    UpdateContents();
    moveTo(m_index - 1);
}
void CVRepeatableField::MoveNext() {
    UpdateContents();
    moveTo(m_index + 1);
}
// INT32_MAX is clamped down to Count, which lands on the last item.
void CVRepeatableField::MoveLast() { moveTo(INT32_MAX); }

void CVRepeatableField::NewOcc() {
    UpdateContents();
    // The skeleton becomes the new item, but the boxes are cleared rather than filled from it. If
    // they are still blank on the next commit, that item is deleted.
    m_items.push_back(m_skeleton);
    m_index = Count();
    clearBoxes();
}

void CVRepeatableField::CreateFirst() {
    // Neither commits the boxes nor redisplays them. Text already typed stays in the boxes and
    // replaces the skeleton on the next commit.
    m_items.insert(m_items.begin(), m_skeleton);
    m_index = 1;
}

void CVRepeatableField::Delete() {
    if (m_index > 0) {
        m_items.erase(m_items.begin() + (m_index - 1));
        // Deleting the last item moves the index back to the new last one. Deleting the only item
        // sets it to 0. With nothing shown, only display runs.
        if (m_index > Count()) m_index = Count();
        m_changed = true;
    }
    display();
}

Status CVRepeatableField::saveToShelf() {
    UpdateContents();
    isis::Record record = m_space->record(0);
    record.remove(m_tag);
    for (std::string& item : m_items) {
        // Items are rewritten in ascending code order in memory, too. Only items with content
        // reach the record, each trimmed and escaped.
        item = SortSubFieldsByCode(item, false);
        if (hasContent(item))
            record.add(m_tag, isis::GIsis::EscapeDesignChars(isis::GIsis::EscapeIsisChars(foundation::TrimEx(item))));
    }
    const Status placed = m_space->put(0, std::move(record));
    // The sanitizer runs only on the in-memory items after the record has been placed. It has no
    // effect on the record just written.
    for (std::string& item : m_items)
        if (m_sanitizer->isBroken(item)) item = m_sanitizer->fixIt();
    return placed;
}

void CVRepeatableField::SetFocus() {
    // Focus goes to the box with the lowest code, or to the lowest-code combo when there are no
    // boxes.
    if (!m_textBoxes.empty())
        m_textBoxes.begin()->second->setFocus();
    else if (!m_combos.empty())
        m_combos.begin()->second->setFocus();
}

QIcon NavigatorIcon(int button) {
    static constexpr QStyle::StandardPixmap kPictures[] = {
        QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward, QStyle::SP_MediaSeekForward,
        QStyle::SP_MediaSkipForward,  QStyle::SP_FileIcon,          QStyle::SP_DialogDiscardButton};
    // The button index is clamped to 0..5: first, previous, next, last, new, delete.
    return QApplication::style()->standardIcon(kPictures[std::clamp(button, 0, 5)]);
}

void CVRepeatableFieldNavigator::Create(const help::UiTexts& uiText, QAbstractButton& first, QAbstractButton& previous,
                                        QAbstractButton& next, QAbstractButton& last, QAbstractButton& newButton,
                                        QAbstractButton& deleteButton, QLabel& actual, QLabel& total,
                                        CVRepeatableField& field, const QString& ofWord,
                                        std::function<void()> notifier) {
    QAbstractButton* buttons[] = {&first, &previous, &next, &last, &newButton, &deleteButton};
    // Tooltip texts are read at consecutive numbers starting with kTextNavigatorFirst, in button
    // order.
    for (int i = 0; i < 6; ++i) {
        m_buttons[i] = buttons[i];
        m_buttons[i]->setToolTip(uiText(kTextNavigatorFirst + i));
        m_buttons[i]->setIcon(NavigatorIcon(i));
    }
    m_actual = &actual;
    m_total = &total;
    m_field = &field;
    m_of = ofWord.trimmed();
    m_notifier = std::move(notifier);
    m_machine.SetState = [this](wizard::CStateMachine&, int state) { enableButtons(state); };

    QObject::connect(&first, &QAbstractButton::clicked, [this] { act(&CVRepeatableField::MoveFirst); });
    QObject::connect(&previous, &QAbstractButton::clicked, [this] { act(&CVRepeatableField::MovePrevious); });
    QObject::connect(&next, &QAbstractButton::clicked, [this] { act(&CVRepeatableField::MoveNext); });
    QObject::connect(&last, &QAbstractButton::clicked, [this] { act(&CVRepeatableField::MoveLast); });
    QObject::connect(&deleteButton, &QAbstractButton::clicked, [this] { act(&CVRepeatableField::Delete); });
    QObject::connect(&newButton, &QAbstractButton::clicked, [this] { newClicked(); });

    m_machine.setCount(5);
    enableButtons(m_machine.State());
    raise(BeforeMove);
    // With more than one item the field is moved to its first item. That move also commits the
    // boxes. No notifier is raised at creation.
    if (field.Count() > 1) field.MoveFirst();
    setStateFromField();
    showPosition();
    raise(AfterMove);
}

void CVRepeatableFieldNavigator::enableButtons(int state) {
    // Back buttons work only when something precedes the current item, and forward buttons only
    // when something follows it. With one item (kOnlyOne) all four are disabled. Delete is enabled
    // whenever an item exists.
    const bool back = state == kShowingMiddle || state == kShowingLast;
    const bool forward = state == kShowingFirst || state == kShowingMiddle;
    m_buttons[0]->setEnabled(back);
    m_buttons[1]->setEnabled(back);
    m_buttons[2]->setEnabled(forward);
    m_buttons[3]->setEnabled(forward);
    m_buttons[4]->setEnabled(true);
    m_buttons[5]->setEnabled(state != kNone);
}

void CVRepeatableFieldNavigator::setStateFromField() {
    const int count = m_field->Count();
    // Example: 3 items at index 1 gives kShowingFirst, index 3 gives kShowingLast, and index 2
    // stays kShowingMiddle.
    int state = kShowingMiddle;
    if (count == 0)
        state = kNone;
    else if (count == 1)
        state = kOnlyOne;
    else if (m_field->Index() <= 1)
        state = kShowingFirst;
    else if (m_field->Index() == count)
        state = kShowingLast;
    m_machine.setState(state);
    enableButtons(state);
}

void CVRepeatableFieldNavigator::showPosition() {
    m_actual->setText(QString::number(m_field->Index()));
    // The trimmed "of" word, a space and the count. With ofWord " of " and 3 items, the label
    // reads "of 3".
    m_total->setText(m_of + QChar(' ') + QString::number(m_field->Count()));
}

void CVRepeatableFieldNavigator::act(void (CVRepeatableField::*move)()) {
    // The order is fixed: BeforeMove, the move, the new state and position, focus, AfterMove, then
    // the help notifier.
    raise(BeforeMove);
    (m_field->*move)();
    setStateFromField();
    showPosition();
    m_field->SetFocus();
    raise(AfterMove);
    raise(m_notifier);
}

void CVRepeatableFieldNavigator::newClicked() {
    raise(BeforeMove);
    // An empty field gets CreateFirst, not NewOcc. NewOcc would first commit any typed text as an
    // item of its own and then add a second item after it.
    if (m_field->Count() > 0)
        m_field->NewOcc();
    else
        m_field->CreateFirst();
    setStateFromField();
    showPosition();
    m_field->SetFocus();
    raise(NewClick);
    raise(AfterMove);
    raise(m_notifier);
}

void CVRepeatableFieldNavigator::CreateFirst() {
    raise(BeforeMove);
    // Acts only when the field is empty. BeforeMove and AfterMove are raised either way.
    if (m_machine.State() == kNone) {
        m_field->CreateFirst();
        setStateFromField();
        showPosition();
    }
    raise(AfterMove);
}

void CExplainRepFieldNav::Exec(const help::UiTexts& uiText, QWidget* parent) const {
    QDialog dialog(parent);
    dialog.setWindowTitle(uiText(kTextHowToEnter, m_singular));
    auto* layout = new QVBoxLayout(&dialog);
    auto* view = new QTextBrowser(&dialog);
    QString lead = uiText(kTextRepeatLead);
    // %1 is replaced by the singular word and %2 by the plural.
    lead.replace(QStringLiteral("%1"), m_singular).replace(QStringLiteral("%2"), m_plural);
    QString list = uiText(kTextRepeatList, m_singular);
    // Each "idx:N" token in the list becomes an inline 16×16 image of navigator button N. The
    // image is registered as resource "idxN" of the view's document.
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("idx%1").arg(i);
        view->document()->addResource(QTextDocument::ImageResource, QUrl(name),
                                      NavigatorIcon(i).pixmap(16, 16).toImage());
        list.replace(QStringLiteral("idx:%1").arg(i), QStringLiteral("<img src=\"%1\">").arg(name));
    }
    view->setHtml(QStringLiteral("<h3>%1</h3><p>%2</p>%3").arg(dialog.windowTitle(), lead, list));
    // Links in the help text do not navigate, so the text stays in the view.
    view->setOpenLinks(false);
    layout->addWidget(view);
    auto* close = new QPushButton(uiText(kTextRepeatClose), &dialog);
    close->setFlat(true);
    // Drawn as a flat, blue, underlined button so it looks like a link. It closes the modal dialog
    // through accept.
    close->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(close);
    dialog.resize(460, 380);
    dialog.exec();
}

}  // namespace vb::career::ui
