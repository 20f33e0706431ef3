/*
 * Converts between the six stored column widths and the six texts a user edits, where two of the
 * texts are group totals followed by one part of the group. Load adds the parts up and Apply takes
 * them apart again. Check is meant to come before Apply, which itself only makes sure that the
 * texts are numbers.
 */
#include "reports/collections/WorkHorizWidths.h"

#include "core/Commutils.h"
#include "platform/base/Exceptions.h"
#include "reportengine/CtFrmParameters.h"

#include <algorithm>

namespace PrintSbor::WorkHorizWidths {

namespace {

// Entry 0 heads the caption column itself, so the text with index i has the caption i + 1.
const char* const kCaptions[7] = {
    "Столбец (группа столбцов)",        "Код норматива",
    "Наименование норматива",           "  в т.ч. идентификатор единицы измерения",
    "Наименование элементов затрат",    "  в т.ч. идентификатор группы элементов составляющих ПЗ",
    "Значения стоимостных показателей",
};

const char* const kBadWidths = "Недопустимые значения ширины столбцов выходной формы";

[[noreturn]] void missing(const Str::CStr& key)
{
    throw EBaseLocExcept(QStringLiteral("Не определен параметр ") + key);
}

QString widthText(long double cm)
{
    Str::CStr text;
    text.SetFloat(cm);
    return text;
}

// The six numbers; false when a text is not a number.
bool numbers(const QStringList& texts, double out[6])
{
    if (texts.size() != 6)
        return false;
    try {
        for (int i = 0; i < 6; ++i) {
            // A blank text counts as zero, not as an error.
            const QString source = texts[i].trimmed().isEmpty() ? QStringLiteral("0.0") : texts[i];
            bool ok = false;
            out[i] = CheckNumberStr(source, QStringLiteral("0"), QStringLiteral("0")).toDouble(&ok);
            if (!ok)
                return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

QString groupMessage(int column, int group)
{
    return QStringLiteral("Ширина столбца \"") + QString::fromUtf8(kCaptions[column]) +
           QStringLiteral("\" превышает ширину группы \"") + QString::fromUtf8(kCaptions[group]) + u'"';
}

} // namespace

QStringList Captions()
{
    QStringList out;
    for (const char* c : kCaptions)
        out << QString::fromUtf8(c);
    return out;
}

Values Load(const CtFrmParameters& params, const Keys& keys)
{
    Values v;
    // An empty parameter set leaves the default sheet count, but a set that has parameters and
    // lacks this key throws; the widths below follow the same rule.
    if (params.Params().Count() > 0) {
        if (!params.Params().Contains(keys.Sheet))
            missing(keys.Sheet);
        v.SheetCount = params.Params().Get(keys.Sheet).AsInt();
    }
    if (params.Widths().Count() == 0)
        return v;
    long double w[6];
    for (int i = 0; i < 6; ++i) {
        if (!params.Widths().Contains(keys.Columns[size_t(i)]))
            missing(keys.Columns[size_t(i)]);
        w[i] = params.Widths().Get(keys.Columns[size_t(i)]).GetWidth();
    }
    // Stored widths 1, 2, 3, 4, 5, 6 become 1, 5, 2, 9, 4, 6.
    v.Texts = {widthText(w[0]),        widthText(w[1] + w[2]), widthText(w[1]),
               widthText(w[3] + w[4]), widthText(w[3]),        widthText(w[5])};
    return v;
}

bool CellTextAllowed(const QString& text)
{
    // Lets an empty text and repeated separators through; whether the text is a number is decided
    // by Check.
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || c == u',' || c == u'.'; });
}

Str::CStr Check(const QStringList& texts)
{
    double n[6];
    if (!numbers(texts, n))
        return kBadWidths;
    // The part is compared with its group first, to give the message that names both columns. It
    // also keeps the differences taken in Apply from going below zero.
    if (n[2] > n[1])
        return groupMessage(3, 2);
    if (n[4] > n[3])
        return groupMessage(5, 4);
    if (std::any_of(n, n + 6, [](double x) { return x < 0 || x > 100; }))
        return kBadWidths;
    return {};
}

void Apply(CtFrmParameters& params, const Keys& keys, const QStringList& texts, int sheetCount)
{
    double n[6];
    // Thrown before the first change, so bad texts leave the parameters as they were.
    if (!numbers(texts, n))
        throw EBaseLocExcept(kBadWidths);
    params.Params().Get(keys.Sheet).SetText(QString::number(std::clamp(sheetCount, 1, 200)));
    // Reverses the sums of Load: 1, 5, 2, 9, 4, 6 give back 1, 2, 3, 4, 5, 6.
    const double widths[6] = {n[0], n[2], n[1] - n[2], n[4], n[3] - n[4], n[5]};
    for (int i = 0; i < 6; ++i)
        params.Widths().Get(keys.Columns[size_t(i)]).SetWidth(widths[i]);
}

} // namespace PrintSbor::WorkHorizWidths
