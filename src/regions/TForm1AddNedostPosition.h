#pragma once
// The command "Добавление недостающих позиций в ценовые файлы {по номенклатуре
// o_poz}...": every position of the open base without a row in its price file
// gets one (TAddRecordToZ), the rows added named in the protocol.
//
// 1. One command: the tables parked, one guard, one undo step; a failure puts
//    every row back and is shown in one box, and no protocol is left.
// 2. ChangeCount rises only when a row was added.

#include <QString>

#include <functional>

class TForm1;

class TForm1AddNedostPosition {
public:
    static inline const QString kCaption =
        QStringLiteral("Добавление недостающих позиций в ценовые файлы {по номенклатуре o_poz}");
    static inline const QString kBoxCaption = QStringLiteral("Добавление отсутствующих записей в таблицы цен");

    explicit TForm1AddNedostPosition(TForm1& form) : m_form(form) {}

    // After the question; `view` shows the protocol when one was written.
    // The number of rows added, -1 when declined or failed.
    int AddNedostPositionItem1Click(const std::function<void(const QString&)>& view);

private:
    TForm1& m_form;
};
