/*
 * Converts an adjustment's resources between their stored form and rows of text, and checks what
 * was typed. Prices and units that equal the base's are stored as markers (-2.0, an empty unit)
 * instead of copies, and Load fills them in again through the reader m_base. Both directions must
 * therefore look up the same resource, which baseOf decides. Without a reader the rows still load
 * and save, but no base values are filled in or compared.
 */
#include "adjustments/TFResursRows.h"

#include "adjustments/NumberTexts.h"
#include "adjustments/TAdjustGlobalParametrs.h"
#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursCena.h"
#include "core/CFormula.h"
#include "core/ClGetKod.h"
#include "ground/PositionRecords.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfError.h"

namespace BasAdjust {
namespace {

QString numberText(double value)
{
    return QString::number(value, 'g', 15);
}

// base: the base's price when known.
QString priceText(double value, std::optional<double> base)
{
    // -2.0 refers to the base's price, shown when it is known and not negative; -1.0 shows as an
    // empty cell.
    if (value == -2.0)
        return base && *base >= 0 ? numberText(*base) : QString();
    if (value == -1.0)
        return {};
    return numberText(value);
}

double priceOf(const QString& text, int row, const char* column, std::optional<double> base)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return -2.0;
    if (!IsNumberText(t))
        throw ELocException(
            QStringLiteral("Строка %1: неверное значение %2: %3").arg(row).arg(QString::fromUtf8(column), t));
    const double v = TextToDouble(t, -1.0);
    // A price equal to the base's is stored as the marker: with a base price of 12.5, a typed 12.5
    // gives -2.0 while 13 stays 13. The tolerance absorbs rounding from the way through text. With
    // no base price known, the typed number is kept.
    return base && qAbs(v - *base) < 1e-9 ? -2.0 : v;
}

} // namespace

bool TFResursRows::IsSign(QChar c)
{
    return c == u'=' || c == u'*' || c == u'-' || c == u'+' || c == u'\\';
}

bool TFResursRows::CheckFormula(const QString& text, QString* error, int* position)
{
    // No formula at all is accepted, but a lone sign is not: it goes on to Calc as an empty
    // expression and is judged there.
    if (text.isEmpty())
        return true;
    if (!IsSign(text[0])) {
        if (error)
            *error = QStringLiteral("Формула должна начинаться со знаков: [=], [+], [-], [*] или [\\]");
        if (position)
            *position = 1;
        return false;
    }
    // Calc gets the expression without its sign and with points for commas; this is a copy, so the
    // caller's text stays as typed.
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

// Cuts the sign off the caller's text and returns it: "*1.2" gives "*" and leaves "1.2". A text
// without a sign is left whole and counts as "="; an empty one gives an empty sign.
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
    // A code the parser cannot print shows as an empty cell instead of raising an error.
    return parser.MakeKod(parts, m_baseType, text) ? text : QString();
}

CcKodSplit TFResursRows::parse(const QString& code, int row) const
{
    CcKodSplit split;
    // A blank code is no error: the split comes back with no part set, and print and baseOf
    // recognize that by Count().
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

// Puts a resource into a row: column 1 is the new code, any other value the old one. Consumption
// and prices go only into blank cells, so typed values survive. The code is parsed before anything
// is assigned, so a refused one throws with the row unchanged.
void TFResursRows::SetResourceRow(Row& row, const QString& code, const QString& consumption, int column) const
{
    const CcKodSplit parts = parse(code, 1);
    QString text = print(parts);
    if (text.endsWith(u'-'))
        text.chop(1);
    (column == 1 ? row.codeNew : row.codeOld) = text;
    // With an old code present, the row's base values belong to that resource, as in baseOf, so
    // the new code brings no consumption or prices of its own.
    if (column == 1 && !row.codeOld.trimmed().isEmpty())
        return;
    const std::optional<BaseResource> base = m_base && parts.Count() > 0 ? m_base(parts) : std::nullopt;
    if (row.formula.trimmed().isEmpty())
        row.formula = consumption.trimmed();
    if (!base)
        return;
    const auto price = [](double v) { return v == -1.0 ? QString() : numberText(v); };
    if (row.c1.trimmed().isEmpty())
        row.c1 = price(base->c1);
    if (row.c2.trimmed().isEmpty())
        row.c2 = price(base->c2);
}

// The old code wins when both are set. Load and Save both depend on this choice: a marker made
// against one resource and resolved against another would show a wrong price or unit.
std::optional<TFResursRows::BaseResource> TFResursRows::baseOf(const TResource& r) const
{
    if (!m_base)
        return std::nullopt;
    if (r.mCodeOld.Count() > 0)
        return m_base(r.mCodeOld);
    if (r.mCodeNew.Count() > 0)
        return m_base(r.mCodeNew);
    return std::nullopt;
}

TFResursRows::BaseReader TFResursRows::ReadBaseResource(TForm1& form)
{
    // The reader holds the form by reference, so the form must outlive it. A resource not found
    // and a table error both answer nullopt, and the row is then treated as having no base values.
    return [&form](const CcKodSplit& code) -> std::optional<BaseResource> {
        const PositionKey key{code.GetPartText(1).toAnsi(), code.GetPartText(2).toAnsi(), code.GetPartText(3).toAnsi(),
                              code.GetPartText(4).toAnsi()};
        try {
            PositionRecords::stNormativRead read;
            if (TForm1Normativ(form, read).ReadNormativ(key, false) != 1)
                return std::nullopt;
            BaseResource b;
            b.c1 = double(read.Values[TForm1ResursCena::kReadC1]);
            b.c2 = double(read.Values[TForm1ResursCena::kReadC2]);
            QByteArray kei;
            bool found = false;
            TForm1Lookups(form).GetPositionNaim(key, kei, found);
            b.unit.mCode = Str::CStr::fromAnsi(kei);
            // The lookup yields just the unit's code; its name comes from the list in the global
            // parameters, which is read at each call and so has to be filled by then.
            for (const TEI& u : GetAdjustGlobalParametrs().GetEI())
                if (u == b.unit)
                    b.unit.mName = u.mName;
            return b;
        } catch (const dbf::DbfError&) {
            return std::nullopt;
        }
    };
}

std::vector<TFResursRows::Row> TFResursRows::Load(const std::vector<TResource>& resources) const
{
    std::vector<Row> rows;
    for (const TResource& r : resources) {
        Row row;
        row.codeOld = print(r.mCodeOld);
        row.codeNew = print(r.mCodeNew);
        const std::optional<BaseResource> base = baseOf(r);
        // An empty stored unit code stands for the base's unit.
        const TEI unit = r.mEI.mCode.isEmpty() && base ? base->unit : r.mEI;
        row.unitText = unit.mName;
        row.unitCode = unit.mCode;
        // The sign goes back in front of the expression: '*' with "1.2" shows "*1.2", and a blank
        // sign shows as "=".
        if (!r.mFormula.isEmpty())
            row.formula = (r.mSign == ' ' ? QStringLiteral("=") : QString(QChar::fromLatin1(r.mSign))) + r.mFormula;
        row.c1 = priceText(r.mC1, base ? std::optional<double>(base->c1) : std::nullopt);
        row.c2 = priceText(r.mC2, base ? std::optional<double>(base->c2) : std::nullopt);
        rows.push_back(row);
    }
    // An adjustment without resources still gets one row to type into; Save drops it again if it
    // stays empty.
    if (rows.empty())
        rows.emplace_back();
    return rows;
}

std::vector<TResource> TFResursRows::Save(const std::vector<Row>& rows) const
{
    std::vector<TResource> out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // Counts the skipped empty rows too, so a message names the row's place in the list.
        const int n = int(i) + 1;
        if (row.codeOld.trimmed().isEmpty() && row.codeNew.trimmed().isEmpty() && row.formula.trimmed().isEmpty() &&
            row.unitText.trimmed().isEmpty() && row.c1.trimmed().isEmpty() && row.c2.trimmed().isEmpty())
            continue;
        QString formula = row.formula.trimmed();
        // Must come before CheckFormula, which refuses a text without a sign. "1,5" becomes "=1,5"
        // here and ends below as sign '=' and formula "1.5".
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
        // Looked up only now because baseOf reads the codes just set in r.
        const std::optional<BaseResource> base = baseOf(r);
        r.mEI = {row.unitCode, row.unitText.trimmed()};
        if (base && r.mEI == base->unit)
            r.mEI.Clear(); // the base's unit
        r.mC1 = priceOf(row.c1, n, "С1", base ? std::optional<double>(base->c1) : std::nullopt);
        r.mC2 = priceOf(row.c2, n, "С2", base ? std::optional<double>(base->c2) : std::nullopt);
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace BasAdjust
