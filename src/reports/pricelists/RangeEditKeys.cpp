#include "reports/pricelists/RangeEditKeys.h"

#include "platform/base/CodePage.h"

#include <QString>

namespace {

// The Latin keys and the Russian letters on them.
const char16_t kLatin[] = u"QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM,>.";
const char16_t kCyrillic[] = u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬб..";

} // namespace

QChar RangeEditKey(QChar typed)
{
    // Only what the code page holds has a case there.
    QChar upper = typed;
    const QByteArray ansi = CodePage::toAnsi(QString(typed));
    if (ansi.size() == 1 && CodePage::fromAnsi(ansi) == QString(typed)) {
        const QChar candidate = typed.toUpper();
        if (CodePage::fromAnsi(CodePage::toAnsi(QString(candidate))) == QString(candidate))
            upper = candidate;
    }
    for (int i = 0; kLatin[i]; ++i)
        if (upper == QChar(kLatin[i]))
            return QChar(kCyrillic[i]);
    return upper;
}
