#pragma once
// The names of a region's fields in the price files.
//
// A field of a region's group is a component and a code: "_R" components take
// RAYON ("C2_R" + "01" = C2_R01), C3_X and C4_X take RAYON_X, the other "_X"
// components RAYON, C5_P takes POYAS, TEXEKPOK takes RAYON. A dBASE field
// name holds at most 10 characters: a region whose names would be longer is
// refused, never cut (a cut name would be another region's field).

#include "ground/RegionState.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

namespace prices {

inline constexpr int kMaxFieldName = 10;
// Fields a price file may hold: the header of a dBASE file has room for 2046
// field descriptors (its length is a 16-bit number).
inline constexpr int kMaxPriceFileFields = 2046;

// The code of the region that a component takes.
QString CodeFor(const RegionState::sRayon& region, QByteArrayView component);
// component + code, upper case; empty when the name would pass 10 characters.
QByteArray RegionFieldName(const RegionState::sRayon& region, QByteArrayView component);
// Every component a region owns in some price file.
const QList<QByteArray>& AllRegionComponents();
// Empty when every field name of the region fits; else the message that
// refuses the region.
QString RayonFieldNameError(const RegionState::sRayon& region);
// Empty when a price file of `fieldCount` fields may take `added` more; else
// the message that refuses it.
QString PriceFileFieldLimitError(const QString& fileName, int fieldCount, int added);

// The field names of a price file, upper case, for the look-ups below.
using FieldNames = QSet<QByteArray>;
FieldNames FieldNamesOf(const QList<QByteArray>& names);

// The field a reader or writer uses for a price component of a region in a
// price file of kind `kind` (letter c, e, g, l, m, o, p, t, u, x, z or a)
// with the fields `fields`, in a base of type `baseType`: the regional field,
// the plain field it falls back to, or empty when the position has no such
// price in the region (a required field is missing) or the optional field is
// missing (the reader takes its default and writes nothing).
// Components are named with their suffix ("C2_R", "C3_X", "C5_P",
// "TEXEKPOK"); for kind o and the plain part of kind p the component is "C5_O".
QByteArray PriceField(char kind, QByteArrayView component, const RegionState::sRayon& region, const QString& baseType,
                      const FieldNames& fields);

// Whether a missing field of the component leaves the position without a
// price in the region (true) or reads as the component's default (false).
bool IsRequired(char kind, QByteArrayView component, const QString& baseType);

} // namespace prices
