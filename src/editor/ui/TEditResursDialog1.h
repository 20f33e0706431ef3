#pragma once
// "Редактирование ресурса": the code, consumption, coefficient and unit of
// one resource line of a norm, and where the line goes (the current norm,
// the current collection or a range of norms). Created once at start-up;
// the caller sets the caption, the OK caption ("Добавить" asks the close
// check to look the code up in the base) and SetMode, shows it and reads the
// controls and the parsed key.
//
// It also names a bad code of the whole program's parser under its caption
// (ParseKod answers the key, or nothing).

#include "core/ClGetKod.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TForm1;
struct EditResursValues;

class TEditResursDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TEditResursDialog1(TForm1& form, QWidget* owner = nullptr);

    // The focus at activation (consumption when focusRash) and the unit to select.
    void SetMode(bool focusRash, const QString& edIzm);
    // Mode 1: the three targets and the range shown, "Добавить в текущую
    // расценку" chosen; 0: the plain line edit, targets and range hidden. The
    // coefficient text, the unit to select and whether each may be edited.
    void SetMode(int mode, const QString& kpriv, bool kprivEnabled, const QString& edIzm, bool edIzmEnabled);
    // 1 current norm, 2 current collection, 3 range; the range texts trimmed.
    void GetAddTarget(int& target, QString& ot, QString& do_) const;
    // The trimmed coefficient; the selected unit name (empty when none).
    QString GetKPriv() const;
    QString GetEdIzm() const;
    // Runs the dialog on the values (the hook EditResursDialog); true on OK
    // with the values read back.
    bool Run(EditResursValues& values);

    // The stored key of a typed code (kod::ParseResursKod); kind: the first
    // character of the type code of the code's base. A bad code is named in a
    // warning under this dialog's caption when showMessages.
    std::optional<ClGetKod::Parts> ParseKod(const QString& code, char kind, bool showMessages);
    void ShowBadKod(const QString& code);
    // Whether the accepted code (Key) exists in the open base; sets Kei. A code
    // that does not (and is no material group) is named in a warning.
    bool FindKodInBase();
    void UpdateRangeControls();
    void SelectEdIzm(const QString& name);
    // The unit list from the open base's units table (ED_IZ_W as stored, or
    // ED_IZ from OEM), in the table's order; empty without the table.
    void FillEdIzmList();
    // The help topic of the button: 11 when editing, 60 when adding.
    int HelpTopic() const;

    // Whether the dialog may close now (run by accept()).
    bool FormCloseQuery();
    void FormActivate();

    QLabel* Label1 = nullptr;
    QLineEdit* Kod_Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Rash_Edit1 = nullptr;
    QRadioButton* TekNormaRadioButton1 = nullptr;
    QRadioButton* TekSbornikRadioButton1 = nullptr;
    QRadioButton* DiapasonSbornikRadioButton1 = nullptr;
    QLabel* OtLabel1 = nullptr;
    QLineEdit* OtEdit1 = nullptr;
    QLabel* DoLabel1 = nullptr;
    QLineEdit* DoEdit1 = nullptr;
    QLabel* KPrivLabel1 = nullptr;
    QLineEdit* KPrivEdit1 = nullptr;
    QLabel* EdIzmLabel1 = nullptr;
    QComboBox* EdIzmComboBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

    bool FocusRash = false;
    QString EdIzm;
    ClGetKod::Parts Key; // of the code accepted with "Добавить" (OEM)
    QByteArray Kei;
    bool OkPressed = false;

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    TForm1& m_form;
};
