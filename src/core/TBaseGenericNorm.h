#pragma once
// The record formatters of the universal tagged export format: the base
// TBaseGenericNorm and its kinds. Every kind keeps the texts of its record's
// values in one table shared by all objects of that kind (so ClearFields
// empties the values every object of the kind sees); an object holds the
// kind's header tag and its number of values.
//
// Virtual slots in order: SetKod, SetIzmeritel, SetNaim, the destructor,
// ClearFields. Here are the members shared by every use of the kinds; the
// export builds the formatters on them.

#include "core/CStr.h"

#include <array>

class TBaseGenericNorm {
public:
    TBaseGenericNorm(const Str::CStr& header, int fieldCount) : m_header(header), m_fieldCount(fieldCount) {}
    TBaseGenericNorm(const TBaseGenericNorm&) = delete;
    TBaseGenericNorm& operator=(const TBaseGenericNorm&) = delete;

    virtual void SetKod(const Str::CStr& code) = 0;
    virtual void SetIzmeritel(const Str::CStr& measure) = 0;
    virtual void SetNaim(const Str::CStr& name) = 0;
    virtual ~TBaseGenericNorm() = default;
    virtual TBaseGenericNorm& ClearFields() = 0;

    const Str::CStr& Header() const { return m_header; }
    int FieldCount() const { return m_fieldCount; }
    // Requires: 0 <= index < FieldCount().
    const Str::CStr& Value(int index) const { return values()[index]; }

protected:
    // The value table of the object's kind.
    virtual Str::CStr* values() const = 0;
    // Empties the first FieldCount() values of the table.
    TBaseGenericNorm& ClearFields(Str::CStr* table);

private:
    Str::CStr m_header;
    int m_fieldCount;
};

// A kind with N values in its class-wide table.
template <class Kind, int N> class TGenericNormKind : public TBaseGenericNorm {
public:
    static constexpr int kFieldCount = N;
    TBaseGenericNorm& ClearFields() override { return TBaseGenericNorm::ClearFields(table().data()); }

protected:
    explicit TGenericNormKind(const Str::CStr& header) : TBaseGenericNorm(header, N) {}
    static std::array<Str::CStr, N>& table()
    {
        static std::array<Str::CStr, N> values;
        return values;
    }
    Str::CStr* values() const override { return table().data(); }
};

// "#Ресурс"
class TResGenericNorm : public TGenericNormKind<TResGenericNorm, 8> {
public:
    TResGenericNorm() : TGenericNormKind(Str::CStr("#Ресурс")) {}
};

// "#ЕР": a unit rate.
class TSingleGenericNorm : public TGenericNormKind<TSingleGenericNorm, 26> {
public:
    TSingleGenericNorm() : TGenericNormKind(Str::CStr("#ЕР")) {}
};

// "#ГЭСННорма"
class TGesnGenericNorm : public TGenericNormKind<TGesnGenericNorm, 19> {
public:
    TGesnGenericNorm() : TGenericNormKind(Str::CStr("#ГЭСННорма")) {}
};

// "#ЦенаРес": a resource price; it has no measure and no name.
class TResPriceGenericNorm : public TGenericNormKind<TResPriceGenericNorm, 7> {
public:
    void SetIzmeritel(const Str::CStr&) override {}
    void SetNaim(const Str::CStr&) override {}
    TResPriceGenericNorm() : TGenericNormKind(Str::CStr("#ЦенаРес")) {}
};

// "#ЦенаМаш": a machine price; it has no measure.
class TMachineGenericNorm : public TGenericNormKind<TMachineGenericNorm, 21> {
public:
    void SetIzmeritel(const Str::CStr&) override {}
    TMachineGenericNorm() : TGenericNormKind(Str::CStr("#ЦенаМаш")) {}
};
