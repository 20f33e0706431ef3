#pragma once
// "Настройка таблицы с нормативами": which columns of the rates grid show, one
// check list a page (general, unit rates, enlarged norms and transport,
// materials, machines, labour). Edits a copy of the six lists; "Принять"
// copies the check marks back into the shown flags.

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QListWidget;
class QMenu;
class QTabWidget;

class TRaszenkiSettingsDialog1 : public QDialog {
    Q_OBJECT
public:
    struct stColumn {
        bool Show = true;
        QString Caption;
        int Width = 64;
        int Number = -1; // the column's row in the grid's column table
    };
    static constexpr int kPages = 6;
    using Columns = std::array<std::vector<stColumn>, kPages>;

    explicit TRaszenkiSettingsDialog1(QWidget* owner = nullptr);

    void SetColumns(int startPage, const Columns& columns);
    Columns GetColumns() const { return m_columns; }

    // Fills the lists and opens the start page (first activation only).
    void FormActivate();
    void SelectAll(bool on);
    void OkButton1Click();

    QTabWidget* PageControl1 = nullptr;
    std::array<QListWidget*, kPages> CheckLists{}; // Common, EdRaszenka, Ukrupnenka, Materials, Mashine, ZatratyTruda
    QMenu* PopupMenu1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Columns m_columns;
    int m_startPage = 0;
    bool m_activated = false;
};
