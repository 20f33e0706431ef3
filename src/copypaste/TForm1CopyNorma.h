#pragma once
// Copying a norm into the copy buffer: its position rows, name rows,
// resource part, price row, work composition, replacement history, rows of
// the extended resource book and of the enlarged-norm files, as field names
// and stored values. Nothing is written to the base.

#include "ground/CopyPasteState.h"

#include <QByteArray>
#include <QString>

class TCommonDLL;
class TForm1;

namespace dbf {
class Table;
}

class TForm1CopyNorma {
public:
    using Buffer = CopyPasteState::stCopyNorma;
    using Rows = Buffer::Rows;
    using Key = CopyPasteState::stTSTP_ID;

    explicit TForm1CopyNorma(TForm1& form) : m_form(form) {}

    // Ctrl+Insert, "&Копировать норматив": the current position of the
    // positions list into the main window's buffer; its source code (or its
    // display code without the kind letter) onto the clipboard.
    void CopyNorma1Click();
    // The position of the open base into a buffer; false when the base is
    // not open.
    bool CopyNorma(const Key& key, Buffer& buffer);

    // Empties every group and the unit; the code, folder, composition and
    // slot counts stay.
    static void ClearCopyNorma(Buffer& buffer);
    // The position's row of a price file; false when it has none.
    static bool CopyCenaRow(dbf::Table& price, const Key& key, Buffer& buffer);
    // The rows of the six files under Ukrup (a missing file adds nothing).
    bool CopyUkrupRows(const Key& key, Buffer& buffer);
    bool CopyUkrupFileRows(const QString& fileName, const Key& key, Rows& rows);

    // The files under Ukrup in their order, with their groups.
    static const char* const kUkrupFiles[6];
    static Rows& UkrupGroup(Buffer& buffer, int i);
    static const Rows& UkrupGroup(const Buffer& buffer, int i);
    // The path of a file under Ukrup of the open base.
    QString UkrupPath(const QString& fileName) const;

    // The resource part of `source` repacked to `slots` resources a row
    // (code slots of kodWidth characters); unchanged without resource rows or
    // without a key field.
    static Buffer FillCopyNorma(const TCommonDLL& dll, const Buffer& source, int slots, int kodWidth);
    // The resource part of `source` unpacked to one resource a row: a row for
    // every slot whose code does not begin with a blank.
    static Buffer SplitCopyNorma(const Buffer& source, int kodWidth);

private:
    TForm1& m_form;
};
