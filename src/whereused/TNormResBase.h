#pragma once
// The collection type a norm of the where-used index belongs to, from the
// built-in code ranges of its base kind (TSbornicTypeDiapason over
// TSortCode: digit runs compare as numbers, the first row that holds the
// code gives the type). "G" and "M" have lists of their own, every other
// kind letter (0 too) the general list.
//
//   GetSbornicType("Е01-01-001-01")  -> the type of the part before the first "-"
//   GetCollectionType("Е5-а")         -> the type of a collection's printable code
//
// Types 5, 6, 7 are construction, repair and installation work; 0 none.

#include "collections/TSbornicTypeDiapason.h"
#include "core/TSortCode.h"

#include <QString>

#include <cstdint>

class TNormResBase {
public:
    explicit TNormResBase(char baseKind);

    char BaseKind() const { return m_kind; }

    // A norm's display code: "З1000-0001" is 23; a code without "-", or with
    // it first, is 0; else the type of the text before the first "-".
    uint8_t GetSbornicType(const QString& displayCode) const;
    // A collection's printable code as the base kind makes it (with the part
    // letter of a base of kind "4", "Х0-М"), whole.
    uint8_t GetCollectionType(const QString& collectionCode) const;

    static constexpr uint8_t kTrud1000 = 23;

private:
    char m_kind;
    TSbornicTypeDiapason<TSortCode> m_types;
};
