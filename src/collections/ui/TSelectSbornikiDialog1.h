#pragma once
// "Выбор сборника": several collections of the open base ticked in a check
// list; the earlier choice comes back ticked. A base with a single offered
// collection is chosen without showing the dialog.

#include "collections/SbornikiList.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;
class TForm1;

class TSelectSbornikiDialog1 : public QDialog {
    Q_OBJECT
public:
    TSelectSbornikiDialog1(TForm1& form, QWidget* owner);

    // The base folder, the earlier choice and the mode (0 every collection,
    // 1 only the letters of WResurs::IsKodGroupE).
    void SetParams(const QString& baseFolder, const std::vector<stSborniki>& chosen, int mode);
    std::vector<stSborniki> GetSelected() const { return m_chosen; }

    // Prepared, filled and shown modally; true on OK with the ticked
    // collections in `chosen` (list order).
    static bool Choose(TForm1& form, QWidget* owner, const QString& baseFolder, std::vector<stSborniki>& chosen,
                       int mode);

    // Fills the list; a single offered collection is ticked and accepted.
    void FormActivate();
    void OkButton1Click();
    void SelectAllItem1Click() { SetAllChecked(true); }
    void CancelSelectItem1Click() { SetAllChecked(false); }
    // An OK without a ticked line is refused with a warning.
    void done(int r) override;

    QListWidget* CheckListBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    void SetAllChecked(bool on);
    bool AnyChecked() const;

    TForm1& m_form;
    QString m_folder;
    int m_mode = 0;
    std::vector<stSborniki> m_offered;
    std::vector<stSborniki> m_chosen;
};
