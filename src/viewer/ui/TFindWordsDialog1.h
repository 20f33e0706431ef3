#pragma once
// "Поиск": the keyword search over the open base. Up to five words that must
// and five that must not occur, whole words, case, a collection or a group of
// collections, a price range, a unit, names or work compositions; the
// results page with the words in blue. Made once and kept for the run, so its
// dictionary, conditions and last rows survive between openings.
//
// The opener sets the parameters and its result target (a grid and its
// pane: the main window's protocol grid in mode 0, the correspondence tool
// window's in mode 1), runs FormActivate (false: the dictionary question was
// cancelled and the dialog is not shown) and the dialog, then reads
// ChosenKod and calls FormClose.

#include "viewer/TFindWordsSearch.h"

#include <QDialog>
#include <QString>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QWidget;
class TForm1;

namespace dbf {
class Table;
}

class TFindWordsDialog1 : public QDialog {
    Q_OBJECT
public:
    struct Params {
        QString kodSbornika; // the opener's current collection
        QString iniFile;
        QString section;  // "FindWordsDialog" or "FindWordsDialog2"
        bool alt = false; // show the last results again
        int mode = 0;     // 1: for the correspondence tool window
        dbf::Table* units = nullptr;
    };
    // Where a name search's rows are copied besides the dialog's own grid.
    struct ResultTarget {
        QTableWidget* grid = nullptr;
        QTextEdit* pane = nullptr;
    };

    TFindWordsDialog1(TForm1& form, QWidget* owner = nullptr);

    void SetParams(const Params& params, ResultTarget target);
    // The dialog over a further base (null: over the open base): no choice
    // of what to search, and the dialog closes after each search with its
    // rows in the target.
    void SetSource(std::unique_ptr<TFindWordsSearch::Source> base);
    bool FormActivate();
    void FormClose() {}
    // The code of the row gone to; empty when none.
    QString ChosenKod() const { return m_chosen; }
    TFindWordsSearch& Search() { return m_search; }

    // ---- commands ----
    void FindButton1Click();
    void GotoButton1Click();
    // On the results page back to the conditions; there, closes.
    void CancelButton1Click();
    void ClearButton1Click();
    void SaveButton1Click() { SaveResults(*StringGrid1, this); }
    // "Скопировать код" (Ctrl+C): enabled for a row with a code; the trimmed code to the clipboard.
    void PopupMenu1Popup();
    void CopyItem1Click();
    void ResetView();
    void reject() override { CancelButton1Click(); }

    // ---- services of the protocol grids ----
    void ShowFoundText(QTextEdit& pane, const QTableWidget& grid) const;
    void ShowSostavText(QTextEdit& pane, const QTableWidget& grid) const;
    // Gives a grid the drawing of result cells.
    void DrawResultCells(QTableWidget& grid) const;
    // The rows were found in a base other than the one open now.
    bool SearchedOtherBase() const;
    bool OverFurtherBase() const { return m_source != nullptr; }
    void SaveResults(const QTableWidget& grid, QWidget* owner);
    bool HasResults() const { return m_results; }

    // ---- the form ----
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    std::array<QLineEdit*, 10> Edit{}; // Edit1 .. Edit10
    QCheckBox* AllWordCheckBox1 = nullptr;
    QCheckBox* AllWordCheckBox2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QCheckBox* CenaCheckBox1 = nullptr;
    QLabel* Cena_Label1 = nullptr;
    QLabel* Cena_Label2 = nullptr;
    QLineEdit* Cena_Edit1 = nullptr;
    QLineEdit* Cena_Edit2 = nullptr;
    QComboBox* EdIzmComboBox1 = nullptr;
    QWidget* LoadPanel1 = nullptr;
    QLabel* ProgressPanel1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QCheckBox* WordWrapCheckBox1 = nullptr;
    QCheckBox* RegisterCheckBox1 = nullptr;
    QRadioButton* NameNormaRadioButton1 = nullptr;
    QRadioButton* SostavRabotRadioButton1 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* FindButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QPushButton* ClearButton1 = nullptr;
    QPushButton* GotoButton1 = nullptr;
    QPushButton* SaveButton1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QTextEdit* NameRichEdit1 = nullptr;
    QTextEdit* SostavRabotRichEdit1 = nullptr;
    QTextEdit* RichEdit1 = nullptr; // the single pane over a further base
    QMenu* PopupMenu1 = nullptr;
    QAction* CopyItem1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The name column takes what the other columns leave of the results frame.
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void LoadSettings();
    void SaveSettings(bool prices);
    void FillSbornikLists();
    void FillEdIzmList();
    void RadioButton1Click();
    void CenaCheckBox1Click();
    void ApplyMode();
    void PrepareResultsPage();
    void StringGrid1Click();
    void FillGrid(const std::vector<TFindWordsSearch::Row>& rows);
    void CopyToTarget();
    TFindWordsSearch::Conditions Conditions() const;
    WordRules::Words TypedWords() const;
    // The must words in blue at every occurrence (whole ones with whole words on).
    void Highlight(QTextEdit& pane) const;
    QString Caption() const { return windowTitle(); }
    QString currentFolder() const;

    TForm1& m_form;
    Params m_params;
    ResultTarget m_target;
    TFindWordsSearch m_search;
    std::unique_ptr<TFindWordsSearch::Source> m_source;
    QGroupBox* m_where = nullptr;
    QString m_chosen;
    QString m_searchedFolder;
    bool m_results = false;
    bool m_sostav = false;
};
