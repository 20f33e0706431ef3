#pragma once
// The collection type the where-used index files a norm under, asked once per
// collection (TIP, SBOR, TABL as stored: a base of kind "4" names the part of
// a collection by TABL's first letter) while the index is built; 0 for none. The
// where-used subsystem provides it; without it the index takes the
// collection selection's types (TForm1Sbornik::SbornikType).

#include <QByteArray>

class NormResTypes {
public:
    virtual ~NormResTypes() = default;
    virtual int CollectionType(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) = 0;
};
