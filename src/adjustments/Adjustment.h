#pragma once
// One base adjustment in memory: its code, name, note and code ranges, and the
// changes it carries for the norms of those ranges. Plain values: every member
// is owned, copies are deep. The driver (TDataDriverAdjust), the editor and
// its frames share this one declaration.
//
// Number encodings: a rate or price of -1.0 is "not set"; a resource price of
// -2.0 is "the price the resource has in the base". A base or mode index of -1
// is "none".

#include "core/CStr.h"
#include "core/CcKodSplit.h"

#include <map>
#include <vector>

namespace BasAdjust {

// A unit of measure: the key in the base's units and the text shown. Equal
// by the key alone.
struct TEI {
    Str::CStr mCode;
    Str::CStr mName;

    bool operator==(const TEI& other) const { return mCode.toUtf8() == other.mCode.toUtf8(); }
    void Clear()
    {
        mCode.clear();
        mName.clear();
    }
};

// A determinant: its letter (0 = none) and its text.
struct TOpred {
    char mLetter = 0;
    Str::CStr mName;

    void Clear()
    {
        mLetter = 0;
        mName.clear();
    }
};

// One range of norm codes, both ends included; mEnd equals mBegin for a
// single norm.
struct TRangeBody {
    CcKodSplit mBegin;
    CcKodSplit mEnd;
};

struct TRange {
    std::vector<TRangeBody> mRanges; // in the order entered

    int Count() const { return int(mRanges.size()); }
    const CcKodSplit& Begin(int i) const { return mRanges.at(size_t(i)).mBegin; }
    const CcKodSplit& End(int i) const { return mRanges.at(size_t(i)).mEnd; }
    void Clear() { mRanges.clear(); }
};

struct TDescriptAdjust {
    virtual ~TDescriptAdjust() = default;

    int mId = 0; // given by the driver; 0: not stored
    Str::CStr mCode;
    Str::CStr mName;
    Str::CStr mNote;
    TRange mRange;

    void Clear()
    {
        mId = 0;
        mCode.clear();
        mName.clear();
        mNote.clear();
        mRange.Clear();
    }
};

// The main attributes.
struct TGeneral {
    TEI mEI;
    TOpred mOpred;
    std::map<int, Str::CStr> mPrice;  // price cells by price column
    std::map<int, Str::CStr> mPoprav; // price adjustment cells by the same columns
    Str::CStr mAdjName;
    Str::CStr mAdjNote;
    double mNR = -1.0;
    double mSP = -1.0;
    double mZimTrud = -1.0;
    double mZimMat = -1.0;
    int mNRType = -1;
    int mSPType = -1;
    unsigned char mAdjNameMode = 0; // 0: added to the norm's name, 1: replaces it
    unsigned char mAdjNoteMode = 0;

    void Clear() { *this = TGeneral(); }
};

// One resource to replace.
struct TResource {
    Str::CStr mExtra1; // carried, neither shown nor set
    CcKodSplit mCodeOld;
    CcKodSplit mCodeNew;
    Str::CStr mFormula; // without its sign, "." as the separator
    char mSign = ' ';   // "=", "*", "-", "+", "\\"; blank: none given
    TEI mEI;            // empty: the unit the resource has in the base
    double mC1 = -1.0;
    double mC2 = -1.0;
    Str::CStr mExtra2;

    bool HasFormula() const { return mSign != ' ' || !mFormula.isEmpty(); }
};

struct TNach {
    Str::CStr mName;  // filled in the base's list only
    Str::CStr mValue; // decimal text with "."
    Str::CStr mExtra;
};

struct TBody {
    TGeneral mGeneral;
    std::vector<TResource> mResources;
    std::map<int, TNach> mNach; // absent: the base value

    void Clear()
    {
        mGeneral.Clear();
        mResources.clear();
        mNach.clear();
    }
};

struct TAdjustment {
    TDescriptAdjust mDescript;
    TBody mBody;

    void Clear()
    {
        mBody.Clear();
        mDescript.Clear();
    }
};

} // namespace BasAdjust
