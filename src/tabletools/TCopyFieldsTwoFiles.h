#pragma once
// "Копирование значений полей из одного файла в другой" without its window:
// the value of one source field (brought to its width) into the ticked
// fields of the target's matching rows, after the question. Rows are matched
// by TIP+SBOR+TABL+POZ and, by ROST:
//   both files have it:      every source row, by its key and ROST;
//   only the source:         only the base rows (ROST "А"), by the key;
//   only the target:         every source row, into the target's rows "А",
//                            "Б", … of the key as far as they follow without
//                            a gap (at most up to the byte 255);
//   neither:                 every source row, by the key.
// Where target rows share a key, the first in record order is written.
// Without "Перезаписывать ненулевые значения" a target field is written only
// when its text reads as a number below 1e-8 in size (a leading number, "."
// or ","; none reads as 0). The target is written through WriteDbfFile (a
// base file as one undo step, any other whole or not at all): a value a
// field cannot take stops the copy and leaves the file as it was.

#include <QString>
#include <QStringList>

class TForm1;

struct CopyFieldsTwoFilesRequest {
    QString source;
    QString target;
    QString sourceField;
    QStringList targetFields; // ticked, in list order
    bool overwrite = false;
};

class TCopyFieldsTwoFiles {
public:
    static const QString kCaption; // "Копирование значений полей из одного файла в другой"

    explicit TCopyFieldsTwoFiles(TForm1& form) : m_form(form) {}

    // False when nothing was written: no source field or target field, No,
    // a file that does not open or a failure (one box).
    bool Copy(const CopyFieldsTwoFilesRequest& request) const;
    // Whether a stored text reads as zero: its leading number, "." or ","
    // as the separator; no leading number is zero.
    static bool IsZero(const QByteArray& text);

private:
    TForm1& m_form;
};
