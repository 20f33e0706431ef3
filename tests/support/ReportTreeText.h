#pragma once
// A report tree as canonical text, so trees compare with expected texts:
// one line an element, in document order, its depth, its tag in brackets
// and its attributes in the order they were set ("0 [] Name=a; Value=b").

#include "core/CcReportElement.h"

#include <QString>

namespace testing_support {

inline void appendTreeText(const CcReportElement& e, int depth, QString& text)
{
    text += QString::number(depth) + QStringLiteral(" [") + e.Tag() + u']';
    QString separator = QStringLiteral(" ");
    for (const auto& [name, value] : e.Attributes()) {
        text += separator + name + u'=' + value;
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

} // namespace testing_support
