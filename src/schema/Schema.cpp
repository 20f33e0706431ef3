// Lookups over the declared layouts (Tables.cpp): by identifier, by file
// path, tags for a file, the field groups of a region.

#include "schema/Schema.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace schema {

// Returns the list by value. tables() calls it once and keeps the result, so the pointers and
// references handed out below stay valid for the whole run.
QList<Table> declaredTables(); // Tables.cpp

namespace {

// A dBASE header gives a field name 11 bytes, the last for the terminating zero.
constexpr int maxFieldName = 10;

// Brings both declared and actual paths to one form, so they can be compared piece by piece:
// "D:\NB\.\Ind\K98_9801.dbf" becomes "d:", "nb", "ind", "k98_9801.dbf". Doubled and leading
// separators vanish; ".." is kept as a component.
QStringList pathComponents(QStringView path)
{
    QString text = path.toString();
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts = text.toLower().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return parts;
}

// A declared component may hold one "*" standing for any text.
bool componentMatches(const QString& declared, const QString& actual)
{
    const qsizetype star = declared.indexOf(QLatin1Char('*'));
    if (star < 0)
        return declared == actual;
    const QStringView prefix = QStringView(declared).left(star);
    const QStringView suffix = QStringView(declared).mid(star + 1);
    // The length test keeps prefix and suffix from sharing characters: "ab*ba" needs at least
    // four, so "aba" does not match although it starts and ends right. The "*" may stand for
    // nothing.
    return actual.size() >= prefix.size() + suffix.size() && actual.startsWith(prefix) && actual.endsWith(suffix);
}

// Declared places with their components, lower case, built once.
struct PlaceIndex {
    // Points into the list kept by tables(), which is never changed after it is built.
    const Table* table;
    QStringList components;
    bool pattern;
};

const QList<PlaceIndex>& placeIndex()
{
    static const QList<PlaceIndex> index = [] {
        QList<PlaceIndex> list;
        for (const Table& t : tables()) {
            // The main place goes in before the others, and tables in declared order;
            // tableForPath() settles ties by this order.
            QList<Place> places = {t.place};
            places.append(t.alsoAt);
            for (const Place& p : places)
                list.append({&t, pathComponents(p.path), p.path.contains(QLatin1Char('*'))});
        }
        return list;
    }();
    return index;
}

QSet<QByteArray> upperNames(const QList<QByteArray>& names)
{
    QSet<QByteArray> set;
    for (const QByteArray& n : names)
        set.insert(n.trimmed().toUpper());
    return set;
}

// Expects upper case; buildRegionFields() converts first. Cyrillic letters fail here even when
// they look Latin, so the later toLatin1() loses nothing.
bool isFieldNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

QString codeOf(const RegionCodes& region, RegionCode code)
{
    switch (code) {
    case RegionCode::RayonX:
        return region.rayonX;
    case RegionCode::Poyas:
        return region.poyas;
    case RegionCode::Rayon:
        break;
    }
    return region.rayon;
}

// Gives all the fields or none: the first bad code sets the error, ends the loop, and the fields
// collected so far are cleared. "C2_R" with code "01" makes "C2_R01"; a code of seven characters
// would make 11 and is refused.
RegionFields buildRegionFields(const QList<RegionComponent>& components, const RegionCodes& region)
{
    RegionFields result;
    for (const RegionComponent& c : components) {
        const QString code = codeOf(region, c.code).trimmed().toUpper();
        if (code.isEmpty()) {
            result.error = QStringLiteral("Не задан код района для поля %1.").arg(QString::fromLatin1(c.component));
            break;
        }
        if (!std::all_of(code.begin(), code.end(), isFieldNameChar)) {
            result.error = QStringLiteral("Код района \"%1\" содержит знак, недопустимый в имени поля.").arg(code);
            break;
        }
        const QByteArray name = c.component + code.toLatin1();
        if (name.size() > maxFieldName) {
            result.error = QStringLiteral("Код района \"%1\" не подходит: имя поля %2 длиннее %3 символов.")
                               .arg(code, QString::fromLatin1(name))
                               .arg(maxFieldName);
            break;
        }
        result.fields.append({name, 'C', c.width, 0, c.text, false, {}});
    }
    if (!result.ok())
        result.fields.clear();
    return result;
}

} // namespace

bool kindMatches(const QByteArray& kinds, QStringView baseKind)
{
    if (kinds.isEmpty())
        return true;
    const bool exclude = kinds.startsWith('!');
    const QByteArrayView listed = QByteArrayView(kinds).sliced(exclude ? 1 : 0);
    // The 0x80 test comes before the narrowing to char: "ч" is U+0447 and would otherwise be cut
    // to 0x47, which is "G". A kind that is empty or longer than one letter counts as not listed,
    // so "!4" lets it through and "GM" does not.
    const bool listedKind =
        baseKind.size() == 1 && baseKind[0].unicode() < 0x80 && listed.contains(char(baseKind[0].unicode()));
    return exclude != listedKind;
}

const Field* Table::field(QByteArrayView name) const
{
    for (const Field& f : fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

QList<Field> Table::fieldsFor(QStringView baseKind, bool withOptional) const
{
    QList<Field> result;
    for (const Field& f : fields) {
        if (f.appliesTo(baseKind) && (withOptional || !f.optional))
            result.append(f);
    }
    return result;
}

const QList<Table>& tables()
{
    static const QList<Table> all = declaredTables();
    return all;
}

const Table& table(TableId id)
{
    // The identifier must have a declaration; the assertion checks that in debug builds.
    const QList<Table>& all = tables();
    const auto it = std::find_if(all.begin(), all.end(), [id](const Table& t) { return t.id == id; });
    Q_ASSERT(it != all.end());
    return *it;
}

const Table* tableByKey(QByteArrayView key)
{
    for (const Table& t : tables()) {
        if (t.key.compare(key, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

const Table* tableForPath(QStringView path)
{
    const QStringList parts = pathComponents(path);
    if (parts.isEmpty())
        return nullptr;

    const Table* best = nullptr;
    qsizetype bestLength = 0;
    for (const PlaceIndex& p : placeIndex()) {
        const qsizetype n = p.components.size();
        // Just a longer match can replace the best one, so between places of equal length the
        // earlier in the index wins, even if it is a pattern and the later an exact name. A place
        // without components is skipped too.
        if (n <= bestLength || n > parts.size())
            continue;
        bool match = true;
        // Compares from the end of the path: with four parts and two declared components, these
        // meet parts 2 and 3.
        for (qsizetype i = 0; i < n && match; ++i)
            match = componentMatches(p.components[i], parts[parts.size() - n + i]);
        if (match) {
            best = p.table;
            bestLength = n;
        }
    }
    if (best)
        return best;

    // Second try, by file name, for a file outside its declared folder, such as a copy of ktr.dbf
    // not under TR_CALC. Patterns are left out, as "*.dbf" would claim any table.
    const Table* byName = nullptr;
    for (const PlaceIndex& p : placeIndex()) {
        if (p.pattern || p.components.last() != parts.last())
            continue;
        // The same table may declare the name in several places; two different tables make it
        // ambiguous, and no guess is made.
        if (byName && byName != p.table)
            return nullptr;
        byName = p.table;
    }
    return byName;
}

// Handles plain names joined by "+". An empty expression gives one empty name, not an empty list,
// so tagsFor() does not take it as satisfied.
QList<QByteArray> expressionFields(QByteArrayView expression)
{
    QList<QByteArray> names;
    for (const QByteArray& part : expression.toByteArray().split('+'))
        names.append(part.trimmed());
    return names;
}

QList<IndexTag> tagsFor(const Table& table, const QList<QByteArray>& fieldNames)
{
    const QSet<QByteArray> present = upperNames(fieldNames);
    QList<IndexTag> result;
    for (const Tag& tag : table.tags) {
        QByteArray expression = tag.expression;
        // First the conditional tag picks its expression, then that expression is checked like any
        // other. If it falls back to "A+B" and the file has A but no B, the tag is still left out.
        if (!tag.needs.isEmpty() && !present.contains(tag.needs.toUpper())) {
            if (tag.otherwise.isEmpty())
                continue;
            expression = tag.otherwise;
        }
        const QList<QByteArray> used = expressionFields(expression);
        if (std::all_of(used.begin(), used.end(), [&](const QByteArray& f) { return present.contains(f.toUpper()); }))
            result.append({tag.name, expression});
    }
    return result;
}

QList<IndexTag> tagsForFile(QStringView path, const QList<QByteArray>& fieldNames)
{
    const Table* t = tableForPath(path);
    return t ? tagsFor(*t, fieldNames) : QList<IndexTag>{};
}

int recordLength(const QList<Field>& fields)
{
    int length = 1;
    for (const Field& f : fields)
        length += f.width;
    return length;
}

const Table* priceTable(char kind)
{
    // Kinds are lower case and compared exactly, so 'C' gives null although the key lookup below
    // ignores case.
    if (kind == 0 || !QByteArrayView(priceKinds).contains(kind))
        return nullptr;
    return tableByKey(QByteArray("z_poz_") + kind);
}

RegionFields regionFields(const Table& priceFile, const RegionCodes& region)
{
    return buildRegionFields(priceFile.regionGroup, region);
}

RegionFields calcParamFields(const RegionCodes& region)
{
    return buildRegionFields(calcParamComponents(), region);
}

bool isPackedPriceField(const Table& priceFile, QByteArrayView name)
{
    // A declared field decides by itself; names are tried as region fields after that.
    if (const Field* f = priceFile.field(name))
        return f->text == Text::Packed;
    const RegionComponent* best = nullptr;
    for (const QList<RegionComponent>* group : {&priceFile.regionGroup, &calcParamComponents()})
        for (const RegionComponent& c : *group)
            if (name.size() > c.component.size() &&
                QByteArrayView(name).first(c.component.size()).compare(c.component, Qt::CaseInsensitive) == 0 &&
                (!best || c.component.size() > best->component.size()))
                best = &c;
    return !best || best->text == Text::Packed;
}

const IniKey* nbIniKey(QStringView section, QStringView key)
{
    for (const IniKey& k : nbIniKeys()) {
        if (k.section.compare(section, Qt::CaseInsensitive) == 0 && k.key.compare(key, Qt::CaseInsensitive) == 0)
            return &k;
    }
    return nullptr;
}

} // namespace schema
