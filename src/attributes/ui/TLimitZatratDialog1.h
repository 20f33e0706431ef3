#pragma once
// TLimitZatratDialog1, "Прочие затраты, учитываемые нормативом НЦС": the
// limited other expenses of one enlarged norm, its rows of UKRUP\Limit.dbf
// in a grid over the table (grid::TableModel). Every change is written at
// once, each command in its own write guard and undo step named by its menu
// or button text; "Принять" and "Закрыть" keep what was written.
//
// The first showing opens the table (created from its template); when it
// cannot be, the dialog closes itself as soon as it shows (Cancel). Typed
// values (columns 3 and 7, "Ввод значения") are empty or numbers. The bulk
// commands over more than the current position ask first.

#include "attributes/TLimitZatrat.h"
#include "core/TypedNumber.h"

#include <QDialog>
#include <QList>

#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class MainWindowState;
class TForm1;

namespace grid {
class TableModel;
}

class TLimitZatratDialog1 : public QDialog {
    Q_OBJECT
public:
    using stLimitZatrat = TLimitZatrat::stLimitZatrat;
    using stAttr = TLimitZatrat::stAttr;

    TLimitZatratDialog1(TForm1& form, QWidget* owner = nullptr);
    ~TLimitZatratDialog1() override;

    void SetParams(const PositionKey& key, bool readOnly);
    void SetSelectedPositions(const QList<PositionKey>& selected) { m_selected = selected; }
    void SetTstpIdList(const QList<PositionKey>& selected) { SetSelectedPositions(selected); }

    // The handlers a person reaches through the window.
    void FormActivate();
    void VklVyklButton1Click();
    void LimitTable1AfterScroll();
    void UpdateSwitchButton();
    void PopupMenu1Popup();
    void HelpButton1Click();
    // The text of ReadOnlyLabel1.
    static const QString kReadOnlyText;
    // A typed cell of column 3, 7, 9 or 10: false (nothing stored) when refused;
    // the values of 3 and 7 are numbers (core/ui/NumberBox.h).
    bool ColumnUpdateData(int column, int row, const QString& text);

    // The grid's colour of a row of a group ("" no group: none).
    static QColor GetGroupColor(const QString& gruppa, const QString& daNet);

    QTableView* DBGrid1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QPlainTextEdit* NameMemo1 = nullptr;
    QPlainTextEdit* ObosnovMemo1 = nullptr;
    QPlainTextEdit* CommentMemo1 = nullptr;
    QLineEdit* FormulaEdit1 = nullptr;
    QLineEdit* FormulaTekEdit1 = nullptr;
    QToolButton* VklVyklButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    // Shown when a value is typed while the table is read-only (BaseTL=0).
    QLabel* ReadOnlyLabel1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* VklItem1 = nullptr;
    // Replacement and new value, by scope 0 current position, 1 collection,
    // 2 selected positions, 3 all positions.
    QAction* ChangeStringItem[4] = {};
    QAction* InputNewTekValueItem[4] = {};

    grid::TableModel& Model() const { return *m_model; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rule of a typed base (column 3) or current value (7, the input box).
    static TypedNumber limitValue(bool base);
    class GridModel;
    quint32 currentRecNo() const;
    bool currentRow(stLimitZatrat& row) const;
    bool hasGroups() const;
    void reload();
    void storeMemo(QPlainTextEdit* memo);
    bool askScope(QAction* item, int scope);
    void ReplaceFromCatalogue(int scope);
    void InputCurrentValue(int scope);
    bool run(const QString& caption, const std::function<bool()>& command);

    TForm1& m_form;
    MainWindowState& m_state;
    TLimitZatrat m_limits;
    PositionKey m_key;
    QList<PositionKey> m_selected;
    bool m_readOnly = true;
    bool m_activated = false;
    quint32 m_memoRec = 0; // the record the memos show
    std::unique_ptr<GridModel> m_gridModel;
    grid::TableModel* m_model = nullptr;
};
