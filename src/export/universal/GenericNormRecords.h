#pragma once
// The record formatters of the universal tagged format, completing the kinds
// of core/TBaseGenericNorm.h: the setters that normalise codes and split
// measures, and WriteRecord. A record is "#СТАРТ", then a tag line and a
// value line for each present value in the kind's tag order (a block tag:
// its start marker, a tag line and an item line for each line of the value,
// its stop marker), then "#СТОП" and an empty line; the kind's header and an
// empty line come once an object, before its first record. Lines end in
// CR LF; the text is 1251.
//
// Values are one line each: a CR or LF inside a plain value, or inside an
// item of a block, becomes a blank, and a value line that would begin with
// "#" begins with a blank, so that no value can end or open a record.

#include "core/TBaseGenericNorm.h"

#include <QByteArray>
#include <QString>

namespace universal {

// Shared by the kinds: the tags of the record's description, the base type
// and the writer.
template <class Kind, const TGenericNormRecord& R> class Record : public TGenericNormKind<Kind, R> {
public:
    // The base's type code; the code rules act only for 'G'.
    void SetBaseType(char type) { m_baseType = type; }
    char BaseType() const { return m_baseType; }
    // A value by its tag ("#Сборник_Наим"); false for a tag the kind lacks.
    bool Set(const QString& tag, const QString& value);
    const QString& Get(const QString& tag) const;
    // Appends the record's present values to out (nothing when none is
    // present); block values are consumed.
    QByteArray& WriteRecord(QByteArray& out);
    bool HeaderWritten() const { return m_headerWritten; }

protected:
    Record() = default;
    int indexOf(const QString& tag) const;
    QString& value(int index) { return this->table()[size_t(index)]; }
    QString& value(const char* tag) { return value(indexOf(QString::fromUtf8(tag))); }
    bool isG(const QString& code) const { return m_baseType == 'G' && !code.isEmpty(); }

private:
    char m_baseType = 0;
    bool m_headerWritten = false;
};

// "#Ресурс"
class ResRecord final : public Record<ResRecord, generic_norm::kRes> {
public:
    void SetKod(const Str::CStr& code) override;
    void SetIzmeritel(const Str::CStr& measure) override { value("#ЕдинИзм") = measure; }
    void SetNaim(const Str::CStr& name) override { value("#Наим") = name; }
};

// "#ЕР" (unit rates) and "#ГЭСННорма" (ГЭСН norms): collection, table, group,
// the measure split and the resource lines.
template <class Kind, const TGenericNormRecord& R> class NormRecord : public Record<Kind, R> {
public:
    void SetKod(const Str::CStr& code) override;
    void SetIzmeritel(const Str::CStr& measure) override;
    void SetNaim(const Str::CStr& name) override { this->value("#Наим") = name; }
    void SetSbornikKod(const QString& code);
    void SetTablicaKod(const QString& code);
    void SetGruppaZagolovok(const QString& heading);
    void AddResource(const QString& code, const QString& consumption);

protected:
    explicit NormRecord(const char* prefix) : m_prefix(QString::fromUtf8(prefix)) {}
    // Whether the kind lists the code (after its own case rule), the code as it takes it.
    virtual bool takesResource(QString& code) const = 0;

private:
    QString m_prefix;
};

class SingleRecord final : public NormRecord<SingleRecord, generic_norm::kSingle> {
public:
    SingleRecord() : NormRecord("ТЕР-2001-") {}

protected:
    bool takesResource(QString& code) const override;
};

class GesnRecord final : public NormRecord<GesnRecord, generic_norm::kGesn> {
public:
    GesnRecord() : NormRecord("ГЭСН-2001-") {}
    // A work line of the composition: line breaks and runs of blanks made one blank.
    void AddRabota(const QString& text);

protected:
    bool takesResource(QString& code) const override;
};

// "#ЦенаРес": no measure, no name.
class ResPriceRecord final : public Record<ResPriceRecord, generic_norm::kResPrice> {
public:
    void SetKod(const Str::CStr& code) override;
    void SetIzmeritel(const Str::CStr&) override {}
    void SetNaim(const Str::CStr&) override {}
};

// "#ЦенаМаш": no measure.
class MachineRecord final : public Record<MachineRecord, generic_norm::kMachine> {
public:
    void SetKod(const Str::CStr& code) override;
    void SetIzmeritel(const Str::CStr&) override {}
    void SetNaim(const Str::CStr& name) override { value("#Наим") = name; }
};

} // namespace universal
