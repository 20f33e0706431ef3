#pragma once
// The regional calculation-parameter fields of the unit-rate price file
// ZEN\z_poz_u.dbf: for every region of the base 32 character fields named
// <base name>_R<region code>. The file is restructured only when a field is
// missing; whole regions are added while the table stays within the engine's
// field limit, and the regions left out are named in one warning. A failed
// restructure leaves the file whole and shows its message. The price table is
// reopened whenever it was touched.

#include <QString>
#include <QStringList>

class TForm1;

class TForm1CalcParamFields {
public:
    explicit TForm1CalcParamFields(TForm1& form) : m_form(form) {}

    struct FieldSpec {
        const char* name;
        int width;
    };
    // The 32 base names in the order they are added.
    static const FieldSpec kFields[32];
    // The fields of one region, upper-cased.
    static QStringList RegionFieldNames(const QString& rayon);

    void AddCalcParamFields();

private:
    TForm1& m_form;
};
