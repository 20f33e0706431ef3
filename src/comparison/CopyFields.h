#pragma once
// Copying one field's values into other fields of every record of one table
// ("Копирование значений полей"); which fields count as the same field of
// other regions is domain/RegionFields.h.

#include "domain/RegionFields.h"

#include <QList>
#include <QString>
#include <QStringList>

class TForm1;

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
