#pragma once
// The dictionaries of the brand books without their widgets: the
// code and name list (groups, standards, cities: code = field 0, name =
// field 1), the factories with their cities, and the factory prices of one
// brand with their formulas and priority. Each write is one RunCommand named
// by the dialog's caption. A code already in the list is refused; a code that
// rows refer to is neither changed nor deleted (the box names how many rows
// use it); deleting a code nothing uses asks first.

#include "core/WDbfFile.h"

#include <QByteArray>
#include <QString>

class TForm1;

// The rows that refer to a code: a file of the fragment and its field.
struct CodeUsers {
    QString path;
    QByteArray field;
    int Count(const QByteArray& stored) const;
};

class TwoColumnsList {
public:
    // The table is the caller's, open with both tags.
    TwoColumnsList(TForm1& form, QString caption, dbf::Table& table, QString codeTag, QString nameTag, CodeUsers users);
    // Stands on the stored code, else on the first row in code order.
    void Activate(const QByteArray& stored);
    void SetSortByName(bool byName);
    QString GetKodText() const;
    QString GetName() const;
    // "Введите код:" (default: the last code); Cancel or a code in the list: nothing.
    bool AddKod();
    // "Измените код:" (default: the shown code).
    bool EditKod();
    bool SetName(const QString& text);
    bool DeleteKod();
    QByteArray GetKod() const;
    const QString& Caption() const { return m_caption; }

private:
    bool refuseUsed(const QByteArray& stored, const QString& action) const;
    bool exists(const QByteArray& stored) const;

    TForm1& m_form;
    QString m_caption;
    dbf::Table& m_table;
    QString m_codeTag, m_nameTag;
    CodeUsers m_users;
    QString m_lastKod;
};

class ZavodList {
public:
    static const QString kCaption; // "Заводы"
    explicit ZavodList(TForm1& form) : m_form(form) {}
    ~ZavodList();
    bool Open(const QString& setFolder);
    dbf::Table* Table() const { return m_zavod.get(); }
    void SetSortByName(bool byName);
    QString GetKodText() const;
    QString GetGorodName() const;
    QString GorodName(const QByteArray& kodGor) const;
    // "Введите код завода:"; Cancel appends nothing; a code in the list is refused.
    bool AddZavod();
    bool EditKod();
    bool SetName(const QString& text);
    // The city chosen in the list editor "Города" (its answer: stored code).
    bool SetGorod(const QByteArray& kodGor);
    bool DeleteZavod();
    QByteArray GetKodZavod() const;
    void Close();

private:
    TForm1& m_form;
    QString m_folder, m_lastKod;
    WDbfFile::TablePtr m_zavod, m_gorod;
};

class CenaZavodList {
public:
    static const QString kCaption; // "Цена-завод"
    explicit CenaZavodList(TForm1& form) : m_form(form) {}
    ~CenaZavodList();
    bool Open(const QString& setFolder, const QByteArray& metka);
    dbf::Table* Table() const { return m_cena.get(); }
    qint64 Count() const;
    QString GetZavodName(QByteArray* kodGor = nullptr) const;
    QString GetGorodName() const;
    // The names of a factory code and of its city; empty when not found.
    QString ZavodNameOf(const QByteArray& kodZav) const;
    QString GorodNameOf(const QByteArray& kodZav) const;

    // Typed cells (a comma becomes a point): the base price clears the
    // current price and the formula; the current price and the formula give
    // the base price by the formula.
    bool SetBasePrice(const QString& text);
    bool SetCurrentPrice(const QString& text);
    bool SetFormula(const QString& text);
    // Empty, or beginning with + - * /; else the warning.
    static bool CheckFormula(const QString& formula);
    // The base price text of current price + formula ("%.2f"); false and the
    // evaluator's text in error when it does not evaluate.
    static bool Evaluate(const QString& current, const QString& formula, QString& price, QString& error);

    bool TogglePriority();
    bool AddRow(const QByteArray& kodZav);
    bool SetZavod(const QByteArray& kodZav);
    bool DeleteRow();
    // Every row's formula checked and evaluated once; false (its box shown,
    // the row current) keeps the dialog open. True closes the tables.
    bool CloseQuery();

private:
    bool writeRow(const std::function<void(dbf::Table&)>& write);
    bool storeBase(dbf::Table& t, const QString& current, const QString& formula);

    TForm1& m_form;
    QByteArray m_metka;
    WDbfFile::TablePtr m_cena, m_zavod, m_gorod;
};
