#pragma once
// TPrmOutFrm: the parameter dialog of report forms ("Параметры формы").
// It edits the form's live set in place through controls that carry their
// parameter's key in their objectName (the text after the first "_") and a
// positive dynamic property "tag".
//
// 1. Binding (on the first activation, after "фабричные" and after a load)
//    walks the dialog's widgets in pre-order under the updating guard: a
//    control whose key the set does not hold is hidden and gets tag 0; then a
//    container without a bound control below it is hidden, and a tab sheet
//    so emptied loses its tab. While updating, no control writes into the set;
//    the dependency rules still run (check boxes are set twice, radio buttons
//    and check boxes act on toggled).
// 2. A numeric edit or width cell is stored only after its text passed
//    CFormula; the value of the formula is stored and shown.
// 3. "Выпустить" with "Использовать по умолчанию" saves the whole set into
//    the file for new documents when it exists; a failed save shows the
//    form's parameter-error box and the dialog stays open.
// TFrmFont edits one font of the font list; TPrmOutFrmSave and
// TPrmOutFrmLoad are the save and load dialogs (their buttons are hidden).

#include "reportengine/FormParamsEditing.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QListWidget;
class QComboBox;

class TFrmFont : public QDialog {
    Q_OBJECT

public:
    explicit TFrmFont(QWidget* parent = nullptr);
    QLineEdit* LE_Size = nullptr;
    QCheckBox* CB_Bold = nullptr;
    QCheckBox* CB_Italic = nullptr;
    QCheckBox* CB_Upper = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnCancel = nullptr;
};

class TPrmOutFrmSave : public QDialog {
    Q_OBJECT

public:
    explicit TPrmOutFrmSave(QWidget* parent = nullptr);
    SaveChoice Choice() const;
    QRadioButton *RB_Sheet, *RB_All, *RB_Current, *RB_AllForms;
    QCheckBox *CB_CurrentEstimate, *CB_DefaultForNew;
    QPushButton *BitBtnSave, *BitBtnCancel;
};

class TPrmOutFrmLoad : public QDialog {
    Q_OBJECT

public:
    explicit TPrmOutFrmLoad(QWidget* parent = nullptr);
    LoadSource Source() const;
    bool AllParams() const;
    QRadioButton *RB_Sheet, *RB_All;
    QRadioButton* RB_Source[6];
    QPushButton *BitBtnLoad, *BitBtnCancel;
};

class TPrmOutFrm : public QDialog {
    Q_OBJECT

public:
    explicit TPrmOutFrm(QWidget* parent = nullptr);

    void SetParams(CtFrmParameters& live, const CtFrmParameters& defaults);
    void SetFiles(const Str::CStr& globalFile, const Str::CStr& currentFile);
    void SetTitle(const Str::CStr& title);

    // The caption with the title; binds the controls the first time.
    void FormActivate();
    void BindControls();

    // The widget of a name, null when there is none.
    QWidget* control(const QString& name) const;
    template <typename W> W* control(const QString& name) const { return qobject_cast<W*>(control(name)); }

    QTabWidget* PageControl_Params = nullptr;
    QCheckBox* CheckBox_Default = nullptr;
    QPushButton* BitBtn_Ok = nullptr;
    QPushButton* BitBtn_Cancel = nullptr;
    QPushButton* BitBtn_Help = nullptr;
    QPushButton* BitBtn_SetDefault = nullptr;
    QPushButton* BitBtn_SaveAll = nullptr;
    QPushButton* BitBtn_LoadAll = nullptr;

    void BitBtn_OkClick();
    void Button_SetDefaultClick();
    void BitBtn_SaveAllClick();
    void BitBtn_LoadAllClick();
    // The font editor over a row of the font list.
    void EditFontRow(int row);
    // The number check of a numeric edit or a width list's current cell.
    bool EditDoneNumericValue(QWidget* control);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void wire();
    void bindOne(QWidget* w, const Str::CStr& key);
    void bindColumnList(QListWidget* list);
    void bindWidthList(QTableWidget* table);
    void bindFontList(QTableWidget* table);
    void hideEmptyContainers();
    void StoreControl(QWidget* w);
    void storeWidthList(QTableWidget* table);
    void setPageView();
    void onToggled(QWidget* w, bool on);
    void onComboChanged(QComboBox* combo);
    void applyMergeRule1(const QString& fmt);
    void applyMergeRule2(const QString& fmt);
    void applyMergeRule3(const QString& fmt);
    void enable(const QStringList& names, bool on);
    bool checked(const QString& name) const;

    CtFrmParameters* m_live = nullptr;
    const CtFrmParameters* m_defaults = nullptr;
    CtFrmParameters m_snapshot;
    Str::CStr m_globalFile, m_currentFile, m_title;
    QString m_designedCaption;
    bool m_updating = false;
    bool m_bound = false;
    bool m_twinBusy = false;
    QMap<QTableWidget*, QMap<int, Str::CStr>> m_rowKeys;
};

// The dialog behind formParamsEditor() in the application.
class TPrmOutFrmEditor final : public FormParamsEditor {
public:
    bool EditParams(CtFrmParameters& live, const CtFrmParameters& defaults, const Str::CStr& globalFile,
                    const Str::CStr& currentFile, const Str::CStr& title) override;
};
void installFormParamsDialog();
