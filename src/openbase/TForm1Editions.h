#pragma once
// The editions of a base: VerRed.dbf of the base folder (made from the
// template Kalmora/VerRed.dbf when missing), one row an edition with its
// packed number RED, its date YYYYMMDD, its note and, in newer bases, its
// order. RED is stored as RED of the positions, so both compare as bytes.

#include "core/WDbfFile.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class TCommonDLL;

class TForm1Editions {
public:
    enum class Opened { Yes, NoTemplate, Failed };
    // Opens VerRed.dbf of a base folder (stored form) on RED_IND, copied from
    // the template first when missing. NoTemplate: the warning was shown.
    static Opened OpenVerRed(const QString& baseFolder, WDbfFile::TablePtr& table, const QString& caption);
    // The template beside the program.
    static QString TemplatePath();

    // The text padded with blanks to twice the field's width, cut there and
    // packed two digits a byte: the stored form of an edition number.
    static QByteArray PackFieldText(const TCommonDLL& dll, const QString& text, int width);
    // A stored number shown again (the digits of the field, trimmed).
    static QString UnpackFieldText(const TCommonDLL& dll, const QByteArray& packed);

    // "dd-MM-yyyy" of a stored YYYYMMDD; a blank date shows empty.
    static QString DateText(QByteArrayView stored);
    // Appends an edition with the date of `today`; nothing for a blank number.
    static bool AddEdition(dbf::Table& table, const TCommonDLL& dll, const QString& number, const QDate& today);
    // Writes a memo into a text field of the current row: trimmed, line
    // breaks dropped, OEM, cut to the field's width. False without the field.
    static bool SetMemo(dbf::Table& table, const char* field, const QString& text);
    // Goes to an edition: with a region and a RAYON field the row of that
    // region and number first, else by the index. False when not found (the
    // table stays where it was).
    static bool SelectEdition(dbf::Table& table, const QByteArray& red, const QString& rayon);
    // The base rows of ZEN/o_poz.dbf of the base carrying `red`; -1 when the
    // table cannot be opened.
    static qint64 CountNorms(const QString& baseFolder, const QByteArray& red, const QByteArray& baseRowLetter);
};
