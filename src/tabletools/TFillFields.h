#pragma once
// "Заполнение полей" without its window: one value into the ticked fields of
// every record of a .dbf, after the question. The value is the typed text
// (stored in OEM when `dos`, else as typed in 1251) or the "Треугольники"
// fill: every ticked field over its declared width with the byte 0x11 (a
// field the table layer gives no size, a number, is cleared). The file is
// written through WriteDbfFile (a base file as one undo step named by the
// caption, any other whole or not at all); a value a field cannot take stops
// the fill and leaves the file as it was. "Заполнение полей закончено." when
// done.

#include <QString>
#include <QStringList>

class TForm1;

struct FillFieldsRequest {
    QString path;
    QStringList fields; // ticked, in list order
    bool triangles = false;
    QString text;
    bool dos = true;
};

class TFillFields {
public:
    static const QString kCaption; // "Заполнение полей"

    explicit TFillFields(TForm1& form) : m_form(form) {}

    // False when nothing was written: No to the question or a failure (one
    // box).
    bool Fill(const FillFieldsRequest& request) const;

private:
    TForm1& m_form;
};
