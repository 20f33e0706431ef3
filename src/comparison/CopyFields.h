#pragma once
// Copying one field's values into other fields of every record of one table
// ("Копирование значений полей"), and which fields count as the same field of
// other regions.

#include <QList>
#include <QString>
#include <QStringList>

class TForm1;

// 4 for a name longer than 4 characters ending in "_", the letter and two
// digits (a price field of one region: C1_R01, C5_X77); 0 otherwise.
int RegionSuffix(const QString& name, QChar letter);

// The items to tick for the source field: with a region field (R or X) as
// source, every item, cut on the right and in upper case, that is a region
// field of the same stem (C1_R01 ticks C1_R02, C1_R77, C1_X05); otherwise
// the first item equal to it. In list order.
QList<int> MarkIdenticalFields(const QString& source, const QStringList& items);

// The field names and widths of a table in table order; false, after a box
// for a table that does not open, when it cannot be read (none for a missing
// file).
bool TableFields(const QString& path, QStringList& names, QList<int>& widths);

class TForm1CopyFields {
public:
    static const QString kCaption; // "Копирование значений полей"

    explicit TForm1CopyFields(TForm1& form) : m_form(form) {}

    // Every record of the table at `path`: the source field's text, fitted to
    // each target's width by the support library's SetDlina, stored in the
    // targets, as one undo step named by kCaption (all or nothing). False
    // after the box that says why.
    bool CopyFieldValues(const QString& path, const QString& source, const QStringList& targets);

private:
    TForm1& m_form;
};
