/*
 * Holds the record of one position, the price zones and the base type for the format exporters,
 * and parses the texts they share: measures, codes and range bounds. AddZone keeps number, name
 * and source identifier in step across several members, and CheckPriceZone later reads the names.
 * SetBaseType hands the ranges a callback into RangeBoundText, so a bound is laid out by the base
 * type stored at that moment. ClearNorm separates one position from the next and leaves zones,
 * ranges and base type alone.
 */
#include "export/nbexport/TBaseNbExport.h"

#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"

#include <algorithm>

namespace nbexport {

namespace {

QString ambiguous(const QString& sourceId)
{
    return QStringLiteral(" Неоднозначность определения номера территориальной зоны по ее исходному идентификатору ") +
           sourceId;
}

// Counts ASCII digits only; QChar::isDigit would also accept digits of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

void TBaseNbExport::FlushBuffer()
{
    if (OnFlushBuffer)
        OnFlushBuffer(*this);
}

void TBaseNbExport::BeginExport()
{
    ClearNorm();
}

void TBaseNbExport::AddZone(const QString& number, const QString& name, const QString& region, const QString& sourceId)
{
    // The first zone may come without a source identifier; once one is registered, an empty one is
    // refused.
    if (sourceId.isEmpty() && !m_zoneBySourceId.empty())
        throw EBaseLocExcept(QStringLiteral(" Не задан исходный идентификатор территориальной зоны"));
    if (m_zoneBySourceId.count(sourceId))
        throw EBaseLocExcept(ambiguous(sourceId));
    if (std::find(m_zoneNumbers.begin(), m_zoneNumbers.end(), number) == m_zoneNumbers.end())
        m_zoneNumbers.push_back(number);
    m_zoneNames[number] = name;
    m_zoneBySourceId[sourceId] = number;
    m_zoneInfo[number] = {sourceId, region};
    // A new identifier always adds to m_zoneBySourceId, but m_zoneInfo grows only with a new
    // number. Zone "1" under "A" and then under "B" gives sizes 2 and 1, and throws.
    if (m_zoneBySourceId.size() > m_zoneInfo.size())
        throw EBaseLocExcept(ambiguous(sourceId));
}

void TBaseNbExport::CheckPriceZone(const std::map<QString, QString>& prices, QString& zoneName) const
{
    // The map must hold an entry, as begin() is read unchecked. Keys sort as text, so "10" comes
    // before "2".
    const QString& first = prices.begin()->first;
    if (zoneName.isEmpty()) {
        const auto it = m_zoneNames.find(first);
        if (it == m_zoneNames.end())
            throw EBaseLocExcept(QStringLiteral("Не определено наименование территориальной зоны с номером ") + first +
                                 QStringLiteral(". Экспорт будет прерван."));
        zoneName = it->second;
        return;
    }
    if (m_zoneNames.empty())
        throw EBaseLocExcept(QStringLiteral("Не определен список территориальных зон. Экспорт будет прерван."));
    if (first != m_zoneNames.begin()->first)
        throw EBaseLocExcept(QStringLiteral("Неоднозначность при определении территориальной зоны, по которой "
                                            "производится экспорт ценовых показателей. Экспорт будет прерван."));
}

void TBaseNbExport::SetBaseType(char type)
{
    // Stored before the ranges are built, because their callback reads m_baseType through
    // ConvertRangeBound. The captured pointer stays valid: the class can't be copied and owns the
    // ranges.
    m_baseType = type;
    m_ranges = std::make_unique<TSbornicTypeDiapason<QByteArray>>(
        type, [this](const QByteArray& bound) { return RangeBoundText(bound); });
}

void TBaseNbExport::ClearNorm()
{
    const QString kept = m_identity[ParamText3];
    for (QString& s : m_identity)
        s.clear();
    m_identity[ParamText3] = kept;
    for (QString& s : m_attributes)
        s.clear();
    for (QString& s : m_values)
        s.clear();
    for (auto& zones : Prices)
        zones.clear();
    Resources.clear();
    PozKey.clear();
}

// "100 м2" gives quantity "100" and tail "м2"; "1,5.2 т" stops at the second separator and gives
// "1,5" and ".2 т". Text that starts with no digit, or is a number to its very end, goes whole
// into tail and quantity stays empty.
void TBaseNbExport::SplitQuantity(const QString& measure, QString& quantity, QString& tail)
{
    quantity.clear();
    tail = measure.trimmed();
    if (tail.isEmpty() || !isDigit(tail.at(0)))
        return;
    bool separator = false;
    for (qsizetype i = 1; i < tail.size(); ++i) {
        const QChar c = tail.at(i);
        if (isDigit(c))
            continue;
        if (!separator && (c == u'.' || c == u',' || c == u'/')) {
            separator = true;
            continue;
        }
        quantity = tail.left(i);
        tail = tail.mid(i).trimmed();
        return;
    }
}

// "100 м2 стены" gives quantity "100", unit "м2" and rest "стены".
void TBaseNbExport::SplitMeasure(const QString& measure, QString& quantity, QString& rest, QString& unit)
{
    rest.clear();
    SplitQuantity(measure, quantity, unit);
    const qsizetype blank = unit.indexOf(u' ');
    if (blank >= 0) {
        QString after = unit.mid(blank + 1);
        while (after.startsWith(u' '))
            after.remove(0, 1);
        rest = after;
        unit.truncate(blank);
    }
}

// Without a dash lastIndexOf returns -1, so mid starts at 0. "01-01-001-05" gives "5"; a last part
// of zeros gives an empty text.
QString TBaseNbExport::NumberAfterLastDash(const QString& code)
{
    QString last = code.mid(code.lastIndexOf(u'-') + 1);
    qsizetype zeros = 0;
    while (zeros < last.size() && last.at(zeros) == u'0')
        ++zeros;
    return last.mid(zeros);
}

QString TBaseNbExport::FullPozName() const
{
    const QString& heading = m_attributes[GroupHeading];
    const QString& name = m_attributes[PozNaim];
    if (heading.isEmpty())
        return name;
    return name.isEmpty() ? heading : heading + u' ' + name;
}

bool TBaseNbExport::IsLowerCaseLetter(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    // ё lies outside а..я in Unicode, hence its own test.
    return (c >= u'a' && c <= u'z') || (c >= u'а' && c <= u'я') || c == u'ё';
}

void TBaseNbExport::ConvertRangeBound(const QByteArray& bound, char& letter, QByteArray& number, char& suffix) const
{
    // rightJustified pads but does not cut here, so a longer text would break the fixed width.
    // Only the "M" part before the dot can throw: "Р9999" has 4 characters for 2 places.
    auto fit = [&bound](const QByteArray& text, int width) {
        if (text.size() > width)
            throw EBaseLocExcept(QStringLiteral("Граница диапазона кодов сборников не помещается в код: ") +
                                 CodePage::fromAnsi(bound));
        return text.rightJustified(width, ' ');
    };
    letter = CodePage::ansiToOem(bound.left(1)).at(0);
    suffix = 0;
    QByteArray body = bound.mid(1, 6);
    // "Ц5.9999" becomes " 5" and "9999"; without a dot the last four places are blanks.
    if (m_baseType == 'M') {
        const qsizetype dot = body.indexOf('.');
        number = fit(dot < 0 ? body : body.left(dot), 2) + fit(dot < 0 ? QByteArray() : body.mid(dot + 1, 4), 4);
        return;
    }
    // "Ц9-ПЯЯЯ" gives the suffix П and a 9 behind five blanks; for "G" the part from the dash on
    // stays in the number.
    if (m_baseType != 'G') {
        const qsizetype dash = body.indexOf('-');
        if (dash >= 0) {
            if (dash + 1 < body.size())
                suffix = CodePage::ansiToOem(body.mid(dash + 1, 1)).at(0);
            body.truncate(dash);
        }
    }
    number = fit(body, 6);
}

QByteArray TBaseNbExport::RangeBoundText(const QByteArray& bound) const
{
    // ConvertRangeBound takes the first byte as the letter, so an empty bound must not reach it.
    if (bound.isEmpty())
        return {};
    char letter = 0, suffix = 0;
    QByteArray number;
    ConvertRangeBound(bound, letter, number, suffix);
    return letter + number;
}

} // namespace nbexport
