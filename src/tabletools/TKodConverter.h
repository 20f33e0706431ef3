#pragma once
// The conversions of "Конвертор кодов" on the rules of the open base (its type
// code and its two code modes): the four key parts as the "Win" boxes hold
// them (bytes of Windows text) to the display code, the display code to its
// stored parts (OEM bytes, whatever the split gave back), and the text file
// of a code with its TSTP texts. Reads no table, changes nothing in the base.

#include "core/ClGetKod.h"

#include <QByteArray>
#include <QString>

class TForm1;

class TKodConverter {
public:
    static const QString kCaption; // "Конвертор кодов"

    explicit TKodConverter(TForm1& form) : m_form(form) {}

    // TIP unchanged, then SBOR, TABL and POZ padded with blanks to three
    // characters each; a longer part is written whole.
    static QByteArray TstpText(const ClGetKod::Parts& parts);

    // The parts (bytes of Windows text) converted to OEM, then the display
    // code of the base kind in the base's code modes; empty when the parts
    // give none.
    QString PartsToKod(const ClGetKod::Parts& windowsParts) const;
    // The parts of a code as the base stores them (OEM). A code that does not
    // split is named in the split's own warning; the parts come back as the
    // split left them.
    ClGetKod::Parts KodToParts(const QString& code) const;

    // "Код: %s\nWin: %s\nDOS: %s\n" in code page 1251 with CR LF line ends;
    // the TSTP texts as their bytes.
    static QByteArray FileText(const QString& code, const QByteArray& winTstp, const QByteArray& dosTstp);
    // Writes the text whole or not at all; false after the box
    // "Ошибка при записи в файл:\n" + path.
    static bool SaveFile(const QString& path, const QByteArray& text);

private:
    TForm1& m_form;
};
