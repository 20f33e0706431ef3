#pragma once
// Russian texts of the generated bases: names of collections, sections, tables,
// positions, resources, units, regions and compositions. Every character lies
// in both code pages 866 and 1251.

#include <QList>
#include <QString>

namespace basegen {

// A UTF-8 literal as text.
inline QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// A unit of measure of a table: measure "100", unit "м3", extension "грунта".
struct UnitSpec {
    const char* measure;
    const char* unit;
    const char* extension;
};

// A family of positions: the common part of their names (kept once in the
// name dictionary) and a pattern of their own parts. "{a}" and "{b}" take the
// values in turn, so a family names up to |a| * max(1, |b|) positions.
struct Family {
    const char* section; // the section (or group) the family belongs to
    const char* common;
    const char* own;
    QList<const char*> a;
    QList<const char*> b;
    UnitSpec unit;
    const char* composition; // operations of the work (norms only)

    int variants() const { return int(a.size() * qMax<qsizetype>(1, b.size())); }
    QString ownName(int variant) const;
};

// Families by the kind of position.
enum class Theme {
    Construction,
    Repair,
    Enlarged,
    Material,
    Machine,
    Transport,
    Utility,
    PriceList,
    Equipment,
    Rail,
    Installation,
    Commissioning
};
const QList<Family>& families(Theme theme);

// Names of resource collections of a theme; the list repeats with a part number.
QString collectionName(Theme theme, int index);

// Qualifiers that tell apart tables reusing a family.
QString tableQualifier(int round);

// The name of a unit: "1000 м3 грунта".
QString unitName(const UnitSpec& spec);

// The units every base knows: names of Ei1/Ei2, the measures of ei_1 ("м3")
// and the extensions of ei_2 ("грунта"). A table's multiplicity ("1000") is no
// unit: KEI_0 holds its power of ten.
const QList<QString>& unitNames();
const QList<QString>& unitMeasures();
const QList<QString>& unitExtensions();

// The work-kind codes of the dictionaries: headings of groups and their codes.
struct WorkKind {
    const char* code;
    bool heading;
    const char* name;
};
const QList<WorkKind>& workKinds();

// Regions: the name of base-price region i.
QString regionName(int index);

} // namespace basegen
