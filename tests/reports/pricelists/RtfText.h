#pragma once
// Reading the price lists' RTF in their tests: the text with its \'xx escapes
// as Windows-1251 letters, texts found one after another, and the table rows
// with their cells.

#include "platform/base/CodePage.h"
#include "support/TestUi.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace pricelist_test {

inline QString documentText(const QString& path)
{
    const QByteArray rtf = testing_support::readFile(path);
    QByteArray bytes;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\' && i + 3 < rtf.size() && rtf[i + 1] == '\'') {
            bytes += char(rtf.mid(i + 2, 2).toInt(nullptr, 16));
            i += 3;
        } else {
            bytes += rtf[i];
        }
    }
    return CodePage::fromAnsi(bytes);
}

// The positions of the texts found one after the other; -1 from the first missing one.
inline std::vector<qsizetype> positions(const QString& text, const QStringList& wanted)
{
    std::vector<qsizetype> out;
    qsizetype from = 0;
    for (const QString& w : wanted) {
        const qsizetype at = from < 0 ? -1 : text.indexOf(w, from);
        out.push_back(at);
        from = at < 0 ? -1 : at + w.size();
    }
    return out;
}

inline bool ascending(const std::vector<qsizetype>& at)
{
    for (size_t i = 0; i < at.size(); ++i)
        if (at[i] < 0 || (i > 0 && at[i] <= at[i - 1]))
            return false;
    return true;
}

} // namespace pricelist_test

namespace pricelist_test {

// One cell of a table row of the document: its text without control words,
// and the marks of its definition and its text.
struct RtfCell {
    QString text;
    bool mergeFirst = false, mergeNext = false, shaded = false, bold = false, underline = false;
    bool leftBorder = false, rightBorder = false;
    int rightEdge = 0; // \cellx
};

// The table rows of an RTF text (as documentText gives it), in order.
inline std::vector<std::vector<RtfCell>> tableRows(const QString& rtf)
{
    static const QRegularExpression word(QStringLiteral("\\\\([a-z]+)(-?\\d+)? ?"));
    static const QRegularExpression cellEnd(QStringLiteral("\\\\cell(?![a-z])"));
    static const QRegularExpression lastCellx(QStringLiteral("\\\\cellx-?\\d+"));
    std::vector<std::vector<RtfCell>> rows;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = rtf.indexOf(QLatin1String("\\trowd"), from);
        if (start < 0)
            break;
        qsizetype end = rtf.indexOf(QRegularExpression(QStringLiteral("\\\\row(?![a-z])")), start);
        if (end < 0)
            break;
        const QString row = rtf.mid(start, end - start);
        from = end + 4;
        // The definitions up to the last \cellx before the first \cell, the
        // cell texts, then the definitions again before \row when repeated.
        const qsizetype again = row.lastIndexOf(QLatin1String("{\\trowd"));
        const qsizetype bodyEnd = again > 0 ? again : row.size();
        const qsizetype firstCell = row.indexOf(cellEnd);
        qsizetype defsEnd = 0;
        for (auto m = lastCellx.globalMatch(row.left(firstCell < 0 ? bodyEnd : firstCell)); m.hasNext();)
            defsEnd = m.next().capturedEnd();
        if (defsEnd == 0 || defsEnd > bodyEnd)
            defsEnd = bodyEnd;
        const QString defs = row.left(defsEnd);
        const QString body = row.mid(defsEnd, bodyEnd - defsEnd);
        std::vector<RtfCell> cells;
        RtfCell pending;
        for (auto m = word.globalMatch(defs); m.hasNext();) {
            const auto w = m.next();
            const QString name = w.captured(1);
            if (name == QLatin1String("clvmgf"))
                pending.mergeFirst = true;
            else if (name == QLatin1String("clvmrg"))
                pending.mergeNext = true;
            else if (name == QLatin1String("clcbpat"))
                pending.shaded = true;
            else if (name == QLatin1String("clbrdrl"))
                pending.leftBorder = true;
            else if (name == QLatin1String("clbrdrr"))
                pending.rightBorder = true;
            else if (name == QLatin1String("cellx")) {
                pending.rightEdge = w.captured(2).toInt();
                cells.push_back(pending);
                pending = {};
            }
        }
        const QStringList texts = body.split(cellEnd);
        for (size_t i = 0; i < cells.size() && qsizetype(i) < texts.size(); ++i) {
            QString t = texts[qsizetype(i)];
            // A heading's hidden contents entry follows its text.
            const qsizetype hidden = t.indexOf(QLatin1String("{{\\pard\\plain"));
            if (hidden >= 0)
                t.truncate(hidden);
            bool bold = false, underline = false;
            for (auto m = word.globalMatch(t); m.hasNext();) {
                const auto w = m.next();
                const bool on = w.captured(2) != QLatin1String("0");
                if (w.captured(1) == QLatin1String("b"))
                    bold = on;
                else if (w.captured(1) == QLatin1String("ul"))
                    underline = on;
                else if (w.captured(1) == QLatin1String("ulnone"))
                    underline = false;
            }
            cells[i].bold = bold;
            cells[i].underline = underline;
            t.remove(word);
            t.remove(u'{');
            t.remove(u'}');
            cells[i].text = t.trimmed();
        }
        rows.push_back(cells);
    }
    return rows;
}

// The texts of a row's cells.
inline QStringList texts(const std::vector<RtfCell>& row)
{
    QStringList out;
    for (const RtfCell& c : row)
        out << c.text;
    return out;
}

// The first row whose first text cell reads name, -1 when none.
inline int rowWith(const std::vector<std::vector<RtfCell>>& rows, const QString& text)
{
    for (size_t i = 0; i < rows.size(); ++i)
        for (const RtfCell& c : rows[i])
            if (c.text == text)
                return int(i);
    return -1;
}

} // namespace pricelist_test
