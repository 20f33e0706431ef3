#include "adjustments/TFResursRows.h"

#include "adjustments/NumberTexts.h"
#include "core/CFormula.h"
#include "core/ClGetKod.h"
#include "platform/base/Exceptions.h"

namespace BasAdjust {
namespace {

QString priceText(double value)
{
    if (value == -2.0 || value == -1.0)
        return {};
    return QString::number(value, 'g', 15);
}

double priceOf(const QString& text, int row, const char* column)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return -2.0;
    if (!IsNumberText(t))
        throw ELocException(
            QStringLiteral("Строка %1: неверное значение %2: %3").arg(row).arg(QString::fromUtf8(column), t));
    return TextToDouble(t, -1.0);
}

} // namespace

bool TFResursRows::IsSign(QChar c)
{
    return c == u'=' || c == u'*' || c == u'-' || c == u'+' || c == u'\\';
}

bool TFResursRows::CheckFormula(const QString& text, QString* error, int* position)
{
    if (text.isEmpty())
        return true;
    if (!IsSign(text[0])) {
        if (error)
            *error = QStringLiteral("Формула должна начинаться со знаков: [=], [+], [-], [*] или [\\]");
        if (position)
            *position = 1;
        return false;
    }
    QString rest = text.mid(1);
    CommaToPoint(rest);
    CFormula formula;
    if (formula.Calc(rest))
        return true;
    if (error)
        *error = formula.GetErrorText();
    if (position)
        *position = formula.GetErrorPos() + 1;
    return false;
}

QString TFResursRows::SplitFormulaSign(QString& text)
{
    if (text.isEmpty())
        return {};
    if (IsSign(text[0])) {
        const QString sign = text.left(1);
        text.remove(0, 1);
        return sign;
    }
    return QStringLiteral("=");
}

QString TFResursRows::print(const CcKodSplit& code) const
{
    if (code.Count() == 0)
        return {};
    ClGetKod parser(m_dll, QString(QChar::fromLatin1(m_baseType)));
    ClGetKod::Parts parts{code.GetPartText(1).toAnsi(), code.GetPartText(2).toAnsi(), code.GetPartText(3).toAnsi(),
                          code.GetPartText(4).toAnsi()};
    QString text;
    return parser.MakeKod(parts, m_baseType, text) ? text : QString();
}

CcKodSplit TFResursRows::parse(const QString& code, int row) const
{
    CcKodSplit split;
    if (code.trimmed().isEmpty())
        return split;
    ClGetKod parser(m_dll, QString(QChar::fromLatin1(m_baseType)));
    ClGetKod::Parts parts;
    if (!parser.SplitKod(code.trimmed(), m_baseType, false, parts))
        throw ELocException(QStringLiteral("Строка %1: неверный код ресурса: %2").arg(row).arg(code.trimmed()));
    split.SetPart(1, Str::CStr::fromAnsi(parts.tip));
    split.SetPart(2, Str::CStr::fromAnsi(parts.sbor));
    split.SetPart(3, Str::CStr::fromAnsi(parts.tabl));
    split.SetPart(4, Str::CStr::fromAnsi(parts.poz));
    return split;
}

std::vector<TFResursRows::Row> TFResursRows::Load(const std::vector<TResource>& resources) const
{
    std::vector<Row> rows;
    for (const TResource& r : resources) {
        Row row;
        row.codeOld = print(r.mCodeOld);
        row.codeNew = print(r.mCodeNew);
        row.unitText = r.mEI.mName;
        row.unitCode = r.mEI.mCode;
        if (!r.mFormula.isEmpty())
            row.formula = (r.mSign == ' ' ? QStringLiteral("=") : QString(QChar::fromLatin1(r.mSign))) + r.mFormula;
        row.c1 = priceText(r.mC1);
        row.c2 = priceText(r.mC2);
        rows.push_back(row);
    }
    if (rows.empty())
        rows.emplace_back();
    return rows;
}

std::vector<TResource> TFResursRows::Save(const std::vector<Row>& rows) const
{
    std::vector<TResource> out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const int n = int(i) + 1;
        if (row.codeOld.trimmed().isEmpty() && row.codeNew.trimmed().isEmpty() && row.formula.trimmed().isEmpty() &&
            row.unitText.trimmed().isEmpty() && row.c1.trimmed().isEmpty() && row.c2.trimmed().isEmpty())
            continue;
        QString formula = row.formula.trimmed();
        if (!formula.isEmpty() && !IsSign(formula[0]))
            formula.prepend(u'=');
        QString error;
        int position = 0;
        if (!CheckFormula(formula, &error, &position))
            throw ELocException(
                QStringLiteral("Строка %1: ошибка в формуле расхода (позиция %2): %3").arg(n).arg(position).arg(error));
        TResource r;
        r.mCodeOld = parse(row.codeOld, n);
        r.mCodeNew = parse(row.codeNew, n);
        const QString sign = SplitFormulaSign(formula);
        CommaToPoint(formula);
        r.mFormula = formula;
        r.mSign = sign.isEmpty() ? ' ' : sign[0].toLatin1();
        r.mEI = {row.unitCode, row.unitText.trimmed()};
        r.mC1 = priceOf(row.c1, n, "С1");
        r.mC2 = priceOf(row.c2, n, "С2");
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace BasAdjust
