#pragma once
// "Загрузка сборников": the collections of an exchange folder that fit the
// open base (closed meanwhile), the mode (replace, append, update), the
// correspondence file and the contents options; one collection (the
// selected row, a double click) or every ticked one loaded through
// SbornikLoad. The scan runs on this thread with events between files; the
// busy and rescan flags guard every handler. The run's progress shows in the
// status bar and the bar (TransferOwner); Escape closes the window, during
// a load once the load has returned.

#include "copypaste/CollectionTransfers.h"
#include "import/SbornikFolder.h"
#include "import/SbornikLoad.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;
class QTreeView;
class QTreeWidget;

namespace ImpEx {

class TFormSelectSbornikA : public QDialog, public TransferOwner {
    Q_OBJECT
public:
    // run: initialised (Init); its exchange folder is the start folder.
    TFormSelectSbornikA(QWidget* owner, CcImport& run, const CcRegenerate::Folders& folders);
    ~TFormSelectSbornikA() override;

    // The folder shown, without a trailing '/'.
    QString ShownFolder() const { return m_shown; }
    void SetShownFolder(const QString& folder);
    const CMIniSborniki& Descriptions() const { return m_descriptions; }
    // Collections loaded by the presses of this dialog.
    int LoadedCount() const { return m_loadedCount; }

    // The handlers, by the events that call them.
    void FormActivate();
    void btnSbornikClick();
    void btnBazaClick();
    void btnCancelClick();
    void ListView1DblClick();
    void ToggleAll();
    void DriveComboBox1Change();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void OnNoOglavClick();

    // TransferOwner: the run's steps in panel 1 and the bar; no cancel.
    void StartProgress(const QString& caption, int max) override;
    void StepProgress(int position) override;
    bool ProgressVisible() const override;
    void SetProgressVisible(bool visible) override;

    QTreeWidget* ListView1 = nullptr;
    QPushButton* btnSbornik = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnBaza = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel[3] = {};
    QRadioButton* rbReplace = nullptr;
    QRadioButton* rbAppend = nullptr;
    QRadioButton* rbIUnite = nullptr;
    QTreeView* DirectoryListBox1 = nullptr;
    QComboBox* DriveComboBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QCheckBox* chbNoImportFieldsOglav = nullptr;
    QCheckBox* chxTableSortByCode = nullptr;
    QCheckBox* chbxDiffNbType = nullptr;
    QComboBox* cmbxSootFileName = nullptr;
    QLabel* lbSootFileName = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void Scan();
    void FillList();
    void EnableControls(bool on);
    void DirectoryListBox1Change();
    LoadChoice Choice() const;
    void ResetProgress();
    void SetStatus(const QString& panel0, const QString& panel1);

    CcImport& m_run;
    CcRegenerate::Folders m_folders;
    CMIniSborniki m_descriptions;
    QFileSystemModel* m_dirs = nullptr;
    QString m_shown;
    bool m_busy = false;
    bool m_created = false;
    bool m_scanning = false;
    bool m_rescanWanted = false;
    bool m_allTicked = false;
    bool m_activated = false;
    bool m_closeWanted = false;
    int m_loadedCount = 0;
};

} // namespace ImpEx
