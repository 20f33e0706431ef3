#pragma once
// The record formatters of the universal tagged export format: the base
// TBaseGenericNorm and its kinds. Every kind keeps the texts of its record's
// values in one table shared by all objects of that kind (so ClearFields
// empties the values every object of the kind sees); an object holds the
// kind's header tag and its number of values.
//
// Each record is described once (generic_norm::kRecords: its header and its
// tags in the order written); a kind takes its header and its number of
// values from its description.
//
// Virtual slots in order: SetKod, SetIzmeritel, SetNaim, the destructor,
// ClearFields. Here are the members shared by every use of the kinds; the
// export builds the formatters on them.

#include "core/CStr.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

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

// A value of a record: its tag and, for a block of lines, the block's
// start and stop markers (null for a plain value).
struct TGenericNormTag {
    const char* name;
    const char* start = nullptr;
    const char* stop = nullptr;
};

// A record of the tagged format: its header and its values in the order
// they are written; the count of values is the count of tags.
struct TGenericNormRecord {
    const char* header;
    std::span<const TGenericNormTag> tags;
    constexpr int FieldCount() const { return int(tags.size()); }
};

namespace generic_norm {

inline constexpr TGenericNormTag kResTags[] = {{"#ЕдинИзм"}, {"#Ном"},  {"#ТипРес"},     {"#Код"},
                                               {"#ОтрКод"},  {"#Наим"}, {"#ВидРесурса"}, {"#Брутто"}};
inline constexpr TGenericNormRecord kRes{"#Ресурс", kResTags};

// The tags one after another, in one table.
template <std::size_t... N> constexpr auto joinTags(const TGenericNormTag (&... parts)[N])
{
    std::array<TGenericNormTag, (N + ...)> all{};
    std::size_t at = 0;
    ((std::copy(std::begin(parts), std::end(parts), all.begin() + at), at += N), ...);
    return all;
}

// A norm's place in its collection and table, its measure and its name:
// common to a unit rate and to an element norm.
inline constexpr TGenericNormTag kPlaceTags[] = {{"#Сборник_Наим"},
                                                 {"#Сборник_Код"},
                                                 {"#Сборник_СокрОбозн"},
                                                 {"#Таблица_Наим"},
                                                 {"#Таблица_Код"},
                                                 {"#Таблица_Номер"},
                                                 {"#Измеритель"},
                                                 {"#ЕдинИзм"},
                                                 {"#Код"},
                                                 {"#Наим"},
                                                 {"#Номер"},
                                                 {"#Количество"},
                                                 {"#ГруппаНорм_Наим"},
                                                 {"#ГруппаНорм_Заголовок"}};

inline constexpr TGenericNormTag kSingleHead[] = {{"#ЕР_Наим"}, {"#ЕР_Код"}, {"#ЕР_ДатаНачала"}, {"#ЕР_Терр"}};
inline constexpr TGenericNormTag kSingleTail[] = {{"#РасходРесурса", "#НЕУЧРЕС_СТАРТ", "#НЕУЧРЕС_СТОП"},
                                                  {"#ПрямыеЗатраты"},
                                                  {"#ЗПРабочих"},
                                                  {"#ЭксплМашинВсего"},
                                                  {"#ЗПМашинистов"},
                                                  {"#СтоимостьМатер"},
                                                  {"#ЗатратыТрудаРабочих"},
                                                  {"#Дата"}};
inline constexpr auto kSingleTags = joinTags(kSingleHead, kPlaceTags, kSingleTail);
inline constexpr TGenericNormRecord kSingle{"#ЕР", kSingleTags};

inline constexpr TGenericNormTag kGesnHead[] = {{"#ГЭСН_Наим"}, {"#ГЭСН_Код"}, {"#ГЭСН_ДатаНачала"}};
inline constexpr TGenericNormTag kGesnTail[] = {{"#Работа_Наим", "#СОСТАВРАБОТ_СТАРТ", "#СОСТАВРАБОТ_СТОП"},
                                                {"#РасходРесурса", "#СОДЕРЖИМОЕНОРМЫ_СТАРТ", "#СОДЕРЖИМОЕНОРМЫ_СТОП"}};
inline constexpr auto kGesnTags = joinTags(kGesnHead, kPlaceTags, kGesnTail);
inline constexpr TGenericNormRecord kGesn{"#ГЭСННорма", kGesnTags};

inline constexpr TGenericNormTag kResPriceTags[] = {{"#РесурсКод"}, {"#Отрасль"},  {"#Терр"}, {"#Произв"},
                                                    {"#ЦенаОтп"},   {"#ЦенаСмет"}, {"#Дата"}};
inline constexpr TGenericNormRecord kResPrice{"#ЦенаРес", kResPriceTags};

inline constexpr TGenericNormTag kMachineTags[] = {{"#Код"},
                                                   {"#Наим"},
                                                   {"#Амортизация"},
                                                   {"#РемТех"},
                                                   {"#Износ"},
                                                   {"#Работа"},
                                                   {"#РаботаЦена"},
                                                   {"#Бензин"},
                                                   {"#БензинЦена"},
                                                   {"#Диз"},
                                                   {"#ДизЦена"},
                                                   {"#Электричество"},
                                                   {"#ЭлектричествоЦена"},
                                                   {"#Воздух"},
                                                   {"#ВоздухЦена"},
                                                   {"#СмазМат"},
                                                   {"#Гидравлика"},
                                                   {"#ГидравликаЦена"},
                                                   {"#СменаБазы"},
                                                   {"#Цена"},
                                                   {"#ЦенаРаботы"}};
inline constexpr TGenericNormRecord kMachine{"#ЦенаМаш", kMachineTags};

// Every record of the format.
inline constexpr const TGenericNormRecord* kRecords[] = {&kRes, &kSingle, &kGesn, &kResPrice, &kMachine};

} // namespace generic_norm

// A kind of record R, its values in one class-wide table.
template <class Kind, const TGenericNormRecord& R> class TGenericNormKind : public TBaseGenericNorm {
public:
    static constexpr int kFieldCount = R.FieldCount();
    TBaseGenericNorm& ClearFields() override { return TBaseGenericNorm::ClearFields(table().data()); }

protected:
    TGenericNormKind() : TBaseGenericNorm(Str::CStr(R.header), kFieldCount) {}
    static std::array<Str::CStr, kFieldCount>& table()
    {
        static std::array<Str::CStr, kFieldCount> values;
        return values;
    }
    Str::CStr* values() const override { return table().data(); }
};

class TResGenericNorm : public TGenericNormKind<TResGenericNorm, generic_norm::kRes> {};

// A unit rate.
class TSingleGenericNorm : public TGenericNormKind<TSingleGenericNorm, generic_norm::kSingle> {};

class TGesnGenericNorm : public TGenericNormKind<TGesnGenericNorm, generic_norm::kGesn> {};

// A resource price; it has no measure and no name.
class TResPriceGenericNorm : public TGenericNormKind<TResPriceGenericNorm, generic_norm::kResPrice> {
public:
    void SetIzmeritel(const Str::CStr&) override {}
    void SetNaim(const Str::CStr&) override {}
};

// A machine price; it has no measure.
class TMachineGenericNorm : public TGenericNormKind<TMachineGenericNorm, generic_norm::kMachine> {
public:
    void SetIzmeritel(const Str::CStr&) override {}
};
