/*
 * Brings resource codes from price-list cells to the form of the base: converted, trimmed, in
 * upper case and led by the letter of their kind. BaseCodeOfKind converts a cell and picks the
 * rule of its kind, while PriceListCode stops after the conversion. A code that breaks its kind's
 * rule comes back empty.
 */
#include "priceimport/ResourceCodes.h"

#include "priceimport/PriceNumbers.h"

#include "core/AnsiStrings.h"
#include "edits/TForm1SourceKod.h"
#include "platform/base/CodePage.h"

namespace {

constexpr QChar kMat = u'С';
constexpr QChar kEquip = u'П';
constexpr QChar kMash = u'Х';

// Upper case of code page 1251; characters it cannot hold stay as they are.
QString ansiUpper(const QString& text)
{
    const QByteArray bytes = CodePage::toAnsi(text);
    const QString back = CodePage::fromAnsi(bytes);
    const QString upper = CodePage::fromAnsi(AnsiUpperCase(bytes));
    // Different lengths mean the positions no longer match, so the text is left alone.
    if (back.size() != text.size() || upper.size() != text.size())
        return text;
    QString out = text;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (back[i] == text[i])
            out[i] = upper[i];
    return out;
}

void kindRule(QString& code, QChar letter)
{
    // The letter is taken off and put back, so "С101-0001" and "101-0001" both give "С101-0001".
    // Only the first seven characters after it are checked.
    if (!code.isEmpty() && code[0] == letter)
        code.remove(0, 1);
    bool valid = !code.isEmpty();
    for (qsizetype i = 0; valid && i < qMin<qsizetype>(7, code.size()); ++i)
        valid = IsDigitChar(code[i]) || code[i] == u'-' || code[i] == u'.';
    code = valid ? letter + code : QString();
}

} // namespace

void NormalizeCodeText(QString& code)
{
    qsizetype begin = 0;
    qsizetype end = code.size();
    while (begin < end && code[begin].unicode() <= 32)
        ++begin;
    while (end > begin && code[end - 1].unicode() <= 32)
        --end;
    // Upper case comes before kindRule, which compares the letter exactly.
    QString s = ansiUpper(code.mid(begin, end - begin));
    s.remove(u' ');
    // kindRule accepts a plain hyphen but not a soft one.
    s.replace(QChar(0xAD), u'-');
    code = s;
}

void NormalizeMatCode(QString& code)
{
    NormalizeCodeText(code);
    kindRule(code, kMat);
}

void NormalizeEquipCode(QString& code)
{
    NormalizeCodeText(code);
    kindRule(code, kEquip);
}

void NormalizeMashCode(QString& code)
{
    NormalizeCodeText(code);
    // "12345" becomes "012345", then "01-2345", and finally "Х01-2345". A code already led by its
    // letter is not all digits and gets neither the zero nor the hyphen.
    if (IsAllDigits(code)) {
        if (code.size() == 5)
            code.prepend(u'0');
        if (code.size() > 5 && code[2] != u'-')
            code.insert(2, u'-');
    }
    kindRule(code, kMash);
}

QString BaseCodeOfKind(const QString& cell, QChar kind)
{
    QString code = WConvertMinstroyCodeToKlmCode::ConvertKod(cell);
    // Any kind other than the first two follows the machine rule.
    if (kind == kMat)
        NormalizeMatCode(code);
    else if (kind == kEquip)
        NormalizeEquipCode(code);
    else
        NormalizeMashCode(code);
    return code;
}

QString PriceListCode(const QString& cell)
{
    return WConvertMinstroyCodeToKlmCode::ConvertKod(cell);
}
