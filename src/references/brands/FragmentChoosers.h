#pragma once
// The choosers the brand books window opens, without their widgets:
// the unit of a brand from the open base's units table ("Единицы измерения",
// name order, a one-letter jump) and its OKP code from the fragment's
// classifier ("Коды ОКП", by code or name, a typing search). Both only read.

#include "core/WDbfFile.h"

#include <QByteArray>
#include <QString>

class EdIzmChooser {
public:
    // Opens the units table WEdIzm finds, in name order, on the unit of `kei`
    // (else the first). False when it cannot be opened (its box said why).
    bool Open(const QString& baseType, const QString& baseFolder, const QString& dictionaries, const QByteArray& kei);
    dbf::Table* Table() const { return m_table.get(); }
    // The first unit whose name sorts at or after the one character typed;
    // false for a character that is not a digit, a Latin or a Cyrillic letter.
    bool Jump(QChar typed);
    QString Name() const;
    QByteArray GetKei() const;
    void Close();

private:
    WDbfFile::TablePtr m_table;
    bool m_windowsNames = false;
};

class KodOKPChooser {
public:
    // Opens okp_0.dbf and okp_n.dbf of the fragment folder on the code
    // `stored` (else the first row).
    bool Open(const QString& setFolder, const QByteArray& stored);
    dbf::Table* Table() const { return m_okp0.get(); }
    void SetSortByName(bool byName);
    bool SortByName() const { return m_byName; }
    // "Поиск по коду" / "Поиск по наименованию".
    QString SearchTitle() const;
    // The nearest row at or after the typed text in the order shown.
    void Find(const QString& text);
    QString GetFullName() const;
    // The full name of a record of okp_0.dbf (another handle on the file).
    QString FullNameOf(dbf::Table& record) const;
    QString ShownCode() const;
    QByteArray GetKodOKP() const;
    void Close();

private:
    WDbfFile::TablePtr m_okp0, m_okpN;
    bool m_byName = false;
};
