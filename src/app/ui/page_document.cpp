#include "app/ui/page_document.h"

#include <QColor>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

#include "help/resource_stream.h"

namespace vb::app::ui {
namespace {

constexpr double kTwipsPerPixel = 15.0;

struct GroupState {
    QTextCharFormat chars;
    bool skip = false;      // a destination whose text is not shown
    bool fieldInstruction = false;
};

class PageReader {
public:
    PageReader(const QByteArray& rtf, QTextDocument& document) : m_rtf(rtf), m_cursor(&document) {
        document.clear();
        m_cursor = QTextCursor(&document);
        m_states.push_back({});
    }

    void read() {
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf[m_pos];
            if (c == '{') {
                ++m_pos;
                m_states.push_back(m_states.back());
            } else if (c == '}') {
                ++m_pos;
                closeGroup();
            } else if (c == '\\') {
                controlWord();
            } else if (c == '\r' || c == '\n') {
                ++m_pos;
            } else {
                text(QString(QChar::fromLatin1(c)));
                ++m_pos;
            }
        }
        m_cursor.setBlockFormat(m_block);
    }

private:
    GroupState& state() { return m_states.back(); }

    void closeGroup() {
        if (m_states.size() > 1) m_states.pop_back();
        if (m_inResult && m_states.size() < m_resultDepth) m_inResult = false;
    }

    void text(const QString& s) {
        if (state().fieldInstruction) {
            m_instruction += s;
            return;
        }
        if (state().skip) return;
        QTextCharFormat format = state().chars;
        if (m_inResult && !m_href.isEmpty()) {
            format.setAnchor(true);
            format.setAnchorHref(m_href);
        }
        m_cursor.insertText(s, format);
    }

    void controlWord() {
        ++m_pos;  // the backslash
        if (m_pos >= m_rtf.size()) return;
        const char first = m_rtf[m_pos];
        if (first == '\'') {
            const int code = m_rtf.mid(m_pos + 1, 2).toInt(nullptr, 16);
            m_pos += 3;
            text(QString(QChar(code)));  // the pages use Latin-1 letters only
            return;
        }
        if (!std::isalpha(static_cast<unsigned char>(first))) {
            ++m_pos;
            if (first == '*') state().skip = true;
            else if (first == '\\' || first == '{' || first == '}') text(QString(QChar::fromLatin1(first)));
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_rtf.size() && std::isalpha(static_cast<unsigned char>(m_rtf[m_pos]))) ++m_pos;
        const QByteArray word = m_rtf.mid(start, m_pos - start);
        bool hasParam = false;
        int param = 0;
        const qsizetype numberStart = m_pos;
        if (m_pos < m_rtf.size() && (m_rtf[m_pos] == '-' || std::isdigit(static_cast<unsigned char>(m_rtf[m_pos])))) {
            ++m_pos;
            while (m_pos < m_rtf.size() && std::isdigit(static_cast<unsigned char>(m_rtf[m_pos]))) ++m_pos;
            param = m_rtf.mid(numberStart, m_pos - numberStart).toInt();
            hasParam = true;
        }
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == ' ') ++m_pos;
        apply(word, hasParam, param);
    }

    void apply(const QByteArray& word, bool hasParam, int param) {
        QTextCharFormat& chars = state().chars;
        const bool on = !hasParam || param != 0;
        if (word == "fonttbl" || word == "stylesheet" || word == "info") state().skip = true;
        else if (word == "colortbl") readColourTable();
        else if (word == "fldinst") {
            state().fieldInstruction = true;
            m_instruction.clear();
        } else if (word == "fldrslt") {
            static const QRegularExpression hyperlink(QStringLiteral("HYPERLINK\\s+\"([^\"]*)\""));
            const auto match = hyperlink.match(m_instruction);
            m_href = match.hasMatch() ? match.captured(1) : QString();
            m_inResult = true;
            m_resultDepth = m_states.size();
        } else if (word == "par") {
            m_cursor.setBlockFormat(m_block);
            m_cursor.insertBlock(m_block);
        } else if (word == "line") text(QStringLiteral("\u2028"));
        else if (word == "tab" || word == "cell") text(QStringLiteral("\t"));
        else if (word == "row") {
            m_cursor.setBlockFormat(m_block);
            m_cursor.insertBlock(m_block);
        }
        else if (word == "pard") m_block = QTextBlockFormat();
        else if (word == "qc") m_block.setAlignment(Qt::AlignHCenter);
        else if (word == "ql") m_block.setAlignment(Qt::AlignLeft);
        else if (word == "qr") m_block.setAlignment(Qt::AlignRight);
        else if (word == "qj") m_block.setAlignment(Qt::AlignJustify);
        else if (word == "sb") m_block.setTopMargin(param / kTwipsPerPixel);
        else if (word == "sa") m_block.setBottomMargin(param / kTwipsPerPixel);
        else if (word == "li") m_block.setLeftMargin(param / kTwipsPerPixel);
        else if (word == "b") chars.setFontWeight(on ? QFont::Bold : QFont::Normal);
        else if (word == "i") chars.setFontItalic(on);
        else if (word == "ul") chars.setFontUnderline(on);
        else if (word == "ulnone") chars.setFontUnderline(false);
        else if (word == "fs") chars.setFontPointSize(param / 2.0);
        else if (word == "cf") {
            if (param > 0 && param < static_cast<int>(m_colours.size())) chars.setForeground(m_colours[param]);
            else chars.clearForeground();
        } else if (word == "f") chars.setFontFamilies({param == 1 ? QStringLiteral("Times New Roman") : QStringLiteral("Arial")});
        else if (word == "endash") text(QStringLiteral("\u2013"));
        else if (word == "emdash") text(QStringLiteral("\u2014"));
        else if (word == "bullet") text(QStringLiteral("\u2022"));
        else if (word == "u") text(QString(QChar(static_cast<char16_t>(param))));
    }

    // "{\colortbl;\red0\green0\blue0;…}": entry 0 is the default colour.
    void readColourTable() {
        state().skip = true;
        m_colours.assign(1, QColor());
        int red = 0, green = 0, blue = 0;
        static const QRegularExpression part(QStringLiteral("\\\\(red|green|blue)(\\d+)"));
        const qsizetype end = m_rtf.indexOf('}', m_pos);
        const QString table = QString::fromLatin1(m_rtf.mid(m_pos, end - m_pos));
        for (const QString& entry : table.split(u';')) {
            auto it = part.globalMatch(entry);
            bool any = false;
            while (it.hasNext()) {
                const auto m = it.next();
                const int value = m.captured(2).toInt();
                if (m.captured(1) == u"red") red = value;
                else if (m.captured(1) == u"green") green = value;
                else blue = value;
                any = true;
            }
            if (any) m_colours.emplace_back(red, green, blue);
        }
        m_pos = end;
    }

    const QByteArray& m_rtf;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    QTextBlockFormat m_block;
    std::vector<GroupState> m_states;
    std::vector<QColor> m_colours{QColor()};
    QString m_instruction, m_href;
    bool m_inResult = false;
    size_t m_resultDepth = 0;
};

}  // namespace

void readRtfPage(const QByteArray& rtf, QTextDocument& document) {
    PageReader(rtf, document).read();
}

bool loadPage(int number, QTextDocument& document) {
    const auto bytes = help::findNumberedResource(number, QStringLiteral("pages"));
    if (!bytes) return false;
    readRtfPage(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())), document);
    return true;
}

int linkNumber(const QString& href) {
    if (!href.startsWith(QStringLiteral("link:"))) return 0;
    return href.mid(5).toInt();
}

}  // namespace vb::app::ui
