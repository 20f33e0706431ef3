#pragma once
// "Сравнение значений полей" without its window: two .dbf files with the
// position key compared record by record, in every field both have or in
// one chosen pair, into the numbered protocol Kalmora/protocol.txt (1251,
// CR LF): the heading "Протокол сравнения значений полей файлов: A и B.",
// an empty line, "0: У первого и второго файлов разное количество записей:
// %d и %d" when the counts differ, then "%d: Код %s имеет отличие в поле %s"
// for each difference. Rows are matched by TIP+SBOR+TABL+POZ, with ROST where
// both files have it, so the rows "Б", "В" … of a position meet their
// partners; the first file is read in key order. Texts are compared as the
// table layer reads them, byte for byte. A cancel keeps the protocol written
// so far.

#include <QString>

class TForm1;

namespace ui {
class Feedback;
}

struct CompareFieldsRequest {
    QString first;
    QString second;
    bool allFields = true;
    QString firstField;  // selected-fields mode
    QString secondField; // named in the lines
};

struct CompareFieldsResult {
    enum class End { Done, Cancelled, Failed } end = End::Failed;
    int differences = 0;
    int comparedFields = 0; // all-fields mode: the common fields beside the key
    bool countsDiffer = false;
    // Whether the protocol is to be shown: a difference or different counts.
    bool ShowProtocol() const { return end == End::Done && (differences > 0 || countsDiffer); }
};

class TCompareFields {
public:
    static const QString kCaption; // "Сравнение значений полей"

    explicit TCompareFields(TForm1& form) : m_form(form) {}

    // Missing key fields give the box "В файле … нет комбинации полей TIP,
    // SBOR, TABL, POZ!"; a protocol that cannot be created one box naming it.
    CompareFieldsResult Compare(const CompareFieldsRequest& request, ui::Feedback& progress) const;
    // The message after a run with nothing to show.
    static QString DoneMessage(const CompareFieldsRequest& request, const CompareFieldsResult& result);

    static bool HasPositionKey(const QString& path);

private:
    TForm1& m_form;
};
