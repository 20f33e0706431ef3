#pragma once
// WNachisl: the accruals of a base, read from its general-part table (the file
// WH00_File finds): code H_ (upper case), name NAIM and the kind of the value
// TYPE_VALUE ("%", "K" or "R"), in record order.
//
// Accrual codes begin with N, written as the Cyrillic "Н" in some tables and
// the Latin "H" in others: a lookup compares the stored code with either
// letter followed by the given code from its second character on, exactly.

#include <QList>
#include <QString>

class WNachisl {
public:
    struct Nachisl1 {
        QString Kod;
        QString Naim;
        QString Type;
    };

    WNachisl();

    QString Description;
    QList<Nachisl1> Nachisl;

    // Replaces the list with the table's rows; a table that cannot be opened
    // is reported and leaves the list as it was.
    bool Load(const QString& path);
    // The name of the first matching accrual; empty and false when none.
    bool GetName(const QString& code, QString& name) const;
    bool IsTypePercent(const QString& code) const;
    bool IsTypeK(const QString& code) const;
    bool IsTypeR(const QString& code) const;

private:
    bool isType(const QString& code, QStringView type) const;
    static bool matches(const Nachisl1& accrual, QStringView code);
};
