#pragma once
// The edition of the current position chosen in the editions dialog (the
// "Версия" column of the position lists), and the resource statistic window
// opened from their usage-count columns.

#include <QString>

class OpenBaseDialogPort;
class TForm1;

class TForm1RedaktInfo {
public:
    explicit TForm1RedaktInfo(TForm1& form) : m_form(form) {}

    // The editions dialog on the edition of the current row of O_POZ_Table;
    // on OK the chosen edition goes to every row of the position. Nothing on
    // a base without RED.
    void EditRedaktInfo(OpenBaseDialogPort& dialogs);
    // The collection type of a count column: 0 "Стр.", 1 "Рем.", 2 "Монт.", 3 any other.
    static int StatisticKind(const QString& columnTitle);
    // The statistic window for the current row's resource and the column's type.
    void ShowResursStatisticByColumn(const QString& columnTitle);

private:
    TForm1& m_form;
};
