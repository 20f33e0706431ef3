#pragma once
// A report tree as canonical text, so trees compare with expected texts:
// one line an element, in document order, its depth, its tag in brackets
// and its attributes in the order the tree gives them, by their names' 1251
// bytes ("0 [] Name=a; Value=b").

#include "core/CcReportElement.h"
#include "platform/base/CodePage.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace testing_support {

inline void appendTreeText(const CcReportElement& e, int depth, QString& text)
{
    text += QString::number(depth) + QStringLiteral(" [") + e.Tag() + u']';
    QString separator = QStringLiteral(" ");
    // Walking the attributes moves the element's cursor only.
    auto& walked = const_cast<CcReportElement&>(e);
    walked.ResetAttributes();
    std::string name, value;
    while (walked.NextAttribute(name, value)) {
        text += separator + CodePage::fromAnsi(QByteArray::fromStdString(name)) + u'=' +
                CodePage::fromAnsi(QByteArray::fromStdString(value));
        separator = QStringLiteral("; ");
    }
    text += u'\n';
    for (int i = 0; i < e.ChildCount(); ++i)
        appendTreeText(e.Child(i), depth + 1, text);
}

inline QString treeText(const CcReportElement& root)
{
    QString text;
    appendTreeText(root, 0, text);
    return text;
}

// An expected tree written with its attributes in any order, each line's
// attributes put in the order treeText gives them.
inline QString inTreeOrder(const QString& expected)
{
    QString text;
    for (const QString& line : expected.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype tagEnd = line.indexOf(u']') + 1;
        QStringList attributes = line.mid(tagEnd).trimmed().split(QStringLiteral("; "), Qt::SkipEmptyParts);
        std::sort(attributes.begin(), attributes.end(), [](const QString& a, const QString& b) {
            return CodePage::toAnsi(a.section(u'=', 0, 0)) < CodePage::toAnsi(b.section(u'=', 0, 0));
        });
        text += line.left(tagEnd) + (attributes.isEmpty() ? QString() : u' ' + attributes.join(QStringLiteral("; "))) +
                u'\n';
    }
    return text;
}

} // namespace testing_support
