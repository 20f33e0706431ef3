#pragma once
// The estimate price C1 and the release price C2 of a resource for the
// current region, into the fields its kind stores them in: a material's
// C5_R and TN5_R (TN5_R in bases of type "G", "9" and "1" only), a
// price-list resource's C5_R or C5_o and TN5_R (in a base of type "M" both
// hold the release price), equipment ("о") as a price list, a machine's
// C3_X and C4_X, a labour C1 in C2_R, a freight C1 in C5 of the collection
// "Т02" and in C3 elsewhere. Each price is stored as its text with two
// decimals. A type letter of another kind writes nothing.
//
// The writes throw what the table layer throws (ETypedNumber for a price
// whose whole part does not fit its field): callers run them in their guard.

#include "domain/PositionKey.h"

#include <QString>

#include <memory>

class TForm1;

namespace dbf {
class Field;
class Table;
} // namespace dbf

class TForm1ResursCena {
public:
    enum class Cena { C1, C2 };
    // Where the region reader leaves a resource's C1 and C2 in its Values.
    static constexpr size_t kReadC1 = 6, kReadC2 = 7;

    explicit TForm1ResursCena(TForm1& form) : m_form(form) {}

    // The price as the writer stores it: "%.2f" of the long double.
    static QString CenaText(long double value);

    // One price of the pair, the other keeps its bytes; into the row the
    // position has (key as stored, TIP in OEM), never appended. False, nothing
    // written, when the kind has no field for that price, its file is not
    // open or has no row of the key.
    bool WriteResursCena(const PositionKey& key, Cena which, long double value);
    // Both prices, and the other price components of the kind's file in the
    // current region cleared (a freight's C2, C4 and C3 or C5); TRUD_2, U_KOD,
    // ENERG, the masses and the other regions keep their bytes. A position
    // without a row gets one appended first (every character field 0x11, the
    // key, the prices). False only when the kind stores no price or its file
    // is not open.
    bool WriteResursCena(const PositionKey& key, long double c1, long double c2);

    // One price of many materials, as the one-price form writes it, through a
    // handle of the material price file held by the writer alone, so that a
    // row written takes no lock of its own (the window's handle when another
    // program holds the file). A row whose bytes would stay is not posted.
    // Other kinds go through the one-price form.
    class MaterialPrices {
    public:
        MaterialPrices(TForm1& form, Cena which);
        ~MaterialPrices();
        MaterialPrices(const MaterialPrices&) = delete;
        MaterialPrices& operator=(const MaterialPrices&) = delete;

        // As WriteResursCena(key, which, value).
        bool Write(const PositionKey& key, long double value);

    private:
        bool open();
        TForm1& m_form;
        Cena m_which;
        bool m_opened = false;
        std::unique_ptr<dbf::Table> m_own;
        dbf::Table* m_table = nullptr;
        dbf::Field* m_field = nullptr;
    };

private:
    TForm1& m_form;
};
