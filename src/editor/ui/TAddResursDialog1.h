#pragma once
// "Создание нового норматива" / "Редактирование норматива": one position
// created or edited with its code, unit, determinant, status, edition,
// ordinal numbers, alternative and source codes, name and costs for the
// region shown. The opener sets EditMode and the record, shows it, and on OK
// reads the key the save wrote (SavedTip, Sbor, Tabl, Poz); after any close
// NavigateResult says whether to stop (0), open the next (1) or previous
// (-1) position, or whether the region changed (2).

#include "contents/commands/OglavlDialogPort.h"
#include "editor/PositionEditorModel.h"
#include "editor/TAddResursSave.h"
#include "editor/ui/PositionEditorAids.h"
#include "editor/ui/TAddResursKindPages.h"
#include "editor/ui/TAddResursRatePages.h"
#include "editor/ui/TDictonaryDialog1.h"
#include "ground/CopyPasteState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class MainWindowState;
class TForm1;

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QToolButton;
class TForm1View;
class NormAttributes;
class TAddResursMashinePage;
class TAddResursMaterialPage;
class PositionEditorBinder;

class TAddResursDialog1 : public QDialog {
    Q_OBJECT
public:
    TAddResursDialog1(TForm1& form, TForm1View& view, const EditorPorts& ports, const PositionEditorAids& aids,
                      QWidget* owner = nullptr);
    ~TAddResursDialog1() override;
    const PositionEditorAids& Aids() const { return m_aids; }
    const EditorPorts& Ports() const { return m_ports; }

    void SetNormativ(const PositionRecords::stNormativ& normativ, long double tolerance);
    int GetNavigateResult() const { return NavigateResult; }
    bool GetOglavlenieChanged() const { return OglavlenieChanged; }
    bool GetNameChanged() const { return NameChanged; }

    // Loads the controls for this opening (run when the dialog is shown).
    void FormActivate();
    void OkButton1Click();
    // The checks, the question when creating and the save; true when saved.
    bool AcceptAndSave();
    // One tab per region of the base, the current region's selected.
    void FillRayonTabs();
    // Another region chosen: saved first unless ctrl; a save that wrote
    // nothing keeps the old tab and the edits. Closes with NavigateResult 2.
    void RayonTabControl1Change(int index, bool ctrl);
    RegionState::sRayon GetRayon() const { return Rayon; }
    int GetRayonIndex() const { return RayonIndex; }
    void CancelButton1Click();
    // Esc and Ctrl/Alt+PgUp/PgDn: leaves with `navigate`; when something was
    // typed since the opening, asks first "Сохранить изменения позиции?": Да
    // saves as "Принять" does (and stays when the save is refused), Нет
    // leaves without saving, Отмена stays.
    void LeaveAsking(int navigate);
    // Whether a control shows other than it showed at the end of the opening.
    bool Changed() const;
    // The name shown: the prefix, a blank and the end of the name.
    void UpdateName();
    // What the model holds, for the save.
    TAddResursSave::Values ControlValues();

    // The values, states and rules of every page; each page's binder shows it.
    PositionEditorModel Model;
    std::vector<PositionEditorBinder*> Binders;

    // Set by the opener.
    bool EditMode = false;
    bool MandatoryMode = false; // "Режим наличия обязательных атрибутов"
    long double RashozhdenieTolerance = 0;
    PositionRecords::stNormativ Normativ;

    QString SelectedDed;
    // Creating a machine: the operators by rank F8 gave, saved with it.
    std::optional<QStringList> MachinistRanks;
    bool OglavlenieChanged = false;
    bool NameChanged = false;
    int NavigateResult = 0;
    int RayonIndex = 0;
    RegionState::sRayon Rayon;
    int SostavRabotScope = 1;
    QString NamePrefix;
    QByteArray NamePrefixKod = QByteArray(3, char(0xFE));
    QString EmkostiSbornik;
    bool OkPressed = false;
    int OprIndex = 0;
    // The key the last save wrote.
    QByteArray SavedTip, Sbor, Tabl, Poz;

    // Set by the commands that open the editor on a position: the positions
    // selected in the book, the consumptions of the lines н11 and н17, and
    // for a new position the contents node it goes under.
    QList<CopyPasteState::stTSTP_ID> SelectedPositions;
    long double ResursPrc1 = 0, ResursPrc2 = 0;
    QString OpenerDed;

    QTabBar* RayonTabControl1 = nullptr;
    QLabel* RayonNamePanel1 = nullptr;
    QLineEdit* Kod_Edit1 = nullptr;
    QComboBox* EdIzmComboBox1 = nullptr;
    QToolButton* EdIzmSpeedButton1 = nullptr;
    QLineEdit* Version_Edit1 = nullptr;
    QLineEdit* FguVersion_Edit1 = nullptr;
    QComboBox* StatusComboBox1 = nullptr;
    QComboBox* OpredComboBox1 = nullptr;
    QLineEdit* NumberPosEdit1 = nullptr;
    QLineEdit* NumberExtentionPosEdit1 = nullptr;
    QLineEdit* AlterKodEdit1 = nullptr;
    QLineEdit* SourceKodEdit1 = nullptr;
    QLineEdit* PoryadokEdit1 = nullptr;
    QLineEdit* RepKodEdit1 = nullptr;
    QLineEdit* KodOKPEdit1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QPushButton* BeginNameButton1 = nullptr;
    QPushButton* ClearButton1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* OglavlMemo1 = nullptr;
    QPushButton* SelectOglavlenieButton1 = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QLineEdit* C_Edit[6] = {};
    QLineEdit* Trud_Edit1 = nullptr;
    QLineEdit* MassaNettoEdit1 = nullptr;
    QLineEdit* MassaBruttoEdit1 = nullptr;
    QLineEdit* X_Edit1 = nullptr;
    QLineEdit* Y_Edit1 = nullptr;
    QPlainTextEdit* SostavRabotMemo1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QPushButton* CalcButton1 = nullptr;
    QLabel* UserNamePanel1 = nullptr;
    QLabel* DateTimePanel1 = nullptr;

    // Kind pages, name, code, contents node, edition, lists and side commands.
    TAddResursKindPages Pages;
    // The contents chooser and the units book; the editor's own when unset.
    OglavlDialogPort* OglavlDialogs = nullptr;

    // The page, cost lines and labour line of a type letter.
    void SetupKindPage(const QString& typeLetter);
    // The captions of the extra values and which mass and code boxes show.
    void ShowMassCaptions();
    void Kod_Edit1Change();
    // Alt+1: the prefix chosen in the name dictionary.
    void BeginNameButton1Click();
    // Ctrl+~ or "Сброс префикса": no prefix.
    void ClearButton1Click();
    // The stored end and prefix of the edited position.
    void LoadName();
    void OglavlenieTabSheet1Show();
    // F10: the contents node of the position.
    void SelectOglavlenieButton1Click();
    // The edition chosen in the editions dialog.
    void VersionLabel1DblClick();
    void FillOpredComboBox();
    // The unit names of the units table, with their KEI.
    void FillEdIzmComboBox(QComboBox* box);
    // KEI of a unit name (case ignored); " " when none.
    QByteArray GetKeiByName(const QString& name);
    // F7: the units book.
    void EdIzmSpeedButton1Click();
    // F9: the capacity ranges of the code (or of the opener's node).
    void EmkostiSpeedButton1Click();
    void Version_Edit1Change();
    void MakeSrcAlterKodItem1Click();
    void MakeAlterKodItem1Click();
    // The editor panel's menu: "Написать письмо" to the EMAIL of the row.
    void PopupMenu1Popup();
    void SendEMailItem1Click();
    // The calculator, which hands nothing back.
    void CalcButton1Click();
    // The work composition (TAddResursSostav.cpp): the tab shown for у, the
    // panel of SostavRabotMemo1 and its caption.
    QWidget* SostavRabotTabSheet1 = nullptr;
    QWidget* Panel3 = nullptr;
    QLabel* SostavRabotInfoPanel1 = nullptr;
    // Loads the position's composition (its scope into SostavRabotScope).
    void LoadSostavRabot();
    // Whether the save writes the composition: changed on the "ЕР" or "Укр." page.
    bool SostavRabotToSave() const;
    // "Состав работ": the scope to save with (1, 2), 0 cancelled.
    int AskSostavRabotScope(int scope);
    // F6: the memo focused, its tab brought up when it sits on one.
    void FocusSostavRabot();

    // ---- the unit-rate, enlarged-norm and labour pages, overhead and profit,
    // the expected C1 and the price block (TAddResursRatePages.cpp) ----
    TAddResursRatePages Costs;
    void LoadEdRaszenkaPage(const QString& kind);
    void LoadUkrupnenkaPage(const QString& kind);
    void LoadZatratyTrudaPage();
    // A change of C2 .. C6: C1 of the unit-rate group, the colour of C6.
    void C2_Edit1Change();
    // The expected C6: in a base of type "G" from C2, C5 and the н17, н11 lines.
    long double CalcC6();
    void NR_PRC_Edit1Change();
    void SP_PRC_Edit1Change();
    void NR_Edit1Change();
    void SP_Edit1Change();
    void UkrNR_PRC_Edit1Change();
    void UkrSP_PRC_Edit1Change();
    void UkrProcentNRButton1Click();
    void UkrProcentSPButton1Click();
    // The C1 the other boxes imply; none when the kind has no rule.
    std::optional<long double> CalcC1();
    void C1_Edit1Change();
    // "С1": the expected C1 put in after a question.
    void C1_Button1Click();
    void TarifKoeffEdit1Change();
    // An enlarged norm priced by the hook CalcNormaCost: the computed boxes
    // of "Укр." filled, the overhead and profit checked; false when the code
    // does not split or no engine priced it.
    bool CalcUkrupnenka(long double& c1);
    // "Прочие затраты": the limited other expenses of the typed code's norm.
    void LimitZatratButton1Click();
    // F8: the operators of the typed machine and their wage into the labour
    // box and C2 (TAddResursCostPages.cpp).
    void Trud4SpeedButton1Click();
    // "..." beside the code: the work-kind reference from the typed code.
    void KodSROButton1Click();
    // "Показатели  и  ТХ" and " Прочие ресурсы": shown only.
    void TechPokazatelButton1Click();
    void ProchieResursButton1Click();
    void CopyPopupMenu1Popup();
    void CopyCenaItem1Click();
    void PasteCenaItem1Click();
    // The cost pages of machines and materials (TAddResursCostPages.cpp):
    // loaded by the type letter of the code at every opening; their values
    // go to the save.
    TAddResursMashinePage* MashinePage = nullptr;
    TAddResursMaterialPage* MaterialPage = nullptr;
    void BuildCostPages();
    void LoadCostPages();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildAids();
    void activateAids();
    OglavlDialogPort& oglavlDialogs();
    TDictonaryDialog1& dictonary();
    std::unique_ptr<OglavlDialogPort> m_ownOglavl;
    std::unique_ptr<TDictonaryDialog1> m_ownDictonary;
    QString m_email;
    bool m_loading = false;

    void BuildRatePages();
    void LoadRatePages();
    void RecalcRatePages();
    void prepareModel();
    void refreshContext();
    // A "%" toggle clicked or set: its state into the model, then its rule.
    void toggleRule(const PositionEditorModel::Pair& pair, const QWidget* button);
    // The side tables' dialogs and the typed code's norm; null (nothing to
    // show) without them or when the code does not split.
    NormAttributes* normAttributes(PositionKey& key) const;
    bool m_loadingCosts = false;
    void BuildSostavRabot();
    void placeSostavPanel(bool onTab);
    void focusIfUsable(QWidget* w);
    void rememberFocus(QWidget* now);
    void loadStatus();
    void paintStatus(int index);

    // What every control shows, in a fixed order.
    QStringList ControlState() const;

    TForm1& m_form;
    MainWindowState& m_state;
    TForm1View& m_view;
    EditorPorts m_ports;
    PositionEditorAids m_aids;
    QString m_storedStatus;
    QStringList m_openedState; // ControlState() at the end of the opening
};
