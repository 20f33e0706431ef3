// Every declaration must make a valid dBASE table for every base kind it
// applies to, price files with the field groups of 80 regions included.

#include "schema/Schema.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace schema;

namespace {

// The kinds that layouts and upgrades are checked with below. A declaration limited to a kind
// missing from this list would never reach those checks, so a new base kind has to be added here
// too.
const char16_t* const baseKinds[] = {u"G", u"M", u"4", u"1", u"9"};
constexpr int regionCount = 80;

QString describe(const Table& t, const char16_t* kind)
{
    return QString::fromLatin1(t.key) + QStringLiteral(" kind ") + QString::fromUtf16(kind);
}

// The dBASE field descriptor gives a name eleven bytes with its closing zero, hence ten characters
// at most. The empty test comes first so that name[0] is read only when there is one. "NP0"
// passes; "0NP" and "np0" fail.
bool validName(const QByteArray& name)
{
    if (name.isEmpty() || name.size() > 10 || !(name[0] >= 'A' && name[0] <= 'Z'))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
}

// Returns an empty string for a valid field and the reason otherwise, so the caller compares with
// QString() and a failure prints the reason.
QString fieldProblem(const Field& f)
{
    if (!validName(f.name))
        return QStringLiteral("bad name");
    switch (f.type) {
    case 'C':
        // A character field must also say how its bytes are read; the other types must leave the
        // encoding at None.
        if (f.width < 1 || f.width > 254 || f.decimals != 0 || f.text == Text::None)
            return QStringLiteral("bad character field");
        return {};
    case 'N':
    case 'F':
        // Decimals need room for the point and one digit before it: width 8 takes up to 6
        // decimals, and 7 fails. Zero decimals are let through first, or a width of 1 would fail
        // on 0 > -1.
        if (f.width < 1 || f.width > 20 || (f.decimals != 0 && f.decimals > f.width - 2) || f.text != Text::None)
            return QStringLiteral("bad number field");
        return {};
    case 'D':
        // A dBASE date is stored as eight digits, year first.
        return f.width == 8 && f.text == Text::None ? QString() : QStringLiteral("bad date field");
    case 'L':
        return f.width == 1 && f.text == Text::None ? QString() : QStringLiteral("bad logical field");
    default:
        return QStringLiteral("bad type");
    }
}

// The whole layout of a table of one kind: price files with 80 region groups.
QList<Field> fullLayout(const Table& t, const char16_t* kind)
{
    QList<Field> fields = t.fieldsFor(QStringView(kind));
    for (int i = 1; i <= regionCount && !t.regionGroup.isEmpty(); ++i) {
        // The number is padded to two digits, so the codes run from "01" to "80". Every region
        // adds its own group, which makes this the widest layout the limits are measured on.
        const RegionFields group =
            regionFields(t, RegionCodes::same(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))));
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and will not
        // compile in a function that returns a list.
        EXPECT_TRUE(group.ok()) << group.error.toStdString();
        fields.append(group.fields);
    }
    return fields;
}

TEST(SchemaConsistency, EveryTableIsAValidDbaseLayoutForEveryKind)
{
    int checked = 0;
    for (const Table& t : tables()) {
        for (const char16_t* kind : baseKinds) {
            if (!t.appliesTo(QStringView(kind)))
                continue;
            // Counts pairs of table and kind, not tables: one that applies to all five kinds adds
            // 5. Without the count, an appliesTo that refused everything would let the test pass
            // with nothing checked.
            ++checked;
            SCOPED_TRACE(describe(t, kind).toStdString());
            const QList<Field> fields = fullLayout(t, kind);
            ASSERT_FALSE(fields.isEmpty());
            EXPECT_LE(fields.size(), 2048);
            // The table header keeps the record length in two bytes, so 65535 is the most it can
            // state.
            EXPECT_LE(recordLength(fields), 65535);
            QSet<QByteArray> names;
            for (const Field& f : fields) {
                EXPECT_EQ(fieldProblem(f), QString()) << f.name.constData();
                // Names are compared in upper case, so two that differ only in case clash. Since
                // the region groups are in the list, a group column that repeats a plain field is
                // caught too.
                EXPECT_FALSE(names.contains(f.name.toUpper())) << "duplicate " << f.name.constData();
                names.insert(f.name.toUpper());
            }
        }
    }
    EXPECT_GT(checked, 100);
}

TEST(SchemaConsistency, TagsNameFieldsOfTheirTable)
{
    for (const Table& t : tables()) {
        SCOPED_TRACE(t.key.constData());
        QSet<QByteArray> tagNames;
        for (const Tag& tag : t.tags) {
            EXPECT_TRUE(validName(tag.name)) << tag.name.constData();
            EXPECT_FALSE(tagNames.contains(tag.name)) << "duplicate tag " << tag.name.constData();
            tagNames.insert(tag.name);
            QList<QByteArray> used = expressionFields(tag.expression);
            // The names in needs and otherwise are checked as well as the main expression, so a
            // misspelt one fails here even if no demo file ever uses it.
            if (!tag.needs.isEmpty())
                used.append(tag.needs);
            if (!tag.otherwise.isEmpty())
                used.append(expressionFields(tag.otherwise));
            for (const QByteArray& name : used) {
                const Field* f = t.field(name);
                // Fatal because f is read on the next line; it also ends the test, leaving later
                // tables unchecked.
                ASSERT_NE(f, nullptr) << tag.name.constData() << " names " << name.constData();
                EXPECT_EQ(f->type, 'C') << tag.name.constData() << " keys compare as bytes of character fields";
            }
        }
        // A table's own tags resolve in full when the file has every declared field.
        QList<QByteArray> all;
        for (const Field& f : t.fields)
            all.append(f.name);
        EXPECT_EQ(tagsFor(t, all).size(), t.tags.size());
    }
}

TEST(SchemaConsistency, IdentifiersKeysAndPathsAreUnique)
{
    QSet<int> ids;
    QSet<QByteArray> keys;
    QSet<QString> paths;
    for (const Table& t : tables()) {
        SCOPED_TRACE(t.key.constData());
        EXPECT_FALSE(ids.contains(int(t.id)));
        ids.insert(int(t.id));
        EXPECT_FALSE(keys.contains(t.key));
        keys.insert(t.key);
        // Addresses are compared, so both lookups must return the very element of tables() and not
        // an equal copy.
        EXPECT_EQ(&table(t.id), &t);
        EXPECT_EQ(tableByKey(t.key), &t);
        QList<Place> places = {t.place};
        places.append(t.alsoAt);
        for (const Place& p : places) {
            const QString path = p.path.toLower();
            EXPECT_TRUE(path.endsWith(QLatin1String(".dbf"))) << path.toStdString();
            // Declared paths are relative and use backslashes: no step up, no leading separator,
            // no drive and no forward slash.
            EXPECT_FALSE(path.contains(QLatin1String("..")) || path.startsWith(QLatin1Char('\\')) ||
                         path.contains(QLatin1Char(':')) || path.contains(QLatin1Char('/')))
                << path.toStdString();
            // The location number goes in front of the path, so the same relative path may be
            // declared at two locations but not twice at one.
            EXPECT_FALSE(paths.contains(QString::number(int(p.location)) + path)) << path.toStdString();
            paths.insert(QString::number(int(p.location)) + path);
            // A path with an asterisk stands for many files, so it is no file name to look up.
            if (!p.path.contains(QLatin1Char('*'))) {
                EXPECT_EQ(tableForPath(p.path), &t) << path.toStdString();
            }
        }
    }
    // The ids are distinct by now, so this size means one table for each value from 0 to Okpd2. It
    // relies on Okpd2 being the last identifier; one added after it has to take its place here.
    EXPECT_EQ(ids.size(), int(TableId::Okpd2) + 1) << "one table for every identifier";
}

TEST(SchemaConsistency, OpeningUpgradesMatchTheDeclaredFields)
{
    int declared = 0;
    for (const FieldUpgrade& u : openingUpgrades()) {
        SCOPED_TRACE((u.path + u' ' + QString::fromLatin1(u.field)).toStdString());
        const Table* t = tableForPath(u.path);
        if (!t)
            continue; // tables of older bases that no base is made with
        ++declared;
        const Field* f = t->field(u.field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->type, 'C');
        if (u.kind == FieldUpgrade::Add) {
            // An added field must have exactly the declared width, while for other upgrades the
            // declaration may be wider than the upgrade makes it.
            EXPECT_EQ(f->width, u.width);
            EXPECT_TRUE(f->optional) << "a field added to older tables is one they lack";
        } else {
            EXPECT_GE(f->width, u.width);
        }
        for (const char16_t* kind : baseKinds) {
            // Only kinds that both the upgrade and the table cover count; for those the field
            // itself must exist too.
            if (kindMatches(u.kinds, QStringView(kind)) && t->appliesTo(QStringView(kind))) {
                EXPECT_TRUE(f->appliesTo(QStringView(kind))) << QString::fromUtf16(kind).toStdString();
            }
        }
    }
    // Unknown paths are skipped above, so a lookup that found nothing would otherwise pass
    // unnoticed.
    EXPECT_GE(declared, 30);
}

TEST(SchemaConsistency, NbIniKeysAreUniqueAndTheirDefaultsReadAsTheirKind)
{
    QSet<QString> seen;
    for (const IniKey& k : nbIniKeys()) {
        const QString id = (k.section + u'/' + k.key).toLower();
        EXPECT_FALSE(seen.contains(id)) << id.toStdString();
        seen.insert(id);
        bool ok = true;
        switch (k.kind) {
        case IniKind::Bool:
            EXPECT_TRUE(k.defaultValue == u"0" || k.defaultValue == u"1") << id.toStdString();
            break;
        case IniKind::Int:
            k.defaultValue.toInt(&ok);
            break;
        case IniKind::Float:
            k.defaultValue.toDouble(&ok);
            break;
        case IniKind::String:
            break;
        }
        EXPECT_TRUE(ok) << id.toStdString();
    }
}

} // namespace
