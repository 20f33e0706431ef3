// A character as XML element text.

#include "platform/base/XmlText.h"

#include <gtest/gtest.h>

TEST(XmlText, TheThreeMarkupCharactersBecomeEntitiesAndTheRestStays)
{
    const struct {
        const char16_t* text;
        const char16_t* escaped;
    } cases[] = {
        {u"", u""},
        {u"a&b", u"a&amp;b"},
        {u"<Cell>", u"&lt;Cell&gt;"},
        {u"&amp;", u"&amp;amp;"},
        {u"\"'\t\n", u"\"'\t\n"},
        {u"Ремонт м3 ≥ 1", u"Ремонт м3 ≥ 1"},
    };
    for (const auto& c : cases) {
        // The preset "x" shows that the function appends and does not replace. Escaping knows
        // nothing of entities already present: the ampersand of "&amp;" is escaped again and gives
        // "&amp;amp;".
        QString out = QStringLiteral("x");
        for (const QChar ch : QString::fromUtf16(c.text))
            AppendXmlEscaped(out, ch);
        EXPECT_EQ(out, u'x' + QString::fromUtf16(c.escaped)) << QString::fromUtf16(c.text).toStdString();
    }
}
