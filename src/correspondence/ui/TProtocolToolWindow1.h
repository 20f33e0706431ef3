#pragma once
// "Протокол соответствия ресурсов": the tool window over the list of a source
// base's resources without correspondence (SootResProtocolList), non-modal
// and on top of the main window. The upper half: the list (code, name, unit,
// С1, С2, mass from the source base), the list search "Мягкий поиск" (key
// CheckBox1 of [ProtocolToolWindow1]), the current row's source name with the
// search context in blue. The context (at most five words, shared with the
// word search through [FindWordsDialog2] Edit1-Edit5) is searched in the open
// base by the word search in its tool-window mode; its rows land in the lower
// grid, from which the user goes to a position or takes the source prices
// over (SootResTakeover). A listed resource may also be added to the open
// base as a request position (SootResRequest), or removed from the list.
//
// What the window needs of the others comes in as Services, so tests script
// it. Closing packs the list and closes the source base.

#include "correspondence/SootResProtocolList.h"
#include "correspondence/SootResTakeover.h"
#include "ground/CopyPasteState.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QKeyEvent;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QTableWidget;
class QTextEdit;
class QToolButton;
class SootResProtocolModel;
class TForm1;

class TProtocolToolWindow1 : public QDialog {
    Q_OBJECT
public:
    struct Services {
        // The word search over the open base, its rows copied into the grid and pane given.
        std::function<void(QTableWidget& grid, QTextEdit& pane)> findWords;
        // Goes to a printable code in the main window's book.
        std::function<void(const QString& kod)> gotoKod;
        // The position editor on the main window's current position.
        std::function<void()> editPosition;
        // Pastes a copied norm: askCode asks for the code (the source's
        // proposed); `inserted` is the key it went in under. False: refused.
        std::function<bool(const CopyPasteState::stCopyNorma& copy, bool askCode, PositionKey& inserted)> paste;
        // The pair of a takeover confirmed (TSootResursDialog1); false: cancelled.
        std::function<bool(PriceTransfer::Pair& pair)> confirmPair;
        // The word search's drawing of its result cells given to the grid, and
        // the name of its current row with the must words in blue; without
        // them the pane shows the plain name.
        std::function<void(QTableWidget& grid)> drawResultCells;
        std::function<void(QTextEdit& pane, const QTableWidget& grid)> showFoundText;
        QString userName;
    };

    TProtocolToolWindow1(TForm1& form, QWidget* owner = nullptr);
    ~TProtocolToolWindow1() override;

    void SetIniFile(const QString& iniFile) { m_iniFile = iniFile; }
    void SetServices(Services services);

    // Mode 0 ("3.1") has made the list already; both modes open it with the
    // source base. False, with nothing held open, when either cannot be opened.
    bool MakeProtokol(const SecondBase& source);
    // Left = main width − own width − 8, top = main top + the title bar.
    void PlaceBeside(const QWidget& main);
    bool HasProtocol() const { return m_list.IsOpen(); }
    SootResProtocolList& List() { return m_list; }

    // ---- the context ----
    QStringList Context() const { return m_context; }
    void AddSelectToContext();
    void AddSlovaToContext(int n);
    void ClearContext();
    // The context written to [FindWordsDialog2], the word search run, the
    // words read back.
    void FindContext();
    void FindInList();

    // ---- the result grid ----
    void GotoPosition();
    // "Заменить цены и добавить..." (add) / "... без добавления..." on the
    // result grid's current row; true when it ran to its end. A price cell
    // that is no number is refused (core/ui/NumberBox.h).
    bool ReplaceCenaFromGrid(bool add);
    // The takeover for the current list row into the target given.
    bool ReplaceCenaResurs(const SootResTakeover::Target& target, bool add);
    void ClearFoundGrid();

    // ---- the list ----
    int CurrentRow() const;
    void SetCurrentRow(int row);
    QList<int> SelectedRows() const;
    void CopyKodItem1Click();
    void DeleteKodItem1Click();
    void AddResursToZayavNBItem1Click();

    // The item states of the three popups as they open.
    void UpdatePopupMenu1();
    void UpdateRichEditPopupMenu1();
    void UpdateProtokolPopupMenu1();

    // The name view and the context panel.
    void ShowResursName();
    void ShowContext();

    QLabel* SootPanel1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLineEdit* FindEdit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QToolButton* AddSelectToContextButton1 = nullptr;
    QToolButton* ClearContextButton1 = nullptr;
    QToolButton* FindContextButton1 = nullptr;
    QLabel* ContextPanel1 = nullptr;
    QLabel* FindPanel1 = nullptr;
    QTableWidget* ProtocolStringGrid1 = nullptr;
    QTextEdit* ProtocolNameRichEdit1 = nullptr;

    QMenu* PopupMenu1 = nullptr;
    QMenu* RichEditPopupMenu1 = nullptr;
    QMenu* ProtokolPopupMenu1 = nullptr;
    QAction* Action(const QString& name) const;
    // Esc and the close box: the list packed and the source base closed.
    void reject() override;

signals:
    void visibilityChanged(bool visible);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void highlightContext();
    void closeProtocol();
    void setContextWords(const QStringList& words);
    void showFoundText();

    TForm1& m_form;
    QString m_iniFile;
    Services m_services;
    SootResProtocolList m_list;
    SootResProtocolModel* m_model = nullptr;
    QStringList m_context;
    bool m_activated = false;
};
