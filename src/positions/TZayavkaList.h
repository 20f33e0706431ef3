#pragma once
// What the list window of request ("З") or basket ("К") positions does,
// without widgets: its rows (code, name, unit), the row counter, the find in
// a column, the popup state, the move of the main window to a listed
// position and the cancel of a position's status. The window
// (ui/TZayavkaDialog1) shows it; the view commands of the status lists fill it.
//
// Grid rows count from 1 (row 0 is the heading); a list without rows shows
// one row of empty cells.

#include <QString>

#include <vector>

class Navigator;
class TForm1;

class TZayavkaList {
public:
    struct Row {
        QString Kod;
        QString Naim;
        QString EdIzm;
        bool operator==(const Row&) const = default;
    };

    static const QString kSettingsSection; // "ZayavkaDialog1"
    static const QString kSoftFindKey;     // "CheckBox1"

    // The window's caption and the cancel item's caption for a status letter.
    static QString Caption(const QString& letter);
    static QString CancelCaption(const QString& letter);

    // The base folder (stored form), the base type code, the settings file
    // and the status letter of the list.
    void SetParams(const QString& baseFolder, const QString& baseType, const QString& iniFile, const QString& letter);
    const QString& Letter() const { return m_letter; }
    const QString& IniFile() const { return m_iniFile; }

    void SetRows(std::vector<Row> rows) { m_rows = std::move(rows); }
    const std::vector<Row>& Rows() const { return m_rows; }
    // The grid's data rows: at least 1.
    int RowCount() const { return m_rows.empty() ? 1 : int(m_rows.size()); }
    // The texts of a grid row (from 1); empty past the list.
    QString Cell(int column, int row) const;

    // " r:n": the row and the number of data rows.
    QString CounterText(int row) const;
    // Both popup items: only on a row whose code is not blank.
    bool PopupEnabled(int row) const { return !Cell(0, row).trimmed().isEmpty(); }
    // The first row after `currentRow` whose cell of `column` matches the text
    // (lower case): containing it with soft on, equal to it otherwise; an
    // empty text matches empty cells only. -1 when none.
    int Find(const QString& text, int column, int currentRow, bool soft) const;

    // The first activation of the window: true once per run.
    bool FirstActivation();
    // "Мягкий поиск" in the settings file (default off).
    bool ReadSoftFind() const;
    void WriteSoftFind(bool on) const;

    // Moves the main window to the position of a row through `navigator`
    // (the current collection's type letter cleared first); false for a
    // blank code.
    bool GotoPosition(TForm1& form, int row, Navigator& navigator) const;
    // Cancels the status of a row's position after the question: STATUS
    // blanked on every row of the position in one statement under the write
    // guard, the positions table refreshed, the row taken out of the list.
    // False when refused, not split, or the statement failed (the row stays).
    bool CancelStatus(TForm1& form, int row);

private:
    std::vector<Row> m_rows;
    QString m_baseFolder;
    QString m_baseType;
    QString m_iniFile;
    QString m_letter = QStringLiteral("З");
    bool m_activated = false;
};
